#pragma once

#include "GameFixture.h"
#include "RealInput.h"

#include <QTest>

// The game's window, shown and drawn on the X server.
class ShownGame : public GameFixture {
public:
    platform::FormWindow& form() { return window().form(); }
    bool exposed() { return QTest::qWaitForWindowExposed(&form()); }
    bool clickOn(QRect place) { return RealInput::click(form(), place.center()); }
    QString focused() {
        const QWidget* focus = form().focusWidget();
        return focus != nullptr ? focus->objectName() : QString();
    }
    QString text(platform::ControlRef box) { return forms().text(box); }

    // Real input is handled in the order it was sent: presses Tab and waits
    // until the focus has moved on, by which time everything sent before it
    // has been handled too.
    bool inputHandled() {
        const QWidget* before = form().focusWidget();
        return RealInput::key("Tab") &&
               QTest::qWaitFor([&] { return form().focusWidget() != before; });
    }
};
