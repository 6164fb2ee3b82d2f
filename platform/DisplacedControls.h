#pragma once

#include "Control.h"

#include <QPointF>
#include <QRect>

#include <utility>
#include <vector>

namespace platform {

// Picture boxes shown on the screen away from their places for a moment of
// motion, by offsets in twips. Their places, what handlers read and what a
// page shows stay as they are: the painter draws them at place plus offset.
class DisplacedControls {
public:
    // Shows control moved by offset from its place; a zero offset shows it
    // in place again. Returns the pixels at scale to repaint, empty when
    // nothing changed.
    QRect show(const Control& control, QPointF offset, qreal scale);
    // The offset control is shown at; zero for one in place.
    QPointF offsetOf(const Control& control) const;

private:
    std::vector<std::pair<const Control*, QPointF>> shown_;
};

// Where control is shown moved by offset twips, in the pixels of its window
// drawn at scale. The moved place is kept in twips as the control keeps its
// own, so that the box lands on the same pixels as one put there.
QRectF pixelRectAt(const Control& control, QPointF offset, qreal scale);
// The pixels a control's painting may reach when shown moved by offset.
QRect paintedAreaAt(const Control& control, QPointF offset, qreal scale);

} // namespace platform
