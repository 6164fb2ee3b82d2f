#include "OwnDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// A window manager that follows the desktop conventions names its check
// window on the root window once it manages the screen.
bool OwnDesktop::waitForWindowManager() {
    Display* x = XOpenDisplay(display_.toLatin1().constData());
    if (x == nullptr) {
        return false;
    }
    const Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    const auto named = [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool found =
            XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type,
                               &format, &count, &after, &data) == Success &&
            count == 1;
        if (data != nullptr) {
            XFree(data);
        }
        return found;
    };
    const bool managed =
        QTest::qWaitFor([&] { return named() || !running(windowManager_); }, kStartLimitMs) &&
        named();
    XCloseDisplay(x);
    return managed;
}
