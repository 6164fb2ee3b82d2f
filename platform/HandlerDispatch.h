#pragma once

#include "ControlSpec.h"
#include "HandlerRun.h"

#include <functional>

namespace platform {

// Runs the window's handlers one at a time, nested ones inside the one that
// runs them, and tells observers around each. A run-time error a handler
// raises halts the window and ends the program; once one has, nothing more
// runs.
class HandlerDispatch {
public:
    using Observer = std::function<void(const HandlerRun&)>;

    // halt stops whatever would run handlers later, so that nothing changes
    // behind the run-time error's message.
    HandlerDispatch(Observer starting, Observer finished, std::function<void()> halt);

    void run(const std::function<void()>& handler, HandlerRun::Source source,
             ControlRef clicked = {});

private:
    Observer starting_;
    Observer finished_;
    std::function<void()> halt_;
    bool halted_ = false;
};

} // namespace platform
