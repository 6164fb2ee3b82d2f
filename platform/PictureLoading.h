#pragma once

#include "ControlSpec.h"
#include "FormLayout.h"
#include "Forms.h"

#include <QSize>

#include <map>
#include <memory>
#include <span>
#include <string_view>

namespace platform {

class ControlStore;

// The picture files the program's holders name. Every holder gets a picture
// of its own, but a file is read and decoded once, whichever window shows
// it. Used from the GUI thread only.
class PictureFiles {
public:
    static PictureFiles& shared();

    // Files whose sizes the program was built with.
    PictureFiles& know(std::span<const KnownPicture> pictures);
    // The picture at path, with its small copy if given and its large copy
    // if the known pictures name one.
    Picture picture(std::string_view path, std::string_view smallCopy = {});

private:
    PictureFiles() = default;
    std::shared_ptr<const LazyImage> file(std::string_view path);
    // The file itself, or null for an empty path.
    std::shared_ptr<const LazyImage> copy(std::string_view path);

    std::map<std::string_view, KnownPicture> known_;
    std::map<std::string_view, std::shared_ptr<const LazyImage>> files_;
};

// Starts decoding the pictures the layout's first frame shows, on worker
// threads, while the program is still connecting to the desktop: call
// before the application object is made.
void decodeFirstFrameEarly(const Layout& layout);

// Starts decoding the window's picture and stretching the visible boxes'
// pictures to the device pixels they are painted at, on worker threads.
void decodeFirstFrameAhead(const ControlStore& store, const Picture& windowPicture,
                           qreal devicePixelRatio);

} // namespace platform
