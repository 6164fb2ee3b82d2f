#pragma once

#include "CaptionLayout.h"
#include "ControlSpec.h"
#include "Forms.h"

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

inline bool isWindowed(Kind kind) {
    return kind == Kind::TextBox || kind == Kind::Button;
}

// Where a control stands, in the window's pixels.
inline QRectF pixelRect(const Control& control) {
    constexpr qreal kPixel = kTwipsPerPixel;
    return {control.left / kPixel, control.top / kPixel, control.spec->rect.width / kPixel,
            control.spec->rect.height / kPixel};
}

// Pen widths reach a few pixels beyond a control's box.
inline constexpr int kPaintMargin = 4;

// The pixels a control's painting may reach.
inline QRect paintedArea(const Control& control) {
    return pixelRect(control).toAlignedRect().adjusted(-kPaintMargin, -kPaintMargin, kPaintMargin,
                                                       kPaintMargin);
}

} // namespace platform
