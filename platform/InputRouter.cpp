#include "InputRouter.h"

#include "ControlStore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace platform {

InputRouter::InputRouter(QWidget& window, ControlStore& store, Click click)
    : window_(window)
    , store_(store)
    , click_(std::move(click)) {}

void InputRouter::mouseReleased(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return;
    }
    if (Control* control = store_.clickableAt(event.position())) {
        click_(*control);
    }
}

bool InputRouter::keyPressed(QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        // Enter presses the focused button, or else the default button.
        if (auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            button != nullptr && button->window() == &window_) {
            button->click();
        } else {
            pressDefaultButton();
        }
        return true;
    }
    // Escape never closes the window.
    return event.key() == Qt::Key_Escape;
}

void InputRouter::pressDefaultButton() {
    for (Control& control : store_.all()) {
        if (control.spec->isDefault) {
            if (control.visible && control.enabled) {
                click_(control);
            }
            return;
        }
    }
}

} // namespace platform
