#pragma once

#include "ControlSpec.h"

#include <QRectF>

// Twips become pixels here and nowhere else: painting, hit tests, the
// accessibility rectangles and the widgets laid over the window all agree.
namespace platform {

// How many twips one of a window's pixels spans: kTwipsPerPixel at full
// size, more when the window is drawn smaller and fewer when larger.
struct PixelPitch {
    qreal twips;

    // Drawn at scale: the share of its full size the window records.
    static PixelPitch atScale(qreal scale) { return {kTwipsPerPixel / scale}; }
};

inline QRectF pixelRect(const QRectF& twips, PixelPitch pitch) {
    return {twips.left() / pitch.twips, twips.top() / pitch.twips, twips.width() / pitch.twips,
            twips.height() / pitch.twips};
}

inline QRectF pixelRect(const TwipRect& twips, PixelPitch pitch) {
    return pixelRect(QRectF(twips.left, twips.top, twips.width, twips.height), pitch);
}

} // namespace platform
