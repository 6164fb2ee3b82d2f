#pragma once

#include "TrackTables.h"

#include <array>
#include <optional>

// The ten paths the token travels: five ladder climbs and five snake slides.
// Each goes on in equal steps while the stop value (the stop cell's Left
// plus 60) lies ahead of the token's Left, then puts the position on the
// stop cell.
namespace game {

enum class Direction { Leftward, Rightward };

struct Path {
    Cell trigger; // the ladder foot, or the cell before a snake head
    // Slides from higher rows first put the token's Left on the Left of the
    // snake head's cell; the others start where the token stands.
    std::optional<Cell> startOnLeftOf;
    Cell stop;
    Direction direction;
    float dLeft;
    float dTop;
};

// Ladder climbs, by foot.
inline constexpr std::array<Path, 5> kLadderClimbs{{
    {6, std::nullopt, 14, Direction::Leftward, -60, -60},
    {18, std::nullopt, 37, Direction::Leftward, -60, -120},
    {12, std::nullopt, 33, Direction::Rightward, +60, -120},
    {27, std::nullopt, 53, Direction::Leftward, -60, -180},
    {46, std::nullopt, 64, Direction::Rightward, +60, -60},
}};

// Snake slides, by the cell before the head.
inline constexpr std::array<Path, 5> kSnakeSlidePaths{{
    {14, std::nullopt, 4, Direction::Rightward, +60, +15},
    {39, 40, 19, Direction::Leftward, -30, +60},
    {51, 52, 30, Direction::Leftward, -20, +60},
    {61, 62, 38, Direction::Leftward, -20, +60},
    {66, 67, 26, Direction::Rightward, +15, +55},
}};

// The paths end where the board's tables say the moves end.
constexpr bool pathsMatchTables() {
    for (std::size_t i = 0; i < kLadders.size(); ++i) {
        if (kLadderClimbs[i].trigger != kLadders[i].foot ||
            kLadderClimbs[i].stop != kLadders[i].top) {
            return false;
        }
    }
    for (std::size_t i = 0; i < kSnakeSlides.size(); ++i) {
        const Path& slide = kSnakeSlidePaths[i];
        if (slide.trigger != kSnakeSlides[i].from || slide.stop != kSnakeSlides[i].tail ||
            (slide.startOnLeftOf && *slide.startOnLeftOf != kSnakeSlides[i].head)) {
            return false;
        }
    }
    return true;
}
static_assert(pathsMatchTables());

} // namespace game
