#pragma once

#include "platform/FormWindow.h"

// The main window's whole layout, ready for the forms runtime.
namespace ui {

const platform::Layout& mainWindowLayout();

} // namespace ui
