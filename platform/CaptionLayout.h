#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;

namespace platform {

// A label's caption set in its box: wrapped at spaces where the box has room
// for two lines, and in a size that fits. A caption that does not fit is set
// smaller rather than cut, since the Arabic faces at hand run wider than the
// ones the layout was drawn with, and the window may be drawn small. Laid
// out once, drawn on every paint.
class FittedCaption {
public:
    // A run of at least lineBreakSpaces spaces in the caption ends a line
    // (0: lines end only where the caption wraps).
    FittedCaption(const QRectF& box, const QString& caption, const QFont& font,
                  Qt::Alignment alignment, int lineBreakSpaces = 0);

    // Draws the caption right to left from the top of its box.
    void draw(QPainter& painter, const QRectF& box) const;

    // True when every line of it lies within its box, none cut off.
    bool whole() const { return whole_; }

private:
    std::unique_ptr<QTextLayout> layout_;
    bool whole_ = false;
};

} // namespace platform
