#pragma once
// The game's pictures, compiled into the program as Qt resources
// under ":/assets/" (":/assets/window_background.gif", ":/assets/board.jpg",
// ":/assets/library_03.gif", ...); ui/LayoutTable.h names them by role.
//
// Linking the arqam_assets library is enough to have them: the resource code
// is an object file that CMake links straight into each executable, and it
// registers the pictures before main() runs. No Q_INIT_RESOURCE() call and no
// initialisation function is needed. The build fails, naming the file, if a
// picture is missing or damaged (ui/assets/CMakeLists.txt), so a loaded
// picture is never blank at run time.

#include <QStringList>

namespace arqam::assets {

/// Resource paths of the 34 picture files: the window background, the nine
/// backgrounds, the 22 library pictures, the token (a copy of library picture
/// 3) and the board drawing, in that order.
QStringList allPictures();

/// The paths in allPictures() that are not in the program's resources; empty
/// when the pictures were linked in as they should be.
QStringList missingPictures();

} // namespace arqam::assets
