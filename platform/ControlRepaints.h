#pragma once

#include <QRect>

class QWidget;

namespace platform {

struct Control;
class ControlStore;

// Asks the window to repaint what its windowless controls' changes show.
// A hidden control's changes show only once it is shown, which repaints it
// then: the timers rewrite hidden labels many times a second.
class ControlRepaints {
public:
    ControlRepaints(QWidget& window, const ControlStore& store);

    // A windowless control changed where it stands.
    void changed(const Control& control);
    // It was shown or hidden.
    void visibilityChanged(const Control& control);
    // A picture box moved away from before, the pixels it covered.
    void moved(const Control& control, const QRect& before);
    // It is shown over area, in pixels, for a moment of motion.
    void shownOver(const Control& control, const QRect& area);
    // The pixels control's painting may reach where it stands now, in the
    // client area as drawn.
    QRect area(const Control& control) const;

private:
    // Area lies in the client area as drawn, which may stand away from the
    // window's corner.
    void repaint(const QRect& area);

    QWidget& window_;
    const ControlStore& store_;
    QRect movedArea_; // not yet asked to be repainted
};

} // namespace platform
