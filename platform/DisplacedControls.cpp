/*
 * Keeps a short list of pairs, each a control and the offset at which it is shown away from its
 * place. show updates that list and returns the union of the old and new painted areas, so the
 * caller can repaint both in one go. The free functions turn a place plus an offset into pixels,
 * working in twips as the control does.
 */
#include "DisplacedControls.h"

#include <algorithm>

namespace platform {

QRect DisplacedControls::show(const Control& control, QPointF offset, qreal scale) {
    auto shown = std::ranges::find(shown_, &control, &std::pair<const Control*, QPointF>::first);
    const QPointF before = shown == shown_.end() ? QPointF() : shown->second;
    // An unchanged offset asks for no repaint; this also covers a zero offset for a control that
    // is not in the list.
    if (offset == before) {
        return {};
    }
    // The erase is reached only when the control is listed: for an unlisted control before is
    // zero, so a zero offset has already returned above.
    if (offset.isNull()) {
        shown_.erase(shown);
    } else if (shown == shown_.end()) {
        shown_.emplace_back(&control, offset);
    } else {
        shown->second = offset;
    }
    return paintedAreaAt(control, before, scale) | paintedAreaAt(control, offset, scale);
}

QPointF DisplacedControls::offsetOf(const Control& control) const {
    const auto shown =
        std::ranges::find(shown_, &control, &std::pair<const Control*, QPointF>::first);
    return shown == shown_.end() ? QPointF() : shown->second;
}

QRectF pixelRectAt(const Control& control, QPointF offset, qreal scale) {
    // The offset is added in twips and converted to float, as the control's own left and top are,
    // so the same pixel rounding applies.
    const auto left = static_cast<float>(control.left + offset.x());
    const auto top = static_cast<float>(control.top + offset.y());
    return pixelRect(left, top, control.spec->rect, scale);
}

QRect paintedAreaAt(const Control& control, QPointF offset, qreal scale) {
    return pixelRectAt(control, offset, scale)
        .toAlignedRect()
        .adjusted(-kPaintMargin, -kPaintMargin, kPaintMargin, kPaintMargin);
}

} // namespace platform
