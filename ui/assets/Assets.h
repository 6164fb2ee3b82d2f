#pragma once
// The game's pictures, compiled into the program as Qt resources
// under ":/assets/" (":/assets/window_background.gif", ":/assets/board.jpg",
// ":/assets/library_03.gif", ...), named below by role.
//
// Linking the arqam_assets library is enough to have them: the resource code
// is an object file that CMake links straight into each executable, and it
// registers the pictures before main() runs. No Q_INIT_RESOURCE() call and no
// initialisation function is needed. The build fails, naming the file, if a
// picture is missing or damaged (ui/assets/CMakeLists.txt), so a loaded
// picture is never blank at run time.

#include <QStringList>

#include <array>

namespace arqam::assets {

// Resource paths of the pictures, by role.
inline constexpr const char* kWindowBackgroundPicture = ":/assets/window_background.gif";
inline constexpr std::array<const char*, 9> kBackgroundPictures{
    ":/assets/background_0.gif", ":/assets/background_1.gif", ":/assets/background_2.gif",
    ":/assets/background_3.gif", ":/assets/background_4.gif", ":/assets/background_5.gif",
    ":/assets/background_6.gif", ":/assets/background_7.gif", ":/assets/background_8.gif",
};
inline constexpr std::array<const char*, 22> kLibraryPictures{
    ":/assets/library_00.gif", ":/assets/library_01.gif", ":/assets/library_02.gif",
    ":/assets/library_03.gif", ":/assets/library_04.gif", ":/assets/library_05.gif",
    ":/assets/library_06.gif", ":/assets/library_07.gif", ":/assets/library_08.gif",
    ":/assets/library_09.gif", ":/assets/library_10.gif", ":/assets/library_11.gif",
    ":/assets/library_12.gif", ":/assets/library_13.gif", ":/assets/library_14.gif",
    ":/assets/library_15.gif", ":/assets/library_16.gif", ":/assets/library_17.gif",
    ":/assets/library_18.gif", ":/assets/library_19.gif", ":/assets/library_20.gif",
    ":/assets/library_21.gif",
};
inline constexpr const char* kTokenPicture = ":/assets/token.gif";
inline constexpr const char* kBoardPicture = ":/assets/board.jpg";

/// Resource paths of the 34 picture files: the window background, the nine
/// backgrounds, the 22 library pictures, the token (a copy of library picture
/// 3) and the board drawing, in that order.
QStringList allPictures();

/// The paths in allPictures() that are not in the program's resources; empty
/// when the pictures were linked in as they should be.
QStringList missingPictures();

} // namespace arqam::assets
