#pragma once

#include "game/Controls.h"
#include "game/PlayReport.h"
#include "platform/HandlerRun.h"

#include <QMetaType>
#include <QObject>

#include <array>

namespace game {
class Frmbilorantex;
}
namespace platform {
class FormWindow;
}

namespace ui {

// What one answer did, as the game reported it.
using AnswerStory = game::Answered;

// Tells what happened in play, as it happens, for the motion and the sound
// to show and say it: relays what the game reports of its handlers, and
// tells the pad taps and button presses the window sees. Keeps nothing of
// the game's own. Also makes the counting pictures count along when
// clicked. Every signal comes at the end of the handler that caused it,
// before the window repaints, except buttonPressing.
class PlayStory : public QObject {
    Q_OBJECT

public:
    PlayStory(platform::FormWindow& form, game::Frmbilorantex& game, QObject* parent = nullptr);

Q_SIGNALS:
    // An answer was judged: OK or Enter with something in the answer box.
    void answered(const ui::AnswerStory& story);
    // A key of the number pad was tapped; digit is its number, 1 to 10.
    void padTapped(int digit);
    // A new game stands on the board: New was pressed, or a printed page
    // started one.
    void newGame();
    // Print was pressed and the finished game's page is on its way.
    void printed();
    // Count with me: a shown counting picture (Image3(picture)) was clicked
    // for the first time since the question was shown; number is how many
    // have been clicked so, 1 for the first. A receiver may take the number
    // alone.
    void pictureCounted(int number, int picture);
    // Any button was pressed (OK, New, Print, Exit, How to play), before its
    // handler runs: what is still moving should finish at once.
    void buttonPressing();

private:
    void starting(const platform::HandlerRun& run);
    void finished(const platform::HandlerRun& run);
    void reported(const game::PlayReport& report);
    void countPicture(std::int16_t picture);
    void restartCount();

    platform::FormWindow& form_;
    std::array<bool, game::controls::kCountingPictures> counted_{}; // this question's clicked
    int count_ = 0;
};

} // namespace ui

Q_DECLARE_METATYPE(game::Answered)
