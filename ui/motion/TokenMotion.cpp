#include "TokenMotion.h"

#include "game/Controls.h"
#include "platform/FormWindow.h"

#include <QEasingCurve>
#include <QLineF>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

namespace {

using Move = AnswerStory::Move;
using Shape = TokenMotion::Leg::Shape;

// A child's pace: a cell in a quarter of a second, a path at about 160
// pixels a second, however long, done within a second and a half with the
// step that leads into it.
constexpr int kStepMs = 250;
constexpr int kHopMs = 450;
constexpr int kLeadInMs = 250;
constexpr qreal kPathTwipsPerMs = 2.4;
constexpr int kShortestPathMs = 500;
constexpr int kLongestPathMs = 1250;
// How high a hop rises: half a cell over the cell it skips, less onto a
// snake's head beside the token.
constexpr qreal kHopLiftTwips = 420;
constexpr qreal kLeadInLiftTwips = 180;

qreal lengthOf(const QList<QPointF>& places) {
    qreal length = 0;
    for (qsizetype i = 1; i < places.size(); ++i) {
        length += QLineF(places[i - 1], places[i]).length();
    }
    return length;
}

int pathMs(const QList<QPointF>& places) {
    return std::clamp(static_cast<int>(lengthOf(places) / kPathTwipsPerMs), kShortestPathMs,
                      kLongestPathMs);
}

// The place a share of the way along a glide's places.
QPointF along(const QList<QPointF>& places, qreal share) {
    qreal left = lengthOf(places) * share;
    for (qsizetype i = 1; i < places.size(); ++i) {
        const QLineF piece(places[i - 1], places[i]);
        if (left <= piece.length() && piece.length() > 0) {
            return piece.pointAt(left / piece.length());
        }
        left -= piece.length();
    }
    return places.last();
}

QPointF placeOn(const TokenMotion::Leg& leg, qreal share) {
    if (leg.shape == Shape::Glide) {
        return along(leg.places, QEasingCurve(QEasingCurve::InOutSine).valueForProgress(share));
    }
    return QLineF(leg.places.first(), leg.places.last()).pointAt(share) -
           QPointF(0, leg.lift * std::sin(std::numbers::pi * share));
}

} // namespace

TokenMotion::TokenMotion(platform::FormWindow& form, QObject* parent)
    : QObject(parent)
    , form_(form) {}

std::vector<TokenMotion::Leg> TokenMotion::legsOf(const AnswerStory& story) {
    const QList<QPointF>& path = story.path;
    if (path.size() < 2) {
        return {};
    }
    switch (story.move) {
    case Move::None:
        return {};
    case Move::Step:
        return {{Shape::Glide, path, kStepMs}};
    case Move::HopSnakeHead:
    case Move::HopLadderFoot:
        return {{Shape::Hop, {path.first(), path.last()}, kHopMs, kHopLiftTwips}};
    case Move::Climb:
        // A step onto the foot, then up the ladder.
        return {{Shape::Glide, path.first(2), kLeadInMs},
                {Shape::Glide, path.sliced(1), pathMs(path.sliced(1))}};
    case Move::Slide:
        // The higher snakes are first entered at their heads.
        if (story.slideFromHead && path.size() > 2) {
            return {{Shape::Hop, path.first(2), kLeadInMs, kLeadInLiftTwips},
                    {Shape::Glide, path.sliced(1), pathMs(path.sliced(1))}};
        }
        return {{Shape::Glide, path, pathMs(path)}};
    }
    return {};
}

int TokenMotion::longestMs() {
    return std::max({kStepMs, kHopMs, kLeadInMs + kLongestPathMs});
}

void TokenMotion::show(const AnswerStory& story) {
    finish();
    legs_ = legsOf(story);
    if (legs_.empty()) {
        return;
    }
    end_ = story.path.last();
    if (animation_ == nullptr) {
        animation_ = new QVariantAnimation(this);
        animation_->setStartValue(0);
        connect(animation_, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { showAt(value.toInt()); });
        connect(animation_, &QVariantAnimation::finished, this, &TokenMotion::finish);
    }
    int total = 0;
    for (const Leg& leg : legs_) {
        total += leg.ms;
    }
    animation_->setEndValue(total);
    animation_->setDuration(total);
    // Starting shows the first place at once, so the very paint after the
    // answer draws the token where the move starts.
    animation_->start();
}

void TokenMotion::finish() {
    if (animation_ != nullptr) {
        animation_->stop();
    }
    if (!legs_.empty()) {
        legs_.clear();
        form_.showDisplaced(game::controls::kToken, {});
    }
}

void TokenMotion::showAt(int elapsedMs) {
    int start = 0;
    for (const Leg& leg : legs_) {
        if (elapsedMs < start + leg.ms) {
            const qreal share = static_cast<qreal>(elapsedMs - start) / leg.ms;
            form_.showDisplaced(game::controls::kToken, placeOn(leg, share) - end_);
            return;
        }
        start += leg.ms;
    }
    form_.showDisplaced(game::controls::kToken, {});
}

} // namespace ui
