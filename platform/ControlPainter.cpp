/*
 * Paints a window's client area into any QPainter device. paintClientArea draws what the screen
 * shows, at the store's scale, with displaced offsets and an optional dirty rectangle. paintPage
 * draws the area at full size and then lays the visible text boxes and buttons over it as flat
 * faces. Both go through paintArea, which fills the back colour, draws the window picture, then
 * draws each visible windowless control in the store's paint order. Whether the device is a widget
 * decides between full-resolution decoded images and pixmaps scaled once through cache_.
 */
#include "ControlPainter.h"

#include "CaptionLayout.h"
#include "ControlStore.h"
#include "DisplacedControls.h"
#include "FontFaces.h"
#include "Looks.h"
#include "TextBox.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QTextOption>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

// The rounded rectangle's corner radius, as a share of its shorter side.
constexpr qreal kCornerShare = 1.0 / 8.0;

// The layout's colour when it gives one, otherwise the application palette's colour for role, so
// unset label and shape colours follow the running style.
QColor colorOr(const std::optional<Rgb>& rgb, QPalette::ColorRole role) {
    return rgb ? colorOf(*rgb) : QApplication::palette().color(role);
}

} // namespace

ControlPainter::ControlPainter(const WindowSpec& window, const ControlStore& store)
    : window_(window)
    , store_(store) {}

void ControlPainter::paintClientArea(QPainter& painter, QSize client, const Picture& windowPicture,
                                     const DisplacedControls& displaced, const QRect& dirty) {
    paintArea(painter, client, windowPicture, &displaced, dirty, store_.scale());
}

void ControlPainter::paintPage(QPainter& painter, QSize client, const Picture& windowPicture) {
    // A null displaced and an empty dirty rectangle paint every visible control at its own place;
    // the widgets, which cannot be painted this way, are drawn over the area afterwards.
    paintArea(painter, client, windowPicture, nullptr, {}, kFullSize);
    for (const Control* control : store_.windowedOrder()) {
        if (control->visible) {
            paintWindowedControl(painter, *control, kFullSize);
        }
    }
}

void ControlPainter::paintArea(QPainter& painter, QSize client, const Picture& windowPicture,
                               const DisplacedControls* displaced, const QRect& dirty,
                               qreal scale) {
    // Any device but a widget, such as an image or a printed page, counts as full resolution, so
    // pictures are drawn from their decoded images rather than from screen-sized pixmaps.
    const bool fullResolution = painter.device()->devType() != QInternal::Widget;
    painter.fillRect(QRect(QPoint(), client), colorOf(window_.backColor));
    if (windowPicture) {
        paintWindowPicture(painter, *windowPicture, fullResolution, scale);
    }
    for (const Control* control : store_.paintOrder()) {
        if (!control->visible) {
            continue;
        }
        const QPointF offset = displaced != nullptr ? displaced->offsetOf(*control) : QPointF();
        // A null dirty rectangle means repaint everything; otherwise a control is skipped unless
        // its painted area, margin included and moved by its offset, meets dirty.
        if (dirty.isNull() || dirty.intersects(paintedAreaAt(*control, offset, scale))) {
            paintControl(painter, *control, offset, fullResolution, scale);
        }
    }
}

void ControlPainter::paintWindowPicture(QPainter& painter, const PictureData& picture,
                                        bool fullResolution, qreal scale) {
    // At its natural size, or shrunk with the window, from the top-left
    // corner and cut at the edges.
    // The page's pictures are decoded for it alone.
    if (scale == kFullSize) {
        // The device's own transform, not its stated density: a window
        // rendered into an image of two device pixels per pixel paints on
        // the window as its device.
        const auto palette = painter.deviceTransform().isScaling() ? LazyImage::Palette::Expanded
                                                                   : LazyImage::Palette::Kept;
        if (fullResolution) {
            painter.drawImage(QPointF(0, 0), picture.decoded(palette));
        } else {
            painter.drawImage(QPointF(0, 0), picture.image(palette));
        }
        return;
    }
    // For example, a 640 by 480 picture at scale 0.5 fills a 320 by 240 box from the top-left
    // corner.
    const QRect shrunk(QPoint(), (QSizeF(picture.size()) * scale).toSize());
    if (fullResolution) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(shrunk, picture.decoded());
        painter.restore();
    } else {
        // On the screen the cache supplies a pixmap already scaled to the box at the device's
        // pixel ratio, so the picture is not resampled on every paint.
        painter.drawPixmap(shrunk.topLeft(), cache_.scaled(picture, shrunk.size(),
                                                           painter.device()->devicePixelRatioF()));
    }
}

