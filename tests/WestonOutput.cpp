/*
 * Lets a test observe and drive one weston output from outside. The constructor reads three
 * environment variables, opens the X display weston draws into and checks for XTEST. Only then is
 * display_ set, so every later X call relies on ready() having been true. Window and output
 * geometry come from parsing weston-debug's scene-graph text, fetched afresh for each query.
 * Pixels, keys, pointer moves and clicks go through the X connection.
 */
#include "WestonOutput.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// Longest wait for weston-debug, so a hung compositor fails the test
// instead of holding it.
constexpr int kSceneGraphLimitMs = 10000;

// "(x1, y1) -> (x2, y2)", the second corner just outside the box.
const QString kBox = QStringLiteral("\\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)");

// Turns four consecutive captures starting at first (two corners, the second just outside the box)
// into a rectangle: (10, 20) -> (110, 70) gives origin 10,20 and size 100x50.
QRect boxOf(const QRegularExpressionMatch& match, int first) {
    const auto at = [&](int i) { return match.captured(first + i).toInt(); };
    return {QPoint(at(0), at(1)), QSize(at(2) - at(0), at(3) - at(1))};
}

} // namespace

WestonOutput::WestonOutput(const QString& prefix) {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    socket_ = environment.value(prefix + QStringLiteral("_DISPLAY"));
    window_ = environment.value(prefix + QStringLiteral("_X_WINDOW")).toULong();
    const QString xDisplay = environment.value(prefix + QStringLiteral("_X_DISPLAY"));
    // A missing variable, or a window id that is absent or not a number (toULong then yields 0),
    // leaves display_ null, so ready() reports false.
    if (socket_.isEmpty() || window_ == 0 || xDisplay.isEmpty()) {
        return;
    }
    Display* display = XOpenDisplay(xDisplay.toLatin1().constData());
    if (display == nullptr) {
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return;
    }
    display_ = display;
    // The X keyboard goes to weston's window whatever the pointer does.
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    parkPointer();
    XSync(display_, False);
}

WestonOutput::~WestonOutput() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

QString WestonOutput::sceneGraph() const {
    QProcess debug;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket_);
    debug.setProcessEnvironment(environment);
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    // On timeout the child is killed and reaped, and the empty text makes every parse of it find
    // no match.
    if (!debug.waitForFinished(kSceneGraphLimitMs)) {
        debug.kill();
        debug.waitForFinished();
        return {};
    }
    return QString::fromUtf8(debug.readAllStandardOutput());
}

std::optional<WestonOutput::Window> WestonOutput::windowOf(qint64 pid) const {
    // A view's heading names its role and client; its place follows, then
    // what of it is opaque: nothing, all of it, or a box.
    const QRegularExpression view(
        QStringLiteral("View \\d+ \\(role xdg_toplevel, PID %1,.*\\n\\s*position: %2\\n"
                       "\\s*\\[(fully opaque|opaque: %2)\\]")
            .arg(pid)
            .arg(kBox));
    // QString::arg fills both %2 with the box pattern. Captures 1 to 4 are then the position, 5 is
    // the opacity alternative, and 6 to 9 the opaque box when one is given. The dot in the heading
    // matches no newline, so that part stays on one line.
    const QRegularExpressionMatch match = view.match(sceneGraph());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QRect whole = boxOf(match, 1);
    // A fully opaque view has no box of its own in the text, so its client area is taken to be the
    // whole surface.
    return Window{whole,
                  match.captured(5) == QStringLiteral("fully opaque") ? whole : boxOf(match, 6)};
}

QRect WestonOutput::geometry() const {
    const QRegularExpression output(
        QStringLiteral("Output \\d+ \\(.*\\):\\n\\s*position: %1").arg(kBox));
    const QRegularExpressionMatch match = output.match(sceneGraph());
    // No Output line gives a null QRect; when several outputs are listed, only the first is read.
    return match.hasMatch() ? boxOf(match, 1) : QRect();
}

QImage WestonOutput::picture() const {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window_, &attributes) == 0) {
        return {};
    }
    XImage* image = XGetImage(display_, window_, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    // A 24-bit screen keeps each pixel in 32 bits, as QImage's RGB32 does.
    const QImage picture = QImage(reinterpret_cast<const uchar*>(image->data), image->width,
                                  image->height, image->bytes_per_line, QImage::Format_RGB32)
                               .copy();
    // copy() above detached the QImage from the XImage buffer, which XDestroyImage frees here.
    XDestroyImage(image);
    return picture;
}

void WestonOutput::moveTo(QPoint at) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), at.x(), at.y(), CurrentTime);
}

void WestonOutput::parkPointer() {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, window_, &attributes);
    // First passes the point one pixel inside weston's window size, then, once XSync has delivered
    // that move, the last pixel of the whole screen.
    moveTo({attributes.width - 1, attributes.height - 1});
    XSync(display_, False);
    const int screen = DefaultScreen(display_);
    moveTo({DisplayWidth(display_, screen) - 1, DisplayHeight(display_, screen) - 1});
}

void WestonOutput::key(const char* name) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
}

bool WestonOutput::click(QPoint at, qint64 pid) {
    constexpr unsigned kLeftButton = 1;
    moveTo(at);
    XSync(display_, False);
    const QRegularExpression cursor(
        QStringLiteral("View \\d+ \\(role wl_pointer-cursor, PID %1,").arg(pid));
    // Each poll runs weston-debug again. The press waits until the program's cursor surface
    // appears, which shows weston has sent the pointer to that program.
    if (!QTest::qWaitFor([&] { return cursor.match(sceneGraph()).hasMatch(); },
                         kSceneGraphLimitMs)) {
        return false;
    }
    XTestFakeButtonEvent(display_, kLeftButton, True, CurrentTime);
    XTestFakeButtonEvent(display_, kLeftButton, False, CurrentTime);
    XSync(display_, False);
    return true;
}
