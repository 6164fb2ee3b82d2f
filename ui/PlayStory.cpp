#include "PlayStory.h"

#include "game/Frmbilorantex.h"
#include "platform/FormWindow.h"

#include <QPushButton>

#include <algorithm>

namespace ui {

namespace {

using namespace game;
using Move = AnswerStory::Move;
using platform::ControlRef;
using platform::HandlerRun;

bool same(ControlRef a, ControlRef b) {
    return a.name == b.name && a.index == b.index;
}

// Which rule moved the token, from the board's tables.
Move moveOf(bool correct, Cell from, Cell to) {
    if (from == to) {
        return Move::None;
    }
    if (correct) {
        const Cell landed = static_cast<Cell>(from + 1);
        if (std::ranges::find(kLadders, landed, &Ladder::foot) != kLadders.end()) {
            return Move::Climb;
        }
        if (std::ranges::find(kSnakeHeadSkips, landed, &SnakeHeadSkip::head) !=
            kSnakeHeadSkips.end()) {
            return Move::HopSnakeHead;
        }
        return Move::Step;
    }
    if (std::ranges::find(kLadderDenials, from, &LadderDenial::from) != kLadderDenials.end()) {
        return Move::HopLadderFoot;
    }
    if (std::ranges::find(kSnakeSlides, from, &SnakeSlide::from) != kSnakeSlides.end()) {
        return Move::Slide;
    }
    return Move::Step;
}

} // namespace

PlayStory::PlayStory(platform::FormWindow& form, const Frmbilorantex& game, QObject* parent)
    : QObject(parent)
    , form_(form)
    , game_(game) {
    connect(&form_, &platform::FormWindow::handlerStarting, this, &PlayStory::starting);
    connect(&form_, &platform::FormWindow::handlerFinished, this, &PlayStory::finished);
    form_.onClick(controls::countingPicture(0).name,
                  [this](std::int16_t picture) { countPicture(picture); });
}

void PlayStory::starting(const HandlerRun& run) {
    if (run.source != HandlerRun::Source::Click && run.source != HandlerRun::Source::PrintDone) {
        return;
    }
    before_ = {game_.position(), form_.caption(controls::kQuestionsAsked),
               form_.caption(controls::kCorrectAnswers)};
    if (run.source == HandlerRun::Source::Click &&
        qobject_cast<QPushButton*>(form_.widget(run.clicked)) != nullptr) {
        Q_EMIT buttonPressing();
    }
}

void PlayStory::finished(const HandlerRun& run) {
    using namespace controls;
    if (run.source == HandlerRun::Source::PrintDone) {
        // Only a page the queue took resets the score and starts anew.
        if (form_.caption(kQuestionsAsked) != before_.asked) {
            restartCount();
            Q_EMIT newGame();
        }
        return;
    }
    if (run.source != HandlerRun::Source::Click) {
        return;
    }
    if (same(run.clicked, kOkButton)) {
        tellAnswer(run);
    } else if (same(run.clicked, kNewButton)) {
        restartCount();
        Q_EMIT newGame();
    } else if (same(run.clicked, kPrintButton)) {
        Q_EMIT printed();
    } else if (run.clicked.name == numberPadKey.name) {
        Q_EMIT padTapped(form_.caption(run.clicked).toInt());
    }
}

void PlayStory::tellAnswer(const HandlerRun& run) {
    using namespace controls;
    // An empty answer box judges nothing and counts no question.
    if (form_.caption(kQuestionsAsked) == before_.asked) {
        return;
    }
    AnswerStory story;
    story.correct = form_.caption(kCorrectAnswers) != before_.correct;
    story.from = before_.position;
    story.to = game_.position();
    story.move = moveOf(story.correct, story.from, story.to);
    if (const HandlerRun::Trail* trail = run.trailOf(kToken)) {
        story.path = trail->places;
    } else {
        story.path = {QPointF(form_.left(kToken), form_.top(kToken))};
    }
    story.reachedEnd = story.to == kLastCell && story.from != kLastCell;
    // A right answer below the last cell brought the next question.
    if (story.correct) {
        restartCount();
    }
    Q_EMIT answered(story);
}

void PlayStory::countPicture(std::int16_t picture) {
    auto& counted = counted_.at(static_cast<std::size_t>(picture));
    if (counted) {
        return;
    }
    counted = true;
    Q_EMIT pictureCounted(++count_, picture);
}

void PlayStory::restartCount() {
    counted_.fill(false);
    count_ = 0;
}

} // namespace ui
