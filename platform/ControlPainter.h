#pragma once

#include "Forms.h"
#include "PictureCache.h"

#include <QRect>
#include <QSize>

class QPainter;

namespace platform {

struct Control;
class ControlStore;
class DisplacedControls;
struct WindowSpec;

// Draws a window's client area: its colour and picture, then the windowless
// controls in stacking order. On a page the text boxes and buttons are drawn
// too, as flat faces with their text kept as text.
class ControlPainter {
public:
    ControlPainter(const WindowSpec& window, const ControlStore& store);

    // The client area as it looks now on the screen, the displaced boxes
    // moved by their offsets, or only the controls that reach into dirty
    // when one is given.
    void paintClientArea(QPainter& painter, QSize client, const Picture& windowPicture,
                         const DisplacedControls& displaced, const QRect& dirty = {});
    // The client area at its full size with its visible text boxes and
    // buttons on top, however small the screen shows it.
    void paintPage(QPainter& painter, QSize client, const Picture& windowPicture);
    // The screen's scale changed: pictures scaled for the old one are let go.
    void scaleChanged() { cache_.clear(); }

private:
    // Pictures at their full resolution when the device is not the screen.
    void paintArea(QPainter& painter, QSize client, const Picture& windowPicture,
                   const DisplacedControls* displaced, const QRect& dirty, qreal scale);
    void paintWindowPicture(QPainter& painter, const PictureData& picture, bool fullResolution,
                            qreal scale);
    void paintControl(QPainter& painter, const Control& control, QPointF offset,
                      bool fullResolution, qreal scale);
    void paintWindowedControl(QPainter& painter, const Control& control, qreal scale);

    const WindowSpec& window_;
    const ControlStore& store_;
    PictureCache cache_;
};

} // namespace platform
