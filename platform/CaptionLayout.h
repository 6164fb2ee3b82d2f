#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {

// Draws a label's caption right to left from the top of its box. A box with
// room for two lines wraps the caption at spaces; a caption that does not
// fit is set a little smaller rather than cut, since the Arabic faces at
// hand run wider than the ones the layout was drawn with.
void drawCaption(QPainter& painter, const QRectF& box, const QString& caption, QFont font,
                 Qt::Alignment alignment);

} // namespace platform
