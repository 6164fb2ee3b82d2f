/*
 * Asks the X server, over Qt's own connection, for a widget's client rectangle and for its
 * outermost ancestor below the root, both in root coordinates.
 */
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xlib.h>

namespace WindowFrame {

namespace {

Display* display() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

QRect onRoot(Window window) {
    Display* x = display();
    Window root = None;
    int left = 0;
    int top = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(x, window, &root, &left, &top, &width, &height, &border, &depth);
    Window child = None;
    // XGetGeometry's left and top are relative to the parent, so they are overwritten with the
    // origin translated to the root; only the size is kept.
    XTranslateCoordinates(x, window, root, 0, 0, &left, &top, &child);
    return {left, top, static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

QRect client(const QWidget& window) {
    return onRoot(window.winId());
}

QRect frame(const QWidget& window) {
    Display* x = display();
    Window current = window.winId();
    for (;;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(x, current, &root, &parent, &children, &count) == 0) {
            break;
        }
        // XQueryTree allocates the child list, which is not needed here and is only freed.
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root || parent == None) {
            break;
        }
        current = parent;
    }
    return onRoot(current);
}

} // namespace WindowFrame
