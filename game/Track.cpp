/*
 * Reads cell and token corners from the form's controls, moves the token onto a cell's anchor
 * point and numbers the cells.
 */
#include "Track.h"

#include "Controls.h"
#include "platform/Conversions.h"
#include "platform/Forms.h"

namespace game {

using platform::toSingle;

float cellLeft(const platform::Forms& forms, Cell n) {
    return forms.left(controls::cell(n));
}
float cellTop(const platform::Forms& forms, Cell n) {
    return forms.top(controls::cell(n));
}

QPointF tokenPlace(const platform::Forms& forms) {
    return {forms.left(controls::kToken), forms.top(controls::kToken)};
}

void anchorMove(platform::Forms& forms, Cell n) {
    // Sums in double precision, then converts to single: a cell at Left 1000, Top 500 puts the
    // token at 1060, 700.
    forms.setLeft(controls::kToken,
                  toSingle(static_cast<double>(cellLeft(forms, n)) + kAnchorLeftOffset));
    forms.setTop(controls::kToken,
                 toSingle(static_cast<double>(cellTop(forms, n)) + kAnchorTopOffset));
}

void numberCells(platform::Forms& forms) {
    for (Cell n = kFirstCell; n <= kLastCell; ++n) {
        forms.setCaption(controls::cell(n), platform::numberToText(n));
    }
}

} // namespace game
