#pragma once

#include "PlayReport.h"
#include "TrackTables.h"

namespace platform {
class Forms;
}

namespace game {

// The OK button's Click: judges the answer box against the hidden answer,
// moves the token (ladders, snake heads, slides, denials), has the next
// question built after a correct answer, ends the game on the last cell and
// counts the question; then tells the listener what the answer did.
void okProcedure(platform::Forms& forms, Cell& position, const PlayListener& listener);

} // namespace game
