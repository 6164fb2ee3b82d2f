#include "MainWindow.h"

#include "InputAids.h"
#include "PlayAnnouncements.h"
#include "game/Controls.h"
#include "ui/layout/GameFaces.h"
#include "ui/layout/MainWindowLayout.h"

namespace ui {

namespace {

std::unique_ptr<platform::FormWindow> createForm() {
    platform::drawWithFaces(kGameFaces);
    return std::make_unique<platform::FormWindow>(mainWindowLayout());
}

// A reader hears the board named by the token's cell, and is told it again
// whenever the game reports the token moved: by an answer or to a new game.
void readTokenCell(platform::FormWindow& form, const game::Frmbilorantex& game,
                   const PlayStory& story) {
    platform::AccessibleControls& reader = form.accessibility();
    reader.namePlaceWith([&form, &game] {
        const game::Cell cell = game.position();
        return cell >= game::kFirstCell ? form.caption(game::controls::cell(cell)) : QString();
    });
    QObject::connect(&story, &PlayStory::answered, &form, [&reader](const AnswerStory& answer) {
        if (answer.move != AnswerStory::Move::None) {
            reader.placeChanged();
        }
    });
    QObject::connect(&story, &PlayStory::newGame, &form, [&reader] { reader.placeChanged(); });
}

} // namespace

MainWindow::MainWindow(bool motion)
    : form_(createForm())
    , game_(*form_)
    , story_(*form_, game_)
    , motion_(*form_, story_, motion) {
    InputAids::wire(*form_);
    readTokenCell(*form_, game_, story_);
    announceAnswers(*form_, story_);
}

} // namespace ui
