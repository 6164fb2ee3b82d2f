#pragma once

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace platform {

struct Control;
class ControlStore;

// Routes the window's own mouse and key events: clicks to the painted
// controls under the pointer, Enter to the focused or the default button.
// Text boxes and buttons take their own input as widgets.
class InputRouter {
public:
    using Click = std::function<void(Control&)>;

    InputRouter(QWidget& window, ControlStore& store, Click click);

    void mouseReleased(QMouseEvent& event);
    // True when the key was the window's to handle.
    bool keyPressed(QKeyEvent& event);

private:
    void pressDefaultButton();

    QWidget& window_;
    ControlStore& store_;
    Click click_;
};

} // namespace platform
