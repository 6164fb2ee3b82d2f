/*
 * Runs one handler between the starting and finished observers and turns a RuntimeError into a
 * halt of the whole window.
 */
#include "HandlerDispatch.h"

#include "RuntimeError.h"

#include <utility>

namespace platform {

HandlerDispatch::HandlerDispatch(Observer starting, Observer finished, std::function<void()> halt)
    : starting_(std::move(starting))
    , finished_(std::move(finished))
    , halt_(std::move(halt)) {}

void HandlerDispatch::run(const std::function<void()>& handler, HandlerRun::Source source,
                          ControlRef clicked) {
    if (halted_) {
        return;
    }
    // A handler may open a message box, whose event loop runs others.
    const HandlerRun run{source, clicked};
    starting_(run);
    try {
        handler();
    } catch (const RuntimeError& error) {
        // halted_ is set before halt_ and reportAndEnd run, so any handler dispatched while the
        // error is reported returns at once.
        halted_ = true;
        halt_();
        reportAndEnd(error);
    }
    if (!halted_) {
        finished_(run);
    }
}

} // namespace platform
