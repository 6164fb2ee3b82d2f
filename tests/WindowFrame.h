#pragma once

#include <QRect>

class QWidget;

// Where the X server has a window and the frame its window manager put
// around it, on the root window: the true places, not Qt's own notes.
namespace WindowFrame {

// The window's client area.
QRect client(const QWidget& window);

// The outermost window around the client below the root: the window
// manager's frame, title bar included; the client itself when unframed.
QRect frame(const QWidget& window);

} // namespace WindowFrame
