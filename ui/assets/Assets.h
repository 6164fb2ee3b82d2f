#pragma once
// The game's pictures, compiled into the program as Qt resources
// under ":/assets/" (":/assets/window_background.png", ":/assets/board.jpg",
// ":/assets/library_03.gif", ...), named below by role.
//
// Linking the arqam_assets library is enough to have them: the resource code
// is an object file that CMake links straight into each executable, and it
// registers the pictures before main() runs. No Q_INIT_RESOURCE() call and no
// initialisation function is needed. The build fails, naming the file, if a
// picture is missing or damaged (ui/assets/CMakeLists.txt), so a loaded
// picture is never blank at run time.

#include "PictureFiles.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <string_view>

namespace arqam::assets {

namespace detail {

constexpr std::size_t countOf(PictureRole role) {
    std::size_t count = 0;
    for (const PictureFile& picture : kPictureFiles) {
        count += picture.role == role ? 1 : 0;
    }
    return count;
}

/// The resource paths of the pictures in one role, in the table's order.
template <PictureRole role> constexpr std::array<const char*, countOf(role)> pathsOf() {
    std::array<const char*, countOf(role)> paths{};
    std::size_t next = 0;
    for (const PictureFile& picture : kPictureFiles) {
        if (picture.role == role) {
            paths[next++] = picture.path;
        }
    }
    return paths;
}

// True if small names the small copy of full: "background_3_small.png" of
// "background_3.gif".
constexpr bool isSmallCopyOf(std::string_view small, std::string_view full) {
    const std::string_view stem = full.substr(0, full.rfind('.'));
    return small.starts_with(stem) && small.substr(stem.size()).starts_with("_small.");
}

template <std::size_t N>
constexpr bool pairedInOrder(const std::array<const char*, N>& small,
                             const std::array<const char*, N>& full) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!isSmallCopyOf(small[i], full[i])) {
            return false;
        }
    }
    return true;
}

// The stem of path: ":/assets/board" of ":/assets/board.jpg".
constexpr std::string_view stemOf(std::string_view path) {
    return path.substr(0, path.rfind('.'));
}

constexpr bool isLargeCopyOf(std::string_view large, std::string_view full) {
    const std::string_view stem = stemOf(full);
    return large.starts_with(stem) && large.substr(stem.size()).starts_with("_large.");
}

// True if every large copy in the table is the copy of a picture in it.
constexpr bool everyLargeCopyHasItsPicture() {
    for (const PictureFile& large : kPictureFiles) {
        bool found = large.role != PictureRole::Large;
        for (const PictureFile& full : kPictureFiles) {
            found =
                found || (full.role != PictureRole::Large && isLargeCopyOf(large.path, full.path));
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

template <PictureRole role> constexpr const char* onlyPathOf() {
    static_assert(countOf(role) == 1, "pictures.table must have exactly one picture in this role");
    return pathsOf<role>()[0];
}

} // namespace detail

// Resource paths of the pictures, by role, taken from pictures.table.
inline constexpr const char* kWindowBackgroundPicture =
    detail::onlyPathOf<PictureRole::WindowBackground>();
inline constexpr auto kBackgroundPictures = detail::pathsOf<PictureRole::Background>();
// Background i shrunk by the asset generator, for drawing its thumbnail.
inline constexpr auto kSmallBackgroundPictures = detail::pathsOf<PictureRole::BackgroundSmall>();
static_assert(kSmallBackgroundPictures.size() == kBackgroundPictures.size(),
              "pictures.table must have one small copy per background");
static_assert(detail::pairedInOrder(kSmallBackgroundPictures, kBackgroundPictures),
              "pictures.table must list the small copies in the order of their backgrounds");
inline constexpr auto kLibraryPictures = detail::pathsOf<PictureRole::Library>();
// Pictures made again at three times the size of their boxes, for the
// window drawn larger than the other files' own pixels.
inline constexpr auto kLargeCopies = detail::pathsOf<PictureRole::Large>();
static_assert(detail::everyLargeCopyHasItsPicture(),
              "pictures.table must name each large copy <name>_large after a picture <name>");

// The resource path of the large copy of the picture at path, or an empty
// view if it has none.
constexpr std::string_view largeCopyOf(std::string_view path) {
    for (const char* large : kLargeCopies) {
        if (detail::isLargeCopyOf(large, path)) {
            return large;
        }
    }
    return {};
}
inline constexpr const char* kTokenPicture = detail::onlyPathOf<PictureRole::Token>();
inline constexpr const char* kBoardPicture = detail::onlyPathOf<PictureRole::Board>();
// The sound toggle beside Exit, with the sound on and off.
inline constexpr const char* kSpeakerOnPicture = detail::onlyPathOf<PictureRole::SpeakerOn>();
inline constexpr const char* kSpeakerOffPicture = detail::onlyPathOf<PictureRole::SpeakerOff>();

/// Resource paths of all the picture files, in the order of pictures.table.
QStringList allPictures();

/// The paths in allPictures() that are not in the program's resources; empty
/// when the pictures were linked in as they should be.
QStringList missingPictures();

} // namespace arqam::assets
