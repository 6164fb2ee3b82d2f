#include "PictureCache.h"

#include <cmath>
#include <utility>

namespace platform {

QSize PictureCache::deviceSize(QSize logicalSize, qreal devicePixelRatio) {
    return {static_cast<int>(std::lround(logicalSize.width() * devicePixelRatio)),
            static_cast<int>(std::lround(logicalSize.height() * devicePixelRatio))};
}

const QPixmap& PictureCache::scaled(const PictureData& picture, QSize logicalSize,
                                    qreal devicePixelRatio) {
    const QSize deviceSize = PictureCache::deviceSize(logicalSize, devicePixelRatio);
    const LazyImage& source = picture.sourceFor(deviceSize);
    const Key key{source.id(), deviceSize.width(), deviceSize.height()};
    auto found = pixmaps_.find(key);
    if (found == pixmaps_.end()) {
        // Handed over, so that the stretched copy becomes the pixmap without
        // one more copy of its pixels.
        QPixmap pixmap = QPixmap::fromImage(source.stretched(deviceSize));
        pixmap.setDevicePixelRatio(devicePixelRatio);
        found = pixmaps_.emplace(key, std::move(pixmap)).first;
    }
    return found->second;
}

} // namespace platform
