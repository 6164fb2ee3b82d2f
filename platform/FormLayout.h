#pragma once

#include "AccessibleSpec.h"
#include "ControlSpec.h"

#include <span>

namespace platform {

// The layout a window is created from: the window itself, its controls,
// the painting order of the windowless controls (top to bottom) and the
// order in which the windowed ones stack (top to bottom) and take the focus.
struct Layout {
    const WindowSpec& window;
    std::span<const std::span<const ControlSpec>> controls;
    std::span<const ControlRef> windowlessTopToBottom;
    std::span<const ControlRef> windowedTopToBottom;
    std::span<const ControlRef> tabOrder;
    // What assistive technology reads, in reading order.
    std::span<const AccessibleSpec> accessible{};
    // The sizes of the program's own picture files.
    std::span<const KnownPicture> pictures{};
};

} // namespace platform
