#include "ControlRepaints.h"

#include "Control.h"
#include "ControlStore.h"

#include <QWidget>

namespace platform {

ControlRepaints::ControlRepaints(QWidget& window, const ControlStore& store)
    : window_(window)
    , store_(store) {}

QRect ControlRepaints::area(const Control& control) const {
    return paintedArea(control, store_.scale());
}

void ControlRepaints::changed(const Control& control) {
    if (control.widget == nullptr && control.visible) {
        repaint(area(control));
    }
}

void ControlRepaints::visibilityChanged(const Control& control) {
    if (control.widget == nullptr) {
        repaint(area(control));
    }
}

void ControlRepaints::repaint(const QRect& area) {
    window_.update(area.translated(store_.origin()));
}

void ControlRepaints::moved(const Control& control, const QRect& before) {
    if (!control.visible) {
        return;
    }
    // A path moves the token a step at a time, up to 120 times in one
    // handler: the places it passed make one rectangle to repaint, where as
    // many small overlapping ones would cost more to merge than to paint.
    if (movedArea_.isNull()) {
        QMetaObject::invokeMethod(
            &window_,
            [this] {
                repaint(movedArea_);
                movedArea_ = {};
            },
            Qt::QueuedConnection);
    }
    movedArea_ |= before | area(control);
}

void ControlRepaints::shownOver(const Control& control, const QRect& area) {
    if (control.visible) {
        repaint(area);
    }
}

} // namespace platform
