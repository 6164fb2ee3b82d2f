#pragma once

#include "TrackTables.h"

#include <QList>
#include <QPointF>

#include <functional>
#include <variant>

// What a handler of the game decided, told once as it ends. The game has
// changed already: a report only says how, for showing and telling it, and
// nobody keeps it. The captions and the token's place stay the game's state.
namespace game {

// An answer was judged: OK with something in the answer box.
struct Answered {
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
    // A slide from a higher row, whose path first puts the token on the
    // head's cell before it goes down.
    bool slideFromHead = false;
    Cell from = 0; // the position before the answer
    Cell to = 0;   // and after it
    // The token's places in twips, its top-left corner: where it stood, then
    // every place the answer put it on (the anchor points it passed, each
    // step of a climb or a slide), the last being where it stands now. Just
    // one place when it did not move.
    QList<QPointF> path;
    bool reachedEnd = false; // this answer brought the token to the last cell
};

// New was pressed: a new game stands on the board.
struct NewGameStarted {};

// Print was pressed and the finished game's page is on its way.
struct PageSent {};

// The printer answered; only a page it took started a new game.
struct PageAnswered {
    bool printed = false;
};

using PlayReport = std::variant<Answered, NewGameStarted, PageSent, PageAnswered>;
using PlayListener = std::function<void(const PlayReport&)>;

// Hands a report to the listener, if there is one.
inline void tell(const PlayListener& listener, const PlayReport& report) {
    if (listener) {
        listener(report);
    }
}

} // namespace game
