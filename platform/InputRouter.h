#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace platform {

struct Control;
class ControlStore;

// Routes the window's own mouse and key events: clicks to the painted
// controls under the pointer, Enter to the focused or the default button,
// characters typed on a button to the window. Text boxes and buttons take
// their own input as widgets.
class InputRouter {
public:
    using Click = std::function<void(Control&)>;
    using Typed = std::function<void(const QString&)>;

    InputRouter(QWidget& window, ControlStore& store, Click click, Typed typedOnButton);

    // A click is a press and a release of the left button on the same
    // control; dragging from one control to another clicks neither.
    void mousePressed(QMouseEvent& event);
    void mouseReleased(QMouseEvent& event);
    // True when the key was the window's to handle.
    bool keyPressed(QKeyEvent& event);

private:
    void pressDefaultButton();

    QWidget& window_;
    ControlStore& store_;
    Click click_;
    Typed typedOnButton_;
    Control* pressed_ = nullptr;
};

} // namespace platform
