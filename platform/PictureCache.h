#pragma once

#include "Picture.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstdint>
#include <map>
#include <tuple>

namespace platform {

// Pictures stretched to their boxes, scaled once per picture and device
// size with smooth filtering and reused on every later paint.
class PictureCache {
public:
    PictureCache() = default;
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;
    ~PictureCache() { clear(); }

    // The picture stretched to logicalSize at the given device pixel ratio,
    // scaled from its small copy where that is large enough.
    const QPixmap& scaled(const PictureData& picture, QSize logicalSize, qreal devicePixelRatio);
    // The device pixels that scaled() stretches a picture to.
    static QSize deviceSize(QSize logicalSize, qreal devicePixelRatio);
    std::size_t size() const { return pixmaps_.size(); }
    void clear();

private:
    using Key = std::tuple<qint64, int, int>; // picture, device width, device height
    std::map<Key, QPixmap> pixmaps_;
    std::int64_t bytes_ = 0;
};

} // namespace platform
