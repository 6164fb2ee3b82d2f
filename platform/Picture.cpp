#include "Picture.h"

#include "PictureMemory.h"
#include "RuntimeError.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>

#include <algorithm>

namespace platform {

namespace {

std::atomic<qint64> nextId = 1;

// An opaque palette picture stays a palette picture: a quarter of the
// memory, and a paint expands only the pixels it draws, about a millisecond
// for a window-sized picture (see LazyImage::Palette for a screen that
// enlarges it; the window's own background comes ready, already expanded,
// where the window is drawn at its full size). A transparent one is
// expanded once, as it is decoded: the balloons draw it turned and
// stretched many times a second.
QImage decode(const QString& path) {
    // Read as its name says. A reader left to guess a PNG's format asks every
    // image plugin whether it can read it, loading each one to ask (the
    // icon plugin too); built into Qt, a PNG needs none of them.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(reader.format().isEmpty());
    QImage image = reader.read();
    if (image.format() == QImage::Format_Indexed8 && image.hasAlphaChannel()) {
        image.convertTo(QImage::Format_ARGB32);
    }
    return image;
}

QImage stretch(const QImage& image, QSize deviceSize) {
    // Premultiplied alpha keeps transparent edges free of dark fringes.
    QImage source = image.convertToFormat(
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (source.size() != deviceSize) {
        source = source.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return source;
}

// The pictures' own pool, not Qt's global one: Qt stretches and converts a
// large image by handing parts of it to the global pool and waiting for
// them, so a global worker waiting here for a stretch that the paint is
// making would leave those parts to no one. Made on first use, from the GUI
// thread, which may come before the application object is made.
QThreadPool* pool = nullptr;

void finishPictureWork() {
    pool->waitForDone();
}

// Qt's image readers find their plugins through the application's library
// paths, which making the application object deletes and makes again
// without a lock: a worker reading them for the first time meanwhile may
// read freed memory. Listed on this thread before any worker starts, the
// readers never look for them again. A reader told a PNG is coming, and not
// to guess, lists them and loads none: PNG is built into Qt, and the
// plugins a worker needs are loaded there.
void listImagePlugins() {
    QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    QBuffer signature(&pngSignature);
    signature.open(QIODevice::ReadOnly);
    QImageReader reader(&signature, "png");
    reader.setAutoDetectImageFormat(false);
    reader.canRead();
}

template <typename Work> void onWorker(Work work) {
    if (pool == nullptr) {
        // Only work queued before the application object is made needs it.
        if (QCoreApplication::instance() == nullptr) {
            listImagePlugins();
        }
        pool = new QThreadPool;
        // Work under way when the application ends finishes first.
        qAddPostRoutine(finishPictureWork);
    }
    pool->start(std::move(work));
}

} // namespace

LazyImage::LazyImage(QString path)
    : id_(nextId++)
    , path_(std::move(path)) {
    QImageReader reader(path_);
    size_ = reader.size();
    if (!reader.canRead() || size_.isEmpty()) {
        raiseError(ErrorNumber::InvalidPicture);
    }
}

QImage ReadyPixels::image() const {
    QImage pixels(reinterpret_cast<const uchar*>(bits), width, height, bytesPerLine, format);
    if (!colors.empty()) {
        pixels.setColorTable(QList<QRgb>(colors.begin(), colors.end()));
    }
    return pixels;
}

LazyImage::LazyImage(QString path, QSize size, std::vector<ReadyPixels> ready)
    : id_(nextId++)
    , path_(std::move(path))
    , size_(size)
    , ready_(std::move(ready)) {}

LazyImage::LazyImage(QImage image)
    : id_(nextId++)
    , size_(image.size())
    , inMemory_(true)
    , kept_(true) {
    hold(std::move(image));
}

LazyImage::~LazyImage() {
    PictureMemory::remove(heldBytes());
}

void LazyImage::hold(QImage image) const {
    PictureMemory::remove(heldBytes());
    held_ = std::move(image);
    PictureMemory::add(heldBytes());
}

// Pixels made ready are the program's own bytes, not memory it holds.
qsizetype LazyImage::heldBytes() const {
    const ReadyPixels* ready = readyAt(ReadyPixels::Kind::Decoded, size_);
    return ready != nullptr && held_.constBits() == reinterpret_cast<const uchar*>(ready->bits)
               ? 0
               : held_.sizeInBytes();
}

QImage LazyImage::decodedAfresh() const {
    const ReadyPixels* ready = readyAt(ReadyPixels::Kind::Decoded, size_);
    return ready != nullptr ? ready->image() : decode(path_);
}

const ReadyPixels* LazyImage::readyAt(ReadyPixels::Kind kind, QSize size) const {
    const auto found = std::ranges::find_if(ready_, [&](const ReadyPixels& ready) {
        return ready.kind == kind && QSize(ready.width, ready.height) == size;
    });
    return found != ready_.end() ? &*found : nullptr;
}

const QImage& LazyImage::image(Palette palette) const {
    const std::lock_guard lock(pixelsLock_);
    if (held_.isNull()) {
        hold(decodedAfresh());
    }
    if (palette == Palette::Expanded && held_.format() == QImage::Format_Indexed8) {
        hold(held_.convertToFormat(QImage::Format_RGB32));
    }
    kept_ = true;
    return held_;
}

QImage LazyImage::decoded(Palette palette) const {
    QImage pixels;
    {
        const std::lock_guard lock(pixelsLock_);
        pixels = held_;
    }
    if (pixels.isNull()) {
        pixels = decodedAfresh();
    }
    if (palette == Palette::Expanded && pixels.format() == QImage::Format_Indexed8) {
        pixels.convertTo(QImage::Format_RGB32);
    }
    return pixels;
}

void LazyImage::letGo() const {
    const std::lock_guard lock(pixelsLock_);
    if (!inMemory_) {
        hold(QImage());
        kept_ = false;
        aheadWanted_ = false;
    }
}

void LazyImage::decodeAhead() const {
    if (readyAt(ReadyPixels::Kind::Decoded, size_) == nullptr && !aheadWanted_.exchange(true)) {
        onWorker([self = shared_from_this()] {
            const std::lock_guard lock(self->pixelsLock_);
            // Not if a stretch has decoded the picture for itself meanwhile.
            if (self->aheadWanted_ && self->held_.isNull()) {
                self->hold(self->decodedAfresh());
            }
        });
    }
}

QImage LazyImage::toStretch() const {
    const std::lock_guard lock(pixelsLock_);
    // Whatever a decode ahead would bring, this stretch has now.
    aheadWanted_ = false;
    if (held_.isNull()) {
        return decodedAfresh();
    }
    QImage pixels = held_;
    if (!kept_) {
        hold(QImage());
    }
    return pixels;
}

void LazyImage::make(Stretch& stretch) const {
    std::call_once(stretch.made, [this, &stretch] {
        stretch.image = platform::stretch(toStretch(), stretch.deviceSize);
    });
}

QImage LazyImage::stretched(QSize deviceSize) const {
    if (const ReadyPixels* ready = readyAt(ReadyPixels::Kind::Stretched, deviceSize)) {
        return ready->image();
    }
    std::shared_ptr<Stretch> ahead;
    {
        const std::lock_guard lock(aheadLock_);
        const auto found =
            std::ranges::find(ahead_, deviceSize, [](const auto& s) { return s->deviceSize; });
        if (found != ahead_.end()) {
            ahead = *found;
            ahead_.erase(found);
        }
    }
    if (!ahead) {
        return stretch(toStretch(), deviceSize);
    }
    // Once made, the worker never touches the copy again: it is ours.
    make(*ahead);
    return std::move(ahead->image);
}

void LazyImage::prepareAhead(QSize deviceSize) const {
    if (readyAt(ReadyPixels::Kind::Stretched, deviceSize) != nullptr) {
        return;
    }
    auto ahead = std::make_shared<Stretch>();
    ahead->deviceSize = deviceSize;
    {
        const std::lock_guard lock(aheadLock_);
        if (std::ranges::any_of(ahead_,
                                [&](const auto& s) { return s->deviceSize == deviceSize; })) {
            return;
        }
        ahead_.push_back(ahead);
    }
    onWorker([self = shared_from_this(), ahead] { self->make(*ahead); });
}

PictureData::PictureData(std::shared_ptr<const LazyImage> full,
                         std::shared_ptr<const LazyImage> small,
                         std::shared_ptr<const LazyImage> large)
    : full_(std::move(full))
    , small_(std::move(small))
    , large_(std::move(large)) {}

PictureData::PictureData(QImage image)
    : full_(std::make_shared<const LazyImage>(std::move(image))) {}

const LazyImage& PictureData::sourceFor(QSize deviceSize) const {
    // Smallest first.
    for (const LazyImage* copy : {small_.get(), full_.get(), large_.get()}) {
        if (copy != nullptr && copy->size().width() >= deviceSize.width() &&
            copy->size().height() >= deviceSize.height()) {
            return *copy;
        }
    }
    return large_ ? *large_ : *full_;
}

} // namespace platform
