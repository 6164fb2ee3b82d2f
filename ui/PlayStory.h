#pragma once

#include "game/Controls.h"
#include "game/TrackTables.h"
#include "platform/HandlerRun.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QString>

#include <array>

namespace game {
class Frmbilorantex;
}
namespace platform {
class FormWindow;
}

namespace ui {

// What one answer did, told once OK's handler has run to its end. The game
// has changed already: this only says how, for showing and telling it.
struct AnswerStory {
    enum class Move {
        None,          // the token stayed: wrong on cell 1, or right on the last cell
        Step,          // one cell forward (right) or back (wrong)
        HopSnakeHead,  // right onto a snake's head, stepped over it to the cell after
        HopLadderFoot, // wrong just before a ladder's foot, jumped past it
        Climb,         // right onto a ladder's foot, climbed to its top
        Slide,         // wrong just before a snake's head, slid down to its tail
    };

    bool correct = false;
    Move move = Move::None;
    game::Cell from = 0; // the position before the answer
    game::Cell to = 0;   // and after it
    // The token's places in twips, its top-left corner: where it stood, then
    // every place the answer put it on (the anchor points it passed, each
    // step of a climb or a slide), the last being where it stands now. Just
    // one place when it did not move.
    QList<QPointF> path;
    bool reachedEnd = false; // this answer brought the token to the last cell
};

// Tells what happened in play, as it happens, for the motion and the sound
// to show and say it. Reads the game as its handlers leave it (the position,
// the score captions, the token's trail) and keeps nothing of the game's
// own. Also makes the counting pictures count along when clicked. Every
// signal comes at the end of the handler that caused it, before the window
// repaints.
class PlayStory : public QObject {
    Q_OBJECT

public:
    PlayStory(platform::FormWindow& form, const game::Frmbilorantex& game,
              QObject* parent = nullptr);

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
    // What a handler may change that the story compares before and after.
    struct Before {
        game::Cell position = 0;
        QString asked;
        QString correct;
    };

    void starting(const platform::HandlerRun& run);
    void finished(const platform::HandlerRun& run);
    void tellAnswer(const platform::HandlerRun& run);
    void countPicture(std::int16_t picture);
    void restartCount();

    platform::FormWindow& form_;
    const game::Frmbilorantex& game_;
    Before before_;
    std::array<bool, game::controls::kCountingPictures> counted_{}; // this question's clicked
    int count_ = 0;
};

} // namespace ui

Q_DECLARE_METATYPE(ui::AnswerStory)
