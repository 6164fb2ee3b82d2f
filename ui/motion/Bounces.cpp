/*
 * Animates the counting pictures and the answer box on one shared 16 ms timer. popIn and jump
 * queue a PictureMove with a start time on a clock that is started with the timer. shake records
 * the box's home position and its start time. Each tick draws every move as an upward
 * displacement, drops finished moves and swings the box. The timer stops once nothing is moving,
 * and finish puts everything back at once.
 */
#include "Bounces.h"

#include "game/Controls.h"
#include "platform/FormWindow.h"

#include <QEasingCurve>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

using namespace game::controls;

// About sixty frames a second.
constexpr int kFrameMs = 16;
// A new question's pictures drop from a little above their places, one
// after another, and bounce where they land.
constexpr int kPopMs = 450;
constexpr int kPopDelayMs = 35;
constexpr qreal kPopDropTwips = 240;
// A counted picture jumps up and lands with a small bounce.
constexpr int kJumpMs = 380;
constexpr qreal kJumpTwips = 180;
// A jump rises with OutQuad for the first 35% of its time, then falls with OutBounce for the rest.
constexpr qreal kJumpUpShare = 0.35;
// The answer box shakes from side to side, fading: a gentle "no".
constexpr int kShakeMs = 360;
constexpr qreal kShakePixels = 5;
constexpr qreal kShakeSwings = 3;

// The fraction of a move that has elapsed, clamped to 0..1. For example, 225 ms into a 450 ms pop
// gives 0.5. A staggered pop that is not yet due has a negative elapsed time and gives 0.
qreal shareOf(int elapsedMs, int durationMs) {
    return std::clamp(static_cast<qreal>(elapsedMs) / durationMs, 0.0, 1.0);
}

// How far above its place a picture is drawn.
qreal popHeight(qreal share) {
    // OutBounce goes from 0 to 1, so at share 0 the picture is the full 240 twips up, and at share
    // 1 it sits in place.
    return kPopDropTwips * (1 - QEasingCurve(QEasingCurve::OutBounce).valueForProgress(share));
}

qreal jumpHeight(qreal share) {
    if (share < kJumpUpShare) {
        return kJumpTwips *
               QEasingCurve(QEasingCurve::OutQuad).valueForProgress(share / kJumpUpShare);
    }
    // For example, at share 0.675: down = 0.325 / 0.65 = 0.5, which is halfway through the fall.
    const qreal down = (share - kJumpUpShare) / (1 - kJumpUpShare);
    return kJumpTwips * (1 - QEasingCurve(QEasingCurve::OutBounce).valueForProgress(down));
}

} // namespace

Bounces::Bounces(platform::FormWindow& form, QObject* parent)
    : QObject(parent)
    , form_(form) {}

void Bounces::popIn() {
    start();
    const int now = static_cast<int>(clock_.elapsed());
    int delay = 0;
    // Only visible pictures pop, each 35 ms after the previous visible one. A picture that is
    // already moving has its old move replaced, so each picture holds at most one move.
    for (std::int16_t k = 0; k < kCountingPictures; ++k) {
        if (form_.isVisible(countingPicture(k))) {
            std::erase_if(moves_, [k](const PictureMove& m) { return m.picture == k; });
            moves_.push_back({k, true, now + delay});
            delay += kPopDelayMs;
        }
    }
    tick();
}

void Bounces::jump(std::int16_t picture) {
    start();
    std::erase_if(moves_, [picture](const PictureMove& m) { return m.picture == picture; });
    moves_.push_back({picture, false, static_cast<int>(clock_.elapsed())});
    tick();
}

void Bounces::shake() {
    start();
    QWidget* box = form_.widget(kAnswerBox);
    // A repeated shake restarts the timing but keeps the first home position, so a box caught
    // mid-swing is not taken as its resting place.
    if (!shaking_) {
        boxHome_ = box->pos();
        shaking_ = true;
    }
    shakeStartMs_ = static_cast<int>(clock_.elapsed());
}

// The timer is created on the first move only, and the clock started with it keeps running
// afterwards, so all start times share one origin.
void Bounces::start() {
    if (timer_ == nullptr) {
        timer_ = new QTimer(this);
        timer_->setTimerType(Qt::PreciseTimer);
        timer_->setInterval(kFrameMs);
        connect(timer_, &QTimer::timeout, this, &Bounces::tick);
        clock_.start();
    }
    timer_->start();
}

void Bounces::tick() {
    const int now = static_cast<int>(clock_.elapsed());
    std::erase_if(moves_, [this, now](const PictureMove& move) {
        const int duration = move.popping ? kPopMs : kJumpMs;
        const qreal share = shareOf(now - move.startMs, duration);
        const qreal height = move.popping ? popHeight(share) : jumpHeight(share);
        const bool done = share >= 1;
        // A finished move is drawn at offset zero before it is dropped, so no picture is left
        // raised.
        form_.showDisplaced(countingPicture(move.picture), QPointF(0, done ? 0 : -height));
        return done;
    });
    if (shaking_) {
        const qreal share = shareOf(now - shakeStartMs_, kShakeMs);
        if (share >= 1) {
            endShake();
        } else {
            // The sine completes three swings over the shake, and its amplitude fades linearly
            // from 5 pixels to 0.
            const qreal swing =
                kShakePixels * (1 - share) * std::sin(2 * std::numbers::pi * kShakeSwings * share);
            form_.widget(kAnswerBox)->move(boxHome_ + QPoint(qRound(swing), 0));
        }
    }
    if (moves_.empty() && !shaking_) {
        timer_->stop();
    }
}

void Bounces::endShake() {
    if (shaking_) {
        form_.widget(kAnswerBox)->move(boxHome_);
        shaking_ = false;
    }
}

// Every moving picture is drawn at offset zero without waiting for a tick.
void Bounces::finish() {
    for (const PictureMove& move : moves_) {
        form_.showDisplaced(countingPicture(move.picture), {});
    }
    moves_.clear();
    endShake();
    if (timer_ != nullptr) {
        timer_->stop();
    }
}

} // namespace ui
