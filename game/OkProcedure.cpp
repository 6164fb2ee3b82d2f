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

void moveOnCorrectAnswer(Forms& forms, Cell& position) {
    position = addInteger(position, 1);
    ScorePanel::countCorrectAnswer(forms);
    anchorMove(forms, position);
    for (const auto& skip : kSnakeHeadSkips) {
        if (position == skip.head) {
            position = skip.after;
            anchorMove(forms, position);
        }
    }
    for (const auto& ladder : kLadders) {
        if (position == ladder.foot) {
            position = runPath(forms, *ladderClimbFrom(ladder.foot));
        }
    }
    forms.click(controls::kStartButton);
}

void moveOnWrongAnswer(Forms& forms, Cell& position) {
    const Cell p = position;
    if (p <= kFirstCell) {
        return;
    }
    const auto denial = std::ranges::find(kLadderDenials, p, &LadderDenial::from);
    if (denial != kLadderDenials.end()) {
        position = denial->after;
        anchorMove(forms, position);
    } else if (const Path* slide = snakeSlideFrom(p)) {
        position = runPath(forms, *slide);
    } else {
        position = addInteger(p, -1);
        anchorMove(forms, position);
    }
}

} // namespace

void okProcedure(Forms& forms, Cell& position) {
    using namespace controls;
    if (forms.text(kAnswerBox).isEmpty()) {
        return;
    }
    const bool correct = trim(forms.text(kAnswerBox)) == forms.caption(kAnswerLabel);
    const Cell p = position;
    if (correct) {
        if (p < kLastCell) {
            moveOnCorrectAnswer(forms, position);
        }
    } else {
        moveOnWrongAnswer(forms, position);
        forms.setText(kAnswerBox, QString());
    }
    if (position == kLastCell) {
        forms.setVisible(kPrintButton, true);
        forms.setEnabled(kOkButton, false);
        forms.setVisible(kNewButton, true);
    }
    ScorePanel::countQuestion(forms);
}

} // namespace game
