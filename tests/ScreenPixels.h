#pragma once

#include <QImage>
#include <QList>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// Reading what the X server shows of a window, and comparing it.
namespace ScreenPixels {

// What the X server shows of an area of the window: its own pixels, not a
// fresh rendering by the program.
inline QImage onScreen(const QWidget& window, QRect area) {
    return window.screen()
        ->grabWindow(window.winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

inline QColor screenPixel(const QWidget& window, QPoint at) {
    return onScreen(window, {at, QSize(1, 1)}).pixelColor(0, 0);
}

// True once the X server shows the area as the window would paint it now.
inline bool screenUpToDate(QWidget& window, QRect area) {
    return onScreen(window, area) ==
           window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels of a box of the token's size that the token covers entirely:
// opaque in its picture, and so are their neighbours, so that any smooth
// scaling of the picture agrees on them.
inline QList<QPoint> opaqueTokenPixels(const QImage& picture, QSize size) {
    const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto opaque = [&](int x, int y) { return qAlpha(scaled.pixel(x, y)) == 255; };
    QList<QPoint> inside;
    for (int y = 1; y + 1 < size.height(); ++y) {
        for (int x = 1; x + 1 < size.width(); ++x) {
            bool all = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    all = all && opaque(x + dx, y + dy);
                }
            }
            if (all) {
                inside.append({x, y});
            }
        }
    }
    return inside;
}

// How many of the given pixels differ between two pictures.
inline qsizetype differences(const QImage& a, const QImage& b, const QList<QPoint>& at) {
    return std::count_if(at.begin(), at.end(), [&](QPoint p) { return a.pixel(p) != b.pixel(p); });
}

} // namespace ScreenPixels
