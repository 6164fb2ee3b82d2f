#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

// How a label's caption is set in its box: whether it wraps at spaces
// (where the box has room for two lines) and in what size. A caption that
// does not fit is set a little smaller rather than cut, since the Arabic
// faces at hand run wider than the ones the layout was drawn with.
struct FittedCaption {
    QString text; // the caption with its line breaks
    QFont font;
    bool wrap = false;
};

// A run of at least lineBreakSpaces spaces in the caption ends a line (0:
// lines end only where the caption wraps).
FittedCaption fitCaption(const QRectF& box, const QString& caption, QFont font,
                         int lineBreakSpaces = 0);

// Draws the caption right to left from the top of its box.
void drawCaption(QPainter& painter, const QRectF& box, const FittedCaption& fitted,
                 Qt::Alignment alignment);

} // namespace platform
