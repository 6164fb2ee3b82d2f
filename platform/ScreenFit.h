#pragma once

#include <QMargins>
#include <QPoint>
#include <QSize>

class QScreen;

namespace platform {

class FormWindow;

// Keeps the whole window on its screen: on a screen too small for it the
// window is drawn smaller, by one share of its full size for everything in
// it, so that its client area and the window manager's frame fit the
// screen's free area; a window made larger, full screen or maximised, shows
// its client area as large as it holds, centred.
namespace ScreenFit {

// Never drawn smaller than this share: a screen smaller still gets the
// window cut rather than too small to read or hit.
inline constexpr qreal kSmallestScale = 0.25;

// The share of its full size at which a client area of fullClient pixels,
// with a frame of the given margins, fits in available: 1 where it fits as
// it is, never more.
qreal scaleFor(QSize fullClient, QMargins frame, QSize available);

// The client area drawn at scale, in whole pixels.
QSize scaledSize(QSize fullClient, qreal scale);

// How a client area of fullClient pixels is shown in a window of another
// size: at the largest scale at which it fits whole, never below the
// smallest, with its top-left corner at origin so that it stands centred.
struct View {
    qreal scale;
    QPoint origin;
};
View filling(QSize fullClient, QSize window);

// Fits the window, before it is shown, to the screen's free area with the
// frame known so far, and centres it. The frame may only be known once the
// window manager has framed the window: the first time its size changes,
// the window is fitted and centred once more, and never again.
void fitAndCentre(FormWindow& window, QScreen& screen);

// Fits the shown window again at once whenever its screen changes size or
// it moves to another screen: a window of its own size is fitted and
// centred anew, a full-screen one made to cover its screen again.
void followScreens(FormWindow& window);

} // namespace ScreenFit

} // namespace platform
