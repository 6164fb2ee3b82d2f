#pragma once

#include "TrackTables.h"

#include <QPointF>

namespace platform {
class Forms;
}

namespace game {

// A cell's corner, read from its label: the cells never move.
float cellLeft(const platform::Forms& forms, Cell n);
float cellTop(const platform::Forms& forms, Cell n);

// The token's top-left corner, in twips.
QPointF tokenPlace(const platform::Forms& forms);

// Puts the token's top-left corner on cell n's anchor point, Left first.
void anchorMove(platform::Forms& forms, Cell n);

// Writes "1" to "70" into the cells' captions, in increasing order.
void numberCells(platform::Forms& forms);

} // namespace game
