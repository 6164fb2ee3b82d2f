#pragma once

#include "ControlSpec.h"
#include "FormLayout.h"
#include "Forms.h"

#include <QSize>

#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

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
    // Pixels the build made ready from known files; before those files'
    // pictures are first asked for.
    PictureFiles& know(std::span<const ReadyPixels> ready);
    // The picture at path, with its small copy if given and its large copy
    // if the known pictures name one.
    Picture picture(std::string_view path, std::string_view smallCopy = {});

private:
    PictureFiles() = default;
    std::shared_ptr<const LazyImage> file(std::string_view path);
    // The file itself, or null for an empty path.
    std::shared_ptr<const LazyImage> copy(std::string_view path);

    std::map<std::string_view, KnownPicture> known_;
    std::multimap<std::string_view, ReadyPixels> ready_;
    std::map<std::string_view, std::shared_ptr<const LazyImage>> files_;
};

// A picture the layout's first frame shows in a box, and the box's size in
// pixels when the window is drawn at its full size.
struct FirstFrameBox {
    std::string_view picture;
    std::string_view smallPicture;
    QSize box;
};
std::vector<FirstFrameBox> firstFrameBoxes(const Layout& layout);

// Starts decoding the pictures the layout's first frame shows, on worker
// threads, while the program is still connecting to the desktop, unless
// their pixels are among those made ready: call before the application
// object is made.
void decodeFirstFrameEarly(const Layout& layout, std::span<const ReadyPixels> ready);

// Starts decoding the window's picture and stretching the visible boxes'
// pictures to the device pixels they are painted at, on worker threads.
void decodeFirstFrameAhead(const ControlStore& store, const Picture& windowPicture,
                           qreal devicePixelRatio);

} // namespace platform
