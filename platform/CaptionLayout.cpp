#include "CaptionLayout.h"

#include <QFontMetricsF>
#include <QPainter>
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
LaidOut layOut(QTextLayout& layout, const QFont& font, qreal width, bool wrap) {
    QTextOption option(layout.textOption());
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

} // namespace

void drawCaption(QPainter& painter, const QRectF& box, const QString& caption, QFont font,
                 Qt::Alignment alignment) {
    QTextLayout layout(caption);
    QTextOption option(alignment | Qt::AlignTop);
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);

    const bool wrap = box.height() >= 2 * QFontMetricsF(font).lineSpacing();
    const int ownSize = font.pixelSize();
    const int smallest = std::max(1, static_cast<int>(std::ceil(ownSize * kSmallestShare)));
    LaidOut laid = layOut(layout, font, box.width(), wrap);
    while (font.pixelSize() > smallest &&
           (wrap ? laid.height > box.height() : laid.widest > box.width())) {
        font.setPixelSize(font.pixelSize() - 1);
        laid = layOut(layout, font, box.width(), wrap);
    }
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    layout.draw(&painter, box.topLeft());
    painter.restore();
}

} // namespace platform
