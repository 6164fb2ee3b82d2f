#pragma once

#include <QApplication>

#include <memory>

// Opening the window system, which Qt does while it creates the application
// object. When that fails (no display, or one that nobody serves) Qt ends
// the program with an abort and a core dump; a user should rather be told,
// plainly, what is missing.
namespace ui::DesktopStart {

// Exit code of a program that found no graphical desktop to show itself on.
inline constexpr int kNoDesktopExitCode = 1;

// What the user reads then, in Arabic and in English.
inline constexpr char kNoDesktopMessage[] =
    "الارقام: تحتاج هذه اللعبة إلى سطح مكتب رسومي، ولم يُعثر على واحد.\n"
    "arqam: this game needs a graphical desktop, and none was found.\n";

// Creates the application object on the platform Qt chooses (QT_QPA_PLATFORM,
// Wayland or X11, as always). If Qt can open none, writes kNoDesktopMessage
// to stderr and ends the program with kNoDesktopExitCode. From then on Qt's
// warning that a screen reader was slow to see a key is dropped.
std::unique_ptr<QApplication> open(int& argc, char** argv);

} // namespace ui::DesktopStart
