#include "CaptionLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Never set smaller than this share of the caption's own size.
constexpr qreal kSmallestShare = 0.75;

struct LaidOut {
    qreal height = 0;
    qreal widest = 0;
};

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

// The caption with each long run of spaces made a line break.
QString withLineBreaks(const QString& caption, int lineBreakSpaces) {
    if (lineBreakSpaces <= 0) {
        return caption;
    }
    const QRegularExpression run(QStringLiteral(" {%1,}").arg(lineBreakSpaces));
    return QString(caption).replace(run, QString(QChar::LineSeparator));
}

} // namespace

FittedCaption::FittedCaption(const QRectF& box, const QString& caption, const QFont& font,
                             Qt::Alignment alignment, int lineBreakSpaces)
    : layout_(std::make_unique<QTextLayout>(withLineBreaks(caption, lineBreakSpaces))) {
    const bool wrap = box.height() >= 2 * QFontMetricsF(font).lineSpacing();
    const int smallest =
        std::max(1, static_cast<int>(std::ceil(font.pixelSize() * kSmallestShare)));
    QFont fitted = font;
    LaidOut laid = layOut(*layout_, fitted, wrap, box.width(), alignment);
    while (fitted.pixelSize() > smallest &&
           (wrap ? laid.height > box.height() : laid.widest > box.width())) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
        laid = layOut(*layout_, fitted, wrap, box.width(), alignment);
    }
}

void FittedCaption::draw(QPainter& painter, const QRectF& box) const {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    layout_->draw(&painter, box.topLeft());
    painter.restore();
}

} // namespace platform
