#include "PictureLoading.h"

#include "Control.h"
#include "ControlStore.h"
#include "PictureCache.h"

namespace platform {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PictureFiles& PictureFiles::shared() {
    static PictureFiles files;
    return files;
}

PictureFiles& PictureFiles::know(std::span<const KnownPicture> pictures) {
    for (const KnownPicture& picture : pictures) {
        known_.emplace(picture.path, picture);
    }
    return *this;
}

PictureFiles& PictureFiles::know(std::span<const ReadyPixels> ready) {
    for (const ReadyPixels& pixels : ready) {
        ready_.emplace(pixels.path, pixels);
    }
    return *this;
}

std::shared_ptr<const LazyImage> PictureFiles::file(std::string_view path) {
    auto found = files_.find(path);
    if (found == files_.end()) {
        const auto known = known_.find(path);
        std::shared_ptr<const LazyImage> image;
        if (known == known_.end()) {
            image = std::make_shared<const LazyImage>(fromUtf8(path));
        } else {
            std::vector<ReadyPixels> ready;
            const auto [first, last] = ready_.equal_range(path);
            for (auto pixels = first; pixels != last; ++pixels) {
                ready.push_back(pixels->second);
            }
            image = std::make_shared<const LazyImage>(
                fromUtf8(path), QSize(known->second.width, known->second.height), std::move(ready));
        }
        found = files_.emplace(path, std::move(image)).first;
    }
    return found->second;
}

std::shared_ptr<const LazyImage> PictureFiles::copy(std::string_view path) {
    return path.empty() ? nullptr : file(path);
}

Picture PictureFiles::picture(std::string_view path, std::string_view smallCopy) {
    const auto known = known_.find(path);
    return std::make_shared<const PictureData>(
        file(path), copy(smallCopy), copy(known == known_.end() ? "" : known->second.largeCopy));
}

std::vector<FirstFrameBox> firstFrameBoxes(const Layout& layout) {
    std::vector<FirstFrameBox> boxes;
    for (const auto& group : layout.controls) {
        for (const ControlSpec& spec : group) {
            if (spec.kind == Kind::Image && spec.visible && !spec.picture.empty()) {
                boxes.push_back({spec.picture, spec.smallPicture,
                                 pixelRect(spec.rect.left, spec.rect.top, spec.rect, kFullSize)
                                     .toRect()
                                     .size()});
            }
        }
    }
    return boxes;
}

void decodeFirstFrameEarly(const Layout& layout, std::span<const ReadyPixels> ready) {
    PictureFiles& files = PictureFiles::shared().know(layout.pictures).know(ready);
    if (!layout.window.picture.empty()) {
        files.picture(layout.window.picture)->decodeAhead();
    }
    // What a box shows at one device pixel per pixel; the window made later
    // stretches what it needs at its own density.
    for (const FirstFrameBox& box : firstFrameBoxes(layout)) {
        const LazyImage& source = files.picture(box.picture, box.smallPicture)->sourceFor(box.box);
        if (!source.isReadyAt(box.box)) {
            source.decodeAhead();
        }
    }
}

void decodeFirstFrameAhead(const ControlStore& store, const Picture& windowPicture,
                           qreal devicePixelRatio) {
    // The pictures decode, and those in boxes are stretched to their boxes,
    // on the other cores while this one makes the widgets and loads the
    // fonts; the first paint waits only for what is not done by then.
    if (windowPicture) {
        windowPicture->decodeAhead();
    }
    for (const Control* control : store.paintOrder()) {
        if (control->visible && control->picture) {
            // Sized as the paint will size it: whole pixels of the box.
            control->picture->prepareAhead(PictureCache::deviceSize(
                pixelRect(*control, store.scale()).toRect().size(), devicePixelRatio));
        }
    }
}

} // namespace platform
