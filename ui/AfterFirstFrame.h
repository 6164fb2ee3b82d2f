#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs work once the window's first frame is on the screen, from a zero
// timer started after that frame's paint: the events already queued by then
// (such as the first-frame report) go first, so the work never delays the
// first frame.
void afterFirstFrame(QWidget& window, std::function<void()> work);

} // namespace ui
