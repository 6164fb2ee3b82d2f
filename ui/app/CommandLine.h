#pragma once

#include <QStringList>

#include <optional>

// The program's command line, read before anything opens the display, so
// that `arqam --help` and `arqam --version` answer on a text console too.
namespace ui::CommandLine {

// Exit code after a command line the program does not understand.
inline constexpr int kUsageExitCode = 2;

// What one option does. A switch for the game itself would be a kind of its
// own, reported in Request.
enum class Kind { Help, Version, NoMotion, FullScreen };

struct Option {
    QStringList names; // a one-letter name is written -x, a longer one --name
    const char* description;
    Kind kind;
};

// Every option the program takes, in the order the help lists them.
const QList<Option>& options();

// What the command line asked for.
struct Request {
    // Set when the program is to end at once with this code: the help or
    // the version was printed (0), or the usage after a mistake.
    std::optional<int> exitCode;
    // False with --no-motion: the token and the pictures keep still.
    bool motion = true;
    // True with --fullscreen: the window opens filling the screen.
    bool fullScreen = false;
};

// Reads argv; prints the help or version to stdout, a mistake and the usage
// to stderr. Creates no application object.
Request read(int argc, const char* const* argv);

} // namespace ui::CommandLine
