/*
 * Turns the game's reports and the window's handler runs into signals for the motion and the
 * sound. The game's listener feeds reported, the form's handler-start and handler-finish signals
 * feed starting and finished, and clicks on the counting pictures feed countPicture. Which
 * pictures were clicked is kept per question and cleared whenever a new question or game begins.
 */
#include "PlayStory.h"

#include "game/Frmbilorantex.h"
#include "platform/FormWindow.h"

#include <QPushButton>

namespace ui {

namespace {

using namespace game;
using platform::HandlerRun;

// Calls the overload that takes the report's alternative.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };

} // namespace

PlayStory::PlayStory(platform::FormWindow& form, Frmbilorantex& game, QObject* parent)
    : QObject(parent)
    , form_(form) {
    connect(&form_, &platform::FormWindow::handlerStarting, this, &PlayStory::starting);
    connect(&form_, &platform::FormWindow::handlerFinished, this, &PlayStory::finished);
    game.setListener([this](const PlayReport& report) { reported(report); });
    form_.onClick(controls::countingPicture(0).name,
                  [this](std::int16_t picture) { countPicture(picture); });
}

void PlayStory::starting(const HandlerRun& run) {
    if (run.source == HandlerRun::Source::Click &&
        qobject_cast<QPushButton*>(form_.widget(run.clicked)) != nullptr) {
        Q_EMIT buttonPressing();
    }
}

void PlayStory::finished(const HandlerRun& run) {
    if (run.source == HandlerRun::Source::Click &&
        run.clicked.name == controls::numberPadKey.name) {
        Q_EMIT padTapped(form_.caption(run.clicked).toInt());
    }
}

void PlayStory::reported(const PlayReport& report) {
    std::visit(Overloaded{
                   [this](const Answered& answer) {
                       // A right answer brought the next question.
                       if (answer.correct) {
                           // A wrong answer keeps the same question, so its clicked pictures stay
                           // counted and clicking one again does not count it twice.
                           restartCount();
                       }
                       Q_EMIT answered(answer);
                   },
                   [this](NewGameStarted) {
                       restartCount();
                       Q_EMIT newGame();
                   },
                   [this](PageSent) { Q_EMIT printed(); },
                   [this](PageAnswered page) {
                       // A page answered without printing leaves the finished game on the board,
                       // so nothing restarts.
                       if (page.printed) {
                           restartCount();
                           Q_EMIT newGame();
                       }
                   },
               },
               report);
}

void PlayStory::countPicture(std::int16_t picture) {
    // at() throws for an index outside the counting pictures.
    auto& counted = counted_.at(static_cast<std::size_t>(picture));
    if (counted) {
        return;
    }
    counted = true;
    // For example, clicking pictures 3, then 0, then 3 again emits (1, 3), then (2, 0), then
    // nothing.
    Q_EMIT pictureCounted(++count_, picture);
}

void PlayStory::restartCount() {
    counted_.fill(false);
    count_ = 0;
}

} // namespace ui
