#pragma once

#include "PlayReport.h"
#include "TrackTables.h"

#include <utility>

namespace platform {
class Forms;
}

namespace game {

// The game's handlers of the main window, frmbilorantex. The position (the
// token's cell) is the window's one variable of its own; every other value
// of the game lives in the window's controls.
class Frmbilorantex {
public:
    explicit Frmbilorantex(platform::Forms& forms);
    // Its handlers hold this object by address.
    Frmbilorantex(const Frmbilorantex&) = delete;
    Frmbilorantex& operator=(const Frmbilorantex&) = delete;

    Cell position() const { return position_; }
    // For tests that start play from a chosen cell.
    void setPosition(Cell position) { position_ = position; }

    // Who hears what each handler decided (answers, New, Print), as it ends.
    void setListener(PlayListener listener) { listener_ = std::move(listener); }

private:
    platform::Forms& forms_;
    Cell position_ = 0; // 0 until the load handler runs
    PlayListener listener_;
};

} // namespace game
