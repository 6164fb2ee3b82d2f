#pragma once

#include "PlayStory.h"
#include "game/Frmbilorantex.h"
#include "platform/FormWindow.h"
#include "ui/motion/Motion.h"

#include <memory>

namespace ui {

// The game's one window: the forms runtime's window made from the main
// layout, with the game's handlers and the input aids wired to it.
class MainWindow {
public:
    // With motion false nothing moves: every change shows at once.
    explicit MainWindow(bool motion = Motion::wantedByEnvironment());
    // The game's handlers hold this window's parts by address.
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Runs the load handler and shows the window centred.
    void load() { form_->load(); }

    platform::FormWindow& form() { return *form_; }
    game::Frmbilorantex& game() { return game_; }
    // What happens in play, for the motion and the sound.
    PlayStory& story() { return story_; }
    Motion& motion() { return motion_; }

private:
    std::unique_ptr<platform::FormWindow> form_;
    game::Frmbilorantex game_;
    PlayStory story_;
    Motion motion_;
};

} // namespace ui
