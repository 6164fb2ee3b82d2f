#include "ControlPainter.h"

#include "CaptionLayout.h"
#include "ControlStore.h"
#include "Looks.h"
#include "TextBox.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTextOption>

#include <algorithm>

namespace platform {

namespace {

// The rounded rectangle's corner radius, as a share of its shorter side.
constexpr qreal kCornerShare = 1.0 / 8.0;

QColor colorOr(const std::optional<Rgb>& rgb, QPalette::ColorRole role) {
    return rgb ? colorOf(*rgb) : QApplication::palette().color(role);
}

} // namespace

ControlPainter::ControlPainter(const WindowSpec& window, const ControlStore& store)
    : window_(window)
    , store_(store) {}

void ControlPainter::paintClientArea(QPainter& painter, QSize client, const Picture& windowPicture,
                                     const QRect& dirty) {
    const bool fullResolution = painter.device()->devType() != QInternal::Widget;
    painter.fillRect(QRect(QPoint(), client), colorOf(window_.backColor));
    if (windowPicture) {
        // At its natural size from the top-left corner, cut at the edges.
        painter.drawImage(QPointF(0, 0), windowPicture->image());
    }
    for (const Control* control : store_.paintOrder()) {
        if (control->visible && (dirty.isNull() || dirty.intersects(paintedArea(*control)))) {
            paintControl(painter, *control, fullResolution);
        }
    }
}

void ControlPainter::paintPage(QPainter& painter, QSize client, const Picture& windowPicture) {
    paintClientArea(painter, client, windowPicture);
    for (const Control* control : store_.windowedOrder()) {
        if (control->visible) {
            paintWindowedControl(painter, *control);
        }
    }
}

void ControlPainter::paintWindowedControl(QPainter& painter, const Control& control) {
    // Drawn the way the widgets look: a framed box, or a raised face.
    constexpr qreal kTextPadding = 3;
    constexpr qreal kButtonRadius = 3;
    const QRectF rect = pixelRect(control).adjusted(0.5, 0.5, -0.5, -0.5);
    const QWidget& widget = *control.widget;
    const QPalette& colors = widget.palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(widget.font());
    QTextOption option(Qt::AlignVCenter);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    QString text;
    if (control.spec->kind == Kind::TextBox) {
        painter.setPen(colors.color(QPalette::Mid));
        painter.setBrush(colors.color(QPalette::Base));
        painter.drawRect(rect);
        painter.setPen(colors.color(QPalette::Text));
        option.setAlignment(horizontalAlignment(control.spec->align) | Qt::AlignVCenter);
        text = static_cast<const TextBox&>(widget).text();
    } else {
        const QColor face = control.spec->faceColor ? colorOf(*control.spec->faceColor)
                                                    : colors.color(QPalette::Button);
        painter.setPen(QPen(face.darker(160), 1));
        painter.setBrush(face);
        painter.drawRoundedRect(rect, kButtonRadius, kButtonRadius);
        painter.setPen(control.enabled ? QColor(Qt::black) : face.darker(160));
        option.setAlignment(Qt::AlignCenter);
        text = static_cast<const QPushButton&>(widget).text();
    }
    painter.drawText(rect.adjusted(kTextPadding, 0, -kTextPadding, 0), text, option);
    painter.restore();
}

void ControlPainter::paintControl(QPainter& painter, const Control& control, bool fullResolution) {
    const ControlSpec& spec = *control.spec;
    const QRectF rect = pixelRect(control);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (spec.kind) {
    case Kind::Image:
        if (control.picture) {
            if (fullResolution) {
                painter.drawImage(rect, control.picture->image());
            } else {
                // Whole device pixels keep a stretched picture crisp.
                const QRect box = rect.toRect();
                painter.drawPixmap(box.topLeft(),
                                   cache_.scaled(*control.picture, box.size(),
                                                 painter.device()->devicePixelRatioF()));
            }
        }
        break;
    case Kind::Label: {
        if (!spec.transparent) {
            painter.fillRect(rect, colorOr(spec.backColor, QPalette::Button));
        }
        painter.setPen(colorOr(spec.foreColor, QPalette::ButtonText));
        if (!control.fitted) {
            control.fitted.emplace(rect, control.caption, control.font,
                                   horizontalAlignment(spec.align), spec.lineBreakSpaces);
        }
        control.fitted->draw(painter, rect);
        break;
    }
    case Kind::Shape: {
        const qreal width = spec.borderPixels;
        // The border is centred on the shape's outline.
        const QRectF outline = rect.adjusted(0, 0, -1, -1);
        painter.setPen(QPen(colorOr(spec.borderColor, QPalette::WindowText), width, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(spec.transparent || !spec.backColor ? QBrush(Qt::NoBrush)
                                                             : QBrush(colorOf(*spec.backColor)));
        if (spec.outline == Outline::RoundedRectangle) {
            const qreal radius = std::min(outline.width(), outline.height()) * kCornerShare;
            painter.drawRoundedRect(outline, radius, radius);
        } else {
            painter.drawRect(outline);
        }
        break;
    }
    case Kind::TextBox:
    case Kind::Button:
    case Kind::Timer:
        break;
    }
    painter.restore();
}

} // namespace platform
