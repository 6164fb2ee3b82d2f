#pragma once

#include "PathTables.h"

namespace platform {
class Forms;
}

namespace game {

// Runs a path from wherever the token stands; returns the cell the
// position takes at its end (the path's stop cell).
Cell runPath(platform::Forms& forms, const Path& path);

// The ladder climb from a foot or the snake slide from the cell before a
// head, or nullptr when the cell has none.
const Path* ladderClimbFrom(Cell foot);
const Path* snakeSlideFrom(Cell cell);

} // namespace game
