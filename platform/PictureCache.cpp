#include "PictureCache.h"

#include "PictureMemory.h"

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
        // Pixels made ready are read in place from the program itself.
        const std::int64_t bytes =
            source.isReadyAt(deviceSize)
                ? 0
                : std::int64_t(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
        bytes_ += bytes;
        PictureMemory::add(bytes);
        found = pixmaps_.emplace(key, std::move(pixmap)).first;
    }
    return found->second;
}

void PictureCache::clear() {
    pixmaps_.clear();
    PictureMemory::remove(bytes_);
    bytes_ = 0;
}

} // namespace platform
