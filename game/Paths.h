#pragma once

#include "PathTables.h"

#include <QList>
#include <QPointF>

namespace platform {
class Forms;
}

namespace game {

// Runs a path from wherever the token stands; returns the cell the
// position takes at its end (the path's stop cell). Each place the path puts
// the token on is added to passed, when given.
Cell runPath(platform::Forms& forms, const Path& path, QList<QPointF>* passed = nullptr);

// The ladder climb from a foot or the snake slide from the cell before a
// head, or nullptr when the cell has none.
const Path* ladderClimbFrom(Cell foot);
const Path* snakeSlideFrom(Cell cell);

} // namespace game
