/*
 * Turns the window's own mouse and key events into control clicks and typed text. A left press
 * records in pressed_ the clickable control under the pointer; the release clicks it only if the
 * same control is still there. Enter, Escape and printable keys on a focused button are taken,
 * returning true.
 */
#include "InputRouter.h"

#include "ControlStore.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <utility>

namespace platform {

InputRouter::InputRouter(QWidget& window, ControlStore& store, Click click, Typed typedOnButton)
    : window_(window)
    , store_(store)
    , click_(std::move(click))
    , typedOnButton_(std::move(typedOnButton)) {}

void InputRouter::mousePressed(QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        pressed_ = store_.clickableAt(event.position());
    }
}

void InputRouter::mouseReleased(QMouseEvent& event) {
    if (event.button() != Qt::LeftButton) {
        return;
    }
    // Every left release clears pressed_, so an old press never carries into a later click, even
    // when the release lands elsewhere.
    Control* pressed = std::exchange(pressed_, nullptr);
    if (pressed != nullptr && pressed == store_.clickableAt(event.position())) {
        click_(*pressed);
    }
}

bool InputRouter::keyPressed(QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        // Enter presses the focused button, or else the default button.
        if (auto* button = qobject_cast<QPushButton*>(window_.focusWidget())) {
            // QAbstractButton::click clicks the widget itself, so whatever is connected to the
            // button runs as for a mouse click.
            button->click();
        } else {
            pressDefaultButton();
        }
        return true;
    }
    // Escape never closes the window.
    if (event.key() == Qt::Key_Escape) {
        return true;
    }
    const QString typed = event.text();
    // Only printable text counts; keys with no text, such as modifiers, and control characters
    // such as Tab return false.
    if (!typed.isEmpty() && typed.front().isPrint() &&
        qobject_cast<QPushButton*>(window_.focusWidget()) != nullptr) {
        typedOnButton_(typed);
        return true;
    }
    return false;
}

void InputRouter::pressDefaultButton() {
    for (Control& control : store_.all()) {
        // The first control marked default decides: if it is hidden or disabled, Enter does
        // nothing and no other button is tried.
        if (control.spec->isDefault) {
            if (control.visible && control.enabled) {
                click_(control);
            }
            return;
        }
    }
}

} // namespace platform