void ControlPainter::paintWindowedControl(QPainter& painter, const Control& control, qreal scale) {
    // Drawn the way the widgets look: a framed box, or a raised face.
    constexpr qreal kTextPadding = 3;
    constexpr qreal kButtonRadius = 3;
    // Inset by half a pixel so that the one-pixel antialiased outline lands on whole pixels
    // instead of blurring across two.
    const QRectF rect = pixelRect(control, scale).adjusted(0.5, 0.5, -0.5, -0.5);
    const QWidget& widget = *control.widget;
    const QPalette& colors = widget.palette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The widget's own font is the screen's size.
    painter.setFont(scale == store_.scale() ? widget.font()
                                            : scaledFont(fontFor(control.spec->font), scale));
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
        // The text is read from the live widget, so the page shows what the user has typed rather
        // than the layout's caption.
        text = static_cast<const TextBox&>(widget).text();
    } else {
        const QColor face = control.spec->faceColor ? colorOf(*control.spec->faceColor)
                                                    : colors.color(QPalette::Button);
        painter.setPen(QPen(face.darker(160), 1));
        painter.setBrush(face);
        painter.drawRoundedRect(rect, kButtonRadius, kButtonRadius);
        // A disabled button's text takes the border's colour, the face darkened by darker(160),
        // which divides its brightness by 1.6.
        painter.setPen(control.enabled ? QColor(Qt::black) : face.darker(160));
        option.setAlignment(Qt::AlignCenter);
        text = static_cast<const QPushButton&>(widget).text();
    }
    painter.drawText(rect.adjusted(kTextPadding, 0, -kTextPadding, 0), text, option);
    painter.restore();
}

void ControlPainter::paintControl(QPainter& painter, const Control& control, QPointF offset,
                                  bool fullResolution, qreal scale) {
    const ControlSpec& spec = *control.spec;
    const QRectF rect = pixelRectAt(control, offset, scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    switch (spec.kind) {
    case Kind::Image:
        if (control.picture) {
            if (fullResolution) {
                painter.drawImage(rect, control.picture->decoded());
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
        // Kept for the screen; a page at another scale lays it out afresh.
        std::optional<FittedCaption> elsewhere;
        // control.fitted is mutable, so this const painter can keep the layout between paints at
        // the screen's scale; at any other scale a local layout is made and dropped after drawing,
        // leaving the screen's one untouched.
        std::optional<FittedCaption>& fitted = scale == store_.scale() ? control.fitted : elsewhere;
        if (!fitted) {
            fitted.emplace(rect, control.caption, scaledFont(control.font, scale),
                           horizontalAlignment(spec.align), spec.lineBreakSpaces);
        }
        fitted->draw(painter, rect);
        break;
    }
    case Kind::Shape: {
        // The border's pixel width shrinks with the window: 2 pixels at scale 0.5 draws 1.
        const qreal width = spec.borderPixels * scale;
        // The border is centred on the shape's outline.
        const QRectF outline = rect.adjusted(0, 0, -1, -1);
        painter.setPen(QPen(colorOr(spec.borderColor, QPalette::WindowText), width, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(spec.transparent || !spec.backColor ? QBrush(Qt::NoBrush)
                                                             : QBrush(colorOf(*spec.backColor)));
        if (spec.outline == Outline::RoundedRectangle) {
            // For example, a 160 by 80 outline gets corners of radius 10.
            const qreal radius = std::min(outline.width(), outline.height()) * kCornerShare;
            painter.drawRoundedRect(outline, radius, radius);
        } else {
            painter.drawRect(outline);
        }
        break;
    }
    // Nothing is drawn here: text boxes and buttons are widgets of their own on the screen and are
    // painted by paintWindowedControl on a page, and timers have no look.
    case Kind::TextBox:
    case Kind::Button:
    case Kind::Timer:
        break;
    }
    painter.restore();
}

} // namespace platform
