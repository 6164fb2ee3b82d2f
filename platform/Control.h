#pragma once

#include "CaptionLayout.h"
#include "ControlSpec.h"
#include "Forms.h"
#include "TwipsToPixels.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

class QTimer;
class QWidget;

namespace platform {

// One control of a window as it stands now: its layout record, the
// properties handlers change, and what the runtime made for it.
struct Control {
    const ControlSpec* spec = nullptr;
    QString caption{};
    float left = 0;
    float top = 0;
    bool visible = true;
    bool enabled = true;
    Picture picture{};
    QFont font{};                                  // a label's own font
    mutable std::optional<FittedCaption> fitted{}; // its caption, set to fit its box
    QWidget* widget = nullptr;                     // text boxes and buttons
    QTimer* timer = nullptr;
    Forms::ClickHandler clickHandler{};
    Forms::Handler timerHandler{};
};

constexpr bool isWindowed(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::Button;
}

// The share of its full size at which a window is drawn: the page always,
// the screen unless the screen is too small for it.
inline constexpr qreal kFullSize = 1;

// A box the size of rect standing at left, top (twips), in the pixels of
// its window drawn at scale.
inline QRectF pixelRect(qreal left, qreal top, const TwipRect& rect, qreal scale) {
    return pixelRect(QRectF(left, top, rect.width, rect.height), PixelPitch::atScale(scale));
}

// Where a control stands, in the pixels of its window drawn at scale.
inline QRectF pixelRect(const Control& control, qreal scale) {
    return pixelRect(control.left, control.top, control.spec->rect, scale);
}

// Pen widths reach a few pixels beyond a control's box.
inline constexpr int kPaintMargin = 4;

// The pixels a control's painting may reach, at scale.
inline QRect paintedArea(const Control& control, qreal scale) {
    return pixelRect(control, scale)
        .toAlignedRect()
        .adjusted(-kPaintMargin, -kPaintMargin, kPaintMargin, kPaintMargin);
}

} // namespace platform
