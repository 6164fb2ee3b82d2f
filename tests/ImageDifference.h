#pragma once

#include <QImage>
#include <QSize>

#include <algorithm>
#include <cstdlib>
#include <limits>

// How far apart two pictures of one size are, for pictures that are made
// differently but must look the same.
namespace ImageDifference {

// Calls visit(red, green, blue) with how far apart the two pictures' colour
// channels are at each pixel, for two pictures of one size; alpha is left
// out.
template <typename Visit> void forEachPixel(const QImage& a, const QImage& b, Visit visit) {
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            visit(std::abs(qRed(l[x]) - qRed(r[x])), std::abs(qGreen(l[x]) - qGreen(r[x])),
                  std::abs(qBlue(l[x]) - qBlue(r[x])));
        }
    }
}

// The largest difference of one colour channel at one pixel; alpha is left
// out. Pictures of different sizes are as far apart as can be.
inline int largestChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) {
        return std::numeric_limits<int>::max();
    }
    int largest = 0;
    forEachPixel(a, b, [&](int red, int green, int blue) {
        largest = std::max({largest, red, green, blue});
    });
    return largest;
}

// The mean difference of a colour channel over all the pixels; alpha is
// left out. Pictures of different sizes are as far apart as can be.
inline double meanChannelDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) {
        return std::numeric_limits<double>::max();
    }
    double sum = 0;
    forEachPixel(a, b, [&](int red, int green, int blue) { sum += red + green + blue; });
    return sum / (3.0 * a.width() * a.height());
}

// The share of the pixels of two pictures of one size that differ by at
// most tolerance in each colour channel; alpha is left out.
inline double shareWithin(int tolerance, const QImage& a, const QImage& b) {
    qint64 alike = 0;
    forEachPixel(a, b, [&](int red, int green, int blue) {
        alike += std::max({red, green, blue}) <= tolerance ? 1 : 0;
    });
    return double(alike) / (qint64(a.width()) * a.height());
}

// A picture shrunk as the window shrinks a picture into a smaller box.
inline QImage smoothlyScaled(const QImage& picture, QSize size) {
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace ImageDifference
