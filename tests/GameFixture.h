#pragma once

#include "game/Controls.h"
#include "game/Track.h"
#include "platform/Forms.h"
#include "ui/MainWindow.h"

#include <QPointF>
#include <QPushButton>

#include <memory>

// The real main window, loaded and shown on the test platform, with the
// shortcuts the game tests share.
class GameFixture {
public:
    GameFixture()
        : window_(std::make_unique<ui::MainWindow>()) {
        window_->load();
    }

    platform::Forms& forms() { return window_->form(); }
    ui::MainWindow& window() { return *window_; }
    game::Cell position() const { return window_->game().position(); }

    // Puts the game on cell p with the token on its anchor point, as it
    // stands there in play.
    void placeOn(game::Cell p) {
        window_->game().setPosition(p);
        game::anchorMove(forms(), p);
    }

    // Types into the answer box and presses OK.
    void answer(const QString& text) {
        forms().setText(game::controls::kAnswerBox, text);
        forms().click(game::controls::kOkButton);
    }
    QString expected() { return forms().caption(game::controls::kAnswerLabel); }
    // A number that is not the answer.
    QString wrongAnswer() { return expected() == "1" ? "2" : "1"; }
    void answerCorrectly() { answer(expected()); }
    void answerWrongly() { answer(wrongAnswer()); }
    // Answers as a child does: types the answer and presses the OK button,
    // so that the window runs OK's handler as it runs a real click.
    void answerByHand(bool correct) {
        forms().setText(game::controls::kAnswerBox, correct ? expected() : wrongAnswer());
        qobject_cast<QPushButton*>(window_->form().widget(game::controls::kOkButton))->click();
    }

    QPointF token() {
        return {forms().left(game::controls::kToken), forms().top(game::controls::kToken)};
    }
    QString caption(platform::ControlRef control) { return forms().caption(control); }

    // Where the token stands before its first move, in twips.
    static constexpr QPointF kTokenAtStart{8040, 5640};

    // A cell's anchor point from the board's geometry: rows of ten climbing
    // from the bottom, serpentine, with a pitch of 840 twips.
    static QPointF anchorOf(int n) {
        const int row = (n - 1) / 10;
        const int step = (n - 1) % 10;
        const int left = row % 2 == 0 ? 7920 - 840 * step : 360 + 840 * step;
        return {left + 60.0, 5400 - 840.0 * row + 200};
    }

private:
    std::unique_ptr<ui::MainWindow> window_;
};
