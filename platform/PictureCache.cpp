#include "PictureCache.h"

#include <cmath>
#include <utility>

namespace platform {

const QPixmap& PictureCache::scaled(const PictureData& picture, QSize logicalSize,
                                    qreal devicePixelRatio) {
    const QSize deviceSize(static_cast<int>(std::lround(logicalSize.width() * devicePixelRatio)),
                           static_cast<int>(std::lround(logicalSize.height() * devicePixelRatio)));
    const QImage& image = picture.imageFor(deviceSize);
    const Key key{image.cacheKey(), deviceSize.width(), deviceSize.height()};
    auto found = pixmaps_.find(key);
    if (found == pixmaps_.end()) {
        // Premultiplied alpha keeps transparent edges free of dark fringes.
        QImage source = image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        if (source.size() != deviceSize) {
            source = source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // Handed over, so that a picture drawn at its own size becomes the
        // pixmap without one more copy of its pixels.
        QPixmap pixmap = QPixmap::fromImage(std::move(source));
        pixmap.setDevicePixelRatio(devicePixelRatio);
        found = pixmaps_.emplace(key, std::move(pixmap)).first;
    }
    return found->second;
}

} // namespace platform
