#include "PictureCache.h"

#include <cmath>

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
        QPixmap pixmap = QPixmap::fromImage(
            source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(devicePixelRatio);
        found = pixmaps_.emplace(key, std::move(pixmap)).first;
    }
    return found->second;
}

} // namespace platform
