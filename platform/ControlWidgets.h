#pragma once

#include "Control.h"

#include <QPoint>

#include <functional>
#include <span>

class QWidget;

namespace platform {

class ControlStore;

// The child widgets behind text boxes and buttons.
namespace ControlWidgets {

// Makes the control's widget as the layout describes it, placed and shown
// or hidden; clicked runs when the user completes a click on it.
void create(Control& control, QWidget& window, std::function<void()> clicked);

// Places and sizes the control's widget, and its font, for the client area
// drawn at scale with its top-left corner at origin.
void place(Control& control, qreal scale, QPoint origin);

// Stacks the windowed controls as the layout orders them and chains their
// focus in tab order; the first in tab order takes the focus.
void stackAndChainFocus(ControlStore& store, std::span<const ControlRef> tabOrder);

} // namespace ControlWidgets

} // namespace platform
