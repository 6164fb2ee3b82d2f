/*
 * Looks up a ladder climb or snake slide by its trigger cell and walks the token along it in fixed
 * steps, recording each place it stands.
 */
#include "Paths.h"

#include "Controls.h"
#include "Track.h"
#include "platform/Conversions.h"
#include "platform/Forms.h"

#include <algorithm>

namespace game {

namespace {

const Path* findPath(const auto& table, Cell trigger) {
    const auto found = std::ranges::find(table, trigger, &Path::trigger);
    return found == table.end() ? nullptr : &*found;
}

// Once the token's Left reaches or passes the stop value the path ends; Top is never tested.
bool goesOn(const Path& path, float stopValue, float tokenLeft) {
    return path.direction == Direction::Leftward ? stopValue < tokenLeft : stopValue > tokenLeft;
}

} // namespace

Cell runPath(platform::Forms& forms, const Path& path, QList<QPointF>* passed) {
    using controls::kToken;
    const auto pass = [&] {
        if (passed != nullptr) {
            passed->append(tokenPlace(forms));
        }
    };
    // Only Left jumps to the head's cell; Top keeps its value until the steps change it.
    if (path.startOnLeftOf) {
        forms.setLeft(kToken, cellLeft(forms, *path.startOnLeftOf));
        pass();
    }
    for (;;) {
        const float stopValue =
            platform::toSingle(static_cast<double>(cellLeft(forms, path.stop)) + kAnchorLeftOffset);
        if (!goesOn(path, stopValue, forms.left(kToken))) {
            break;
        }
        // Single-precision sums, Left before Top, each read back first.
        forms.setLeft(kToken, forms.left(kToken) + path.dLeft);
        forms.setTop(kToken, forms.top(kToken) + path.dTop);
        pass();
    }
    // The stop cell is returned however far the token's Left ended from that cell's anchor.
    return path.stop;
}

const Path* ladderClimbFrom(Cell foot) {
    return findPath(kLadderClimbs, foot);
}
const Path* snakeSlideFrom(Cell cell) {
    return findPath(kSnakeSlidePaths, cell);
}

} // namespace game
