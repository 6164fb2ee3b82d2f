#pragma once

#include "ControlSpec.h"

namespace platform {

// One handler the window ran and what started it, for observers that show
// or tell input as the window sees it; nothing of the game's state is kept
// here.
struct HandlerRun {
    enum class Source { Load, Click, Timer, KeyPress, PrintDone };

    Source source = Source::Timer;
    ControlRef clicked{}; // the control clicked, for Source::Click
};

} // namespace platform
