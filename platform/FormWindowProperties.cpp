/*
 * Implements the Forms properties of FormWindow by finding each control in store_; findKind limits
 * each property to the kinds listed in its call. Button and text box values live in their Qt
 * widgets and are read and written there. Label, image and shape values live in the Control
 * record, so changing one must also repaint its area through update or moved and, where it
 * matters, notify accessible_. Setters that would change nothing return without repainting.
 */
#include "FormWindow.h"

#include "RuntimeError.h"
#include "TextBox.h"

#include <QPushButton>
#include <QTimer>

namespace platform {

QString FormWindow::caption(ControlRef control) const {
    const Control& c = store_.findKind(control, {Kind::Label, Kind::Button});
    // A button's caption is read back from its QPushButton, so it matches what the widget shows; a
    // label's comes from the stored caption the window paints.
    return c.spec->kind == Kind::Button ? static_cast<QPushButton*>(c.widget)->text() : c.caption;
}

void FormWindow::setCaption(ControlRef control, const QString& caption) {
    Control& c = store_.findKind(control, {Kind::Label, Kind::Button});
    if (c.spec->kind == Kind::Button) {
        static_cast<QPushButton*>(c.widget)->setText(caption);
        return;
    }
    // Only a changed label caption clears fitted, repaints and notifies assistive technology;
    // setting the same text again does nothing.
    if (c.caption != caption) {
        c.caption = caption;
        c.fitted.reset();
        update(c);
        accessible_.captionChanged(c);
    }
}

QString FormWindow::text(ControlRef control) const {
    return static_cast<TextBox*>(store_.findKind(control, {Kind::TextBox}).widget)->text();
}

void FormWindow::setText(ControlRef control, const QString& text) {
    static_cast<TextBox*>(store_.findKind(control, {Kind::TextBox}).widget)->setText(text);
}

// Left and top can be read from every visible kind of control, but setLeft and setTop accept only
// images.
float FormWindow::left(ControlRef control) const {
    return store_
        .findKind(control, {Kind::Label, Kind::Image, Kind::Shape, Kind::TextBox, Kind::Button})
        .left;
}

float FormWindow::top(ControlRef control) const {
    return store_
        .findKind(control, {Kind::Label, Kind::Image, Kind::Shape, Kind::TextBox, Kind::Button})
        .top;
}

void FormWindow::setLeft(ControlRef control, float left) {
    Control& c = store_.findKind(control, {Kind::Image});
    // The area painted before the move is joined with the one after, so moved repaints both: the
    // old place is erased and the new one drawn, e.g. a picture moved from left 0 to 120 twips
    // covers both rectangles.
    const QRect before = paintedArea(c);
    c.left = left;
    moved(before | paintedArea(c));
}

void FormWindow::setTop(ControlRef control, float top) {
    Control& c = store_.findKind(control, {Kind::Image});
    const QRect before = paintedArea(c);
    c.top = top;
    moved(before | paintedArea(c));
}

bool FormWindow::isVisible(ControlRef control) const {
    const Control& c = store_.find(control);
    // A timer has no visibility, so asking for it is a run-time error rather than a false answer.
    if (c.spec->kind == Kind::Timer) {
        raiseError(ErrorNumber::PropertyNotSupported);
    }
    return c.visible;
}

void FormWindow::setVisible(ControlRef control, bool visible) {
    Control& c = store_.find(control);
    if (c.spec->kind == Kind::Timer) {
        raiseError(ErrorNumber::PropertyNotSupported);
    }
    // An unchanged value returns early, sending neither a repaint nor an accessibility notice.
    if (c.visible == visible) {
        return;
    }
    c.visible = visible;
    // A child widget shows or hides itself; a windowless control only needs its area repainted, as
    // the window paints it.
    if (c.widget != nullptr) {
        c.widget->setVisible(visible);
    } else {
        update(c);
    }
    accessible_.visibilityChanged(c);
}

bool FormWindow::isEnabled(ControlRef control) const {
    const Control& c = store_.find(control);
    // For a timer, Enabled reads whether its QTimer is running, not the stored enabled flag.
    return c.timer != nullptr ? c.timer->isActive() : c.enabled;
}

void FormWindow::setEnabled(ControlRef control, bool enabled) {
    Control& c = store_.find(control);
    c.enabled = enabled;
    if (c.widget != nullptr) {
        c.widget->setEnabled(enabled);
    }
    if (c.timer != nullptr) {
        // QTimer::start restarts a running timer, so enabling it again makes its interval count
        // from now.
        enabled ? c.timer->start() : c.timer->stop();
    }
}

void FormWindow::setFocus(ControlRef control) {
    store_.findKind(control, {Kind::TextBox, Kind::Button}).widget->setFocus(Qt::OtherFocusReason);
}

bool FormWindow::hasFocus(ControlRef control) const {
    // The window's own focus child: it holds even while another window is
    // active.
    return focusWidget() == store_.findKind(control, {Kind::TextBox, Kind::Button}).widget;
}

void FormWindow::selectAll(ControlRef control) {
    static_cast<TextBox*>(store_.findKind(control, {Kind::TextBox}).widget)->selectAll();
}

Picture FormWindow::picture(ControlRef control) const {
    return store_.findKind(control, {Kind::Image}).picture;
}

void FormWindow::setPicture(ControlRef control, Picture picture) {
    Control& c = store_.findKind(control, {Kind::Image});
    // An equal picture is left alone, so no repaint is made.
    if (c.picture != picture) {
        c.picture = std::move(picture);
        update(c);
    }
}

Picture FormWindow::windowPicture() const {
    return windowPicture_;
}

void FormWindow::setWindowPicture(Picture picture) {
    if (windowPicture_ != picture) {
        windowPicture_ = std::move(picture);
        // Unlike a control's picture, this one repaints the whole window rather than one control's
        // area.
        QWidget::update();
    }
}

} // namespace platform
