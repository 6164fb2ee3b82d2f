#include "CaptionLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace platform {

namespace {

struct LaidOut {
    qreal height = 0;
    qreal widest = 0;
};

// A caption that wraps must keep its lines within the box's height; one
// that does not stands on its one line, which may reach a little past it.
bool fits(const LaidOut& laid, const QRectF& box, bool wrap) {
    return laid.widest <= box.width() && (!wrap || laid.height <= box.height());
}

// Lines are spaced by the Latin face's metrics, as the layout's own font
// would space them; the taller Arabic face would otherwise push the last
// line out of a box made for three.
LaidOut layOut(QTextLayout& layout, const QFont& font, bool wrap, qreal width,
               Qt::Alignment alignment) {
    QTextOption option(alignment | Qt::AlignTop);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFont(font);
    const qreal lineSpacing = QFontMetricsF(font).lineSpacing();
    LaidOut result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, result.height));
        result.height += lineSpacing;
        result.widest = std::max(result.widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return result;
}

// The caption with each run of at least lineBreakSpaces spaces made a line
// break. A plain scan: a regular expression here would bring its engine and
// its compiler into memory for this one use.
QString withLineBreaks(const QString& caption, int lineBreakSpaces) {
    if (lineBreakSpaces <= 0) {
        return caption;
    }
    QString broken;
    broken.reserve(caption.size());
    for (qsizetype at = 0; at < caption.size();) {
        qsizetype end = at;
        while (end < caption.size() && caption[end] == u' ') {
            ++end;
        }
        if (end - at >= lineBreakSpaces) {
            broken += QChar::LineSeparator;
        } else if (end > at) {
            broken += QStringView(caption).sliced(at, end - at);
        } else {
            broken += caption[at];
            ++end;
        }
        at = end;
    }
    return broken;
}

} // namespace

FittedCaption::FittedCaption(const QRectF& box, const QString& caption, const QFont& font,
                             Qt::Alignment alignment, int lineBreakSpaces)
    : layout_(std::make_unique<QTextLayout>(withLineBreaks(caption, lineBreakSpaces))) {
    const bool wrap = box.height() >= 2 * QFontMetricsF(font).lineSpacing();
    QFont fitted = font;
    LaidOut laid = layOut(*layout_, fitted, wrap, box.width(), alignment);
    // No smallest size: on a window drawn small its captions shrink with it,
    // and a size rounded to whole pixels may need a pixel more than the
    // full-size window's share.
    while (fitted.pixelSize() > 1 && !fits(laid, box, wrap)) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
        laid = layOut(*layout_, fitted, wrap, box.width(), alignment);
    }
    whole_ = fits(laid, box, wrap);
}

void FittedCaption::draw(QPainter& painter, const QRectF& box) const {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    layout_->draw(&painter, box.topLeft());
    painter.restore();
}

} // namespace platform
