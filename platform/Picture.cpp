#include "Picture.h"

#include "RuntimeError.h"

#include <QImageReader>
#include <QThreadPool>

namespace platform {

LazyImage::LazyImage(QString path)
    : path_(std::move(path)) {
    QImageReader reader(path_);
    size_ = reader.size();
    if (!reader.canRead() || size_.isEmpty()) {
        raiseError(ErrorNumber::InvalidPicture);
    }
}

LazyImage::LazyImage(QImage image)
    : size_(image.size())
    , image_(std::move(image)) {
    std::call_once(decoded_, [] {});
    queued_ = true;
}

const QImage& LazyImage::image() const {
    std::call_once(decoded_, [this] { image_.load(path_); });
    return image_;
}

void LazyImage::decodeAhead() const {
    if (queued_.exchange(true)) {
        return;
    }
    // The pool outlives the window: the application waits for its threads
    // when it ends, so a decode never runs into the program's teardown.
    QThreadPool::globalInstance()->start([self = shared_from_this()] { self->image(); });
}

PictureData::PictureData(std::shared_ptr<const LazyImage> full,
                         std::shared_ptr<const LazyImage> small)
    : full_(std::move(full))
    , small_(std::move(small)) {}

PictureData::PictureData(QImage image)
    : full_(std::make_shared<const LazyImage>(std::move(image))) {}

const LazyImage& PictureData::sourceFor(QSize deviceSize) const {
    const bool smallIsEnough = small_ && small_->size().width() >= deviceSize.width() &&
                               small_->size().height() >= deviceSize.height();
    return smallIsEnough ? *small_ : *full_;
}

const QImage& PictureData::imageFor(QSize deviceSize) const {
    return sourceFor(deviceSize).image();
}

void PictureData::decodeAhead(QSize deviceSize) const {
    sourceFor(deviceSize).decodeAhead();
}

} // namespace platform
