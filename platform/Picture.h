#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// A picture's pixels made ready when the program was built, exactly as
// decoding its file, or decoding and stretching it to one size, makes them
// here: the first frame copies them to the screen without decoding a byte.
struct ReadyPixels {
    enum class Kind {
        Decoded,   // the picture at its natural size, as decoded or expanded
                   // from its palette
        Stretched, // stretched to its size as for a box of that size
    };
    std::string_view path; // the picture file they are made from
    Kind kind;
    int width; // device pixels
    int height;
    QImage::Format format;
    int bytesPerLine;
    const char* bits;             // height * bytesPerLine bytes, 4-byte aligned
    std::span<const QRgb> colors; // a palette picture's colours

    // The pixels themselves, read in place.
    QImage image() const;
};

// The pixels of one picture file of the program's resources, decoded when
// they are needed: on the first paint that shows them, or ahead of it on a
// worker thread. Pixels decoded only to be stretched are let go once the
// stretched copy is made, so that a picture shown in a box is held once, at
// the size it is drawn; at another size it is decoded again from its file.
class LazyImage : public std::enable_shared_from_this<LazyImage> {
public:
    // Reads only the file's header: a file that cannot be a picture is a
    // run-time error here rather than a blank box later.
    explicit LazyImage(QString path);
    // A picture of the program's own, checked when the program was built:
    // nothing is read until it is decoded, and not even then for the pixels
    // made ready with it.
    LazyImage(QString path, QSize size, std::vector<ReadyPixels> ready = {});
    // Pixels already in memory, held for the life of the picture.
    explicit LazyImage(QImage image);

    LazyImage(const LazyImage&) = delete;
    LazyImage& operator=(const LazyImage&) = delete;
    ~LazyImage();

    // How image() may hold an opaque palette picture.
    enum class Palette {
        Kept,     // as decoded: drawn at one device pixel per pixel
        Expanded, // drawn enlarged, as on a screen of two device pixels per
                  // pixel, where each device pixel would be looked up in the
                  // palette: expanded once instead
    };
    // The picture at its natural size, held from now on, until letGo().
    // Safe from any thread; a second caller waits for the first.
    const QImage& image(Palette palette = Palette::Kept) const;
    // The picture at its natural size, without holding it: the held pixels
    // if any, else decoded afresh for this caller alone.
    QImage decoded(Palette palette = Palette::Kept) const;
    // Lets the pixels that image() held go, unless they came in memory;
    // GUI thread only, and no reference image() gave may be used after.
    void letGo() const;
    // Decodes on a worker thread of the application's pool and holds the
    // pixels until a stretch or image() takes them, if not done.
    void decodeAhead() const;
    // The picture stretched to deviceSize with smooth filtering, in the
    // format the screen draws fastest. Made here, or taken from a worker
    // that prepareAhead() set to make it.
    QImage stretched(QSize deviceSize) const;
    // Decodes and stretches to deviceSize on a worker thread, so that the
    // first paint finds the picture ready to copy to the screen.
    void prepareAhead(QSize deviceSize) const;
    QSize size() const { return size_; }
    const QString& path() const { return path_; }
    // True if stretched(deviceSize) has its pixels made ready.
    bool isReadyAt(QSize deviceSize) const {
        return readyAt(ReadyPixels::Kind::Stretched, deviceSize) != nullptr;
    }
    // Tells this picture apart from every other for the life of the program.
    qint64 id() const { return id_; }

private:
    // A stretched copy made ahead: by the worker, or by the paint that needs
    // it before the worker got to it, whichever comes first.
    struct Stretch {
        QSize deviceSize;
        std::once_flag made;
        QImage image;
    };
    void make(Stretch& stretch) const;
    // The picture as decoded: the pixels made ready, else the file decoded.
    QImage decodedAfresh() const;
    const ReadyPixels* readyAt(ReadyPixels::Kind kind, QSize size) const;
    // The pixels to stretch from: those held, let go unless image() wants
    // them kept, else decoded afresh.
    QImage toStretch() const;
    void hold(QImage image) const;
    qsizetype heldBytes() const;

    const qint64 id_;
    QString path_;
    QSize size_;
    const std::vector<ReadyPixels> ready_;
    const bool inMemory_ = false;
    // Held while the pixels are decoded or taken: a second caller waits for
    // the first.
    mutable std::mutex pixelsLock_;
    mutable QImage held_;
    // Held for image(), not only until a stretch takes them.
    mutable bool kept_ = false;
    // A decode ahead is queued, or its pixels are held for the first stretch.
    mutable std::atomic<bool> aheadWanted_ = false;
    mutable std::mutex aheadLock_;
    mutable std::vector<std::shared_ptr<Stretch>> ahead_;
};

// What one image box or the window holds: a picture, and for pictures that
// are shown small, a small copy made from it to draw from instead; for
// pictures that are drawn larger than their own pixels, a large copy.
class PictureData {
public:
    explicit PictureData(std::shared_ptr<const LazyImage> full,
                         std::shared_ptr<const LazyImage> small = {},
                         std::shared_ptr<const LazyImage> large = {});
    explicit PictureData(QImage image);

    // The picture at its full resolution, held (see LazyImage).
    const QImage& image(LazyImage::Palette palette = LazyImage::Palette::Kept) const {
        return full_->image(palette);
    }
    // The picture at its full resolution, not held.
    QImage decoded(LazyImage::Palette palette = LazyImage::Palette::Kept) const {
        return full_->decoded(palette);
    }
    void letGo() const { full_->letGo(); }
    QSize size() const { return full_->size(); }
    // Decodes the full picture on a worker.
    void decodeAhead() const { full_->decodeAhead(); }
    // What to stretch for a box of deviceSize device pixels: the smallest
    // copy with at least as many pixels as the box, else the largest, so that
    // a picture is shrunk where it can be and never enlarged from a small copy.
    const LazyImage& sourceFor(QSize deviceSize) const;
    // Makes sourceFor(deviceSize) stretched to deviceSize on a worker.
    void prepareAhead(QSize deviceSize) const { sourceFor(deviceSize).prepareAhead(deviceSize); }

private:
    std::shared_ptr<const LazyImage> full_;
    std::shared_ptr<const LazyImage> small_;
    std::shared_ptr<const LazyImage> large_;
};

// A picture held by an image box or the window. Handing one from holder to
// holder shares it: both show the very same picture.
using Picture = std::shared_ptr<const PictureData>;

} // namespace platform
