/*
 * Judges the answer box against the answer label's caption, moves the token, updates the score and
 * reports what happened as an Answered. TokenMoves writes into the report's path, so the path
 * holds the starting place followed by every place a move puts the token on, in order.
 */
#include "OkProcedure.h"

#include "Controls.h"
#include "Paths.h"
#include "ScorePanel.h"
#include "Track.h"
#include "platform/Conversions.h"
#include "platform/Forms.h"

#include <algorithm>

namespace game {

using namespace platform;

namespace {

using Move = Answered::Move;

// Moves the token as the rules say, writing each place it puts the token on
// into the answer's report.
class TokenMoves {
public:
    TokenMoves(Forms& forms, Answered& told)
        : forms_(forms)
        , path_(told.path) {
        // Restarts the report's path at the token's current place, so it must run before any move
        // is made.
        path_ = {tokenPlace(forms_)};
    }

    void anchor(Cell n) {
        anchorMove(forms_, n);
        path_.append(tokenPlace(forms_));
    }
    Cell follow(const Path& path) { return runPath(forms_, path, &path_); }

private:
    Forms& forms_;
    QList<QPointF>& path_;
};

// Example: right on 14 steps to 15, a snake head, and hops to 16; right on 5 steps to 6, a ladder
// foot, and climbs to 14.
void moveOnCorrectAnswer(Forms& forms, Cell& position, Answered& told) {
    TokenMoves token(forms, told);
    told.move = Move::Step;
    position = addInteger(position, 1);
    ScorePanel::countCorrectAnswer(forms);
    token.anchor(position);
    for (const auto& skip : kSnakeHeadSkips) {
        if (position == skip.head) {
            position = skip.after;
            token.anchor(position);
            told.move = Move::HopSnakeHead;
        }
    }
    for (const auto& ladder : kLadders) {
        if (position == ladder.foot) {
            position = token.follow(*ladderClimbFrom(ladder.foot));
            told.move = Move::Climb;
        }
    }
    // Builds the next question; the Start handler also clears the answer box.
    forms.click(controls::kStartButton);
}

void moveOnWrongAnswer(Forms& forms, Cell& position, Answered& told) {
    TokenMoves token(forms, told);
    const Cell p = position;
    // On the first cell a wrong answer leaves move as None and the path as the single starting
    // place.
    if (p <= kFirstCell) {
        return;
    }
    // Denials are tried before slides. Example: wrong on 5 jumps past the foot on 6 to 7; wrong on
    // 39 slides from the head on 40 down to 19; wrong on 30 steps back to 29.
    const auto denial = std::ranges::find(kLadderDenials, p, &LadderDenial::from);
    if (denial != kLadderDenials.end()) {
        position = denial->after;
        token.anchor(position);
        told.move = Move::HopLadderFoot;
    } else if (const Path* slide = snakeSlideFrom(p)) {
        position = token.follow(*slide);
        told.move = Move::Slide;
        told.slideFromHead = slide->startOnLeftOf.has_value();
    } else {
        position = addInteger(p, -1);
        token.anchor(position);
        told.move = Move::Step;
    }
}

} // namespace

void okProcedure(Forms& forms, Cell& position, const PlayListener& listener) {
    using namespace controls;
    if (forms.text(kAnswerBox).isEmpty()) {
        return;
    }
    Answered told;
    told.correct = trim(forms.text(kAnswerBox)) == forms.caption(kAnswerLabel);
    told.from = position;
    if (told.correct) {
        // Right on the last cell: nothing moves and no correct answer is counted, though the
        // question still is.
        if (told.from < kLastCell) {
            moveOnCorrectAnswer(forms, position, told);
        } else {
            told.path = {tokenPlace(forms)};
        }
    } else {
        moveOnWrongAnswer(forms, position, told);
        forms.setText(kAnswerBox, QString());
    }
    if (position == kLastCell) {
        forms.setVisible(kPrintButton, true);
        forms.setEnabled(kOkButton, false);
        forms.setVisible(kNewButton, true);
    }
    ScorePanel::countQuestion(forms);
    told.to = position;
    told.reachedEnd = told.to == kLastCell && told.from != kLastCell;
    tell(listener, told);
}

} // namespace game
