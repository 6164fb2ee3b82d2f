#pragma once

#include "ControlSpec.h"

#include <QList>
#include <QPointF>

#include <vector>

namespace platform {

// One handler the window ran: what started it, and the places it gave the
// picture boxes it moved. Observers use it to show or tell what happened;
// nothing of the game's state is kept here.
struct HandlerRun {
    enum class Source { Load, Click, Timer, KeyPress, PrintDone };

    // The places one picture box was given, in twips: where it stood before
    // the handler first moved it, then each place it was put on. A Top
    // written right after a Left completes one move, so the two make one
    // place; a Left written alone makes a place of its own.
    struct Trail {
        ControlRef control;
        QList<QPointF> places;
    };

    Source source = Source::Timer;
    ControlRef clicked{}; // the control clicked, for Source::Click
    std::vector<Trail> trails{};

    // The trail of a box, or nullptr when the handler did not move it.
    const Trail* trailOf(ControlRef control) const {
        for (const Trail& trail : trails) {
            if (trail.control.name == control.name && trail.control.index == control.index) {
                return &trail;
            }
        }
        return nullptr;
    }
};

} // namespace platform
