#pragma once

#include "platform/ControlSpec.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

// Which control lies above which, and the order in which the windowed
// controls take the focus.
namespace ui::layout {

using platform::ControlRef;
using platform::kNoIndex;

// A run of controls in stacking order: a single control, or the elements
// of an array from one index to another, either way.
struct StackRun {
    const char* name;
    std::int16_t from = kNoIndex;
    std::int16_t to = kNoIndex;
};

// Windowless controls from top to bottom.
inline constexpr std::array<StackRun, 27> kWindowlessRunsTopToBottom{{
    {"Shape4"},         {"Label4"},         {"Image5", 21, 0}, {"Image4", 8, 0}, {"Label3", 9, 0},
    {"Image3", 9, 0},   {"Label14"},        {"Label13"},       {"Label12"},      {"Label11", 2, 0},
    {"Label10"},        {"Label9"},         {"Label8"},        {"Label7"},       {"Label6"},
    {"Label1", 0, 0},   {"Image1"},         {"Label5", 1, 1},  {"Label5", 0, 0}, {"Label2", 2, 2},
    {"Label1", 70, 61}, {"Label1", 51, 60}, {"Label1", 50, 1}, {"Image2"},       {"Shape3"},
    {"Shape1"},         {"Shape2"},
}};
inline constexpr std::size_t kWindowlessControls = 143;

constexpr std::size_t runLength(const StackRun& run) {
    return run.from == kNoIndex ? 1 : static_cast<std::size_t>(std::abs(run.to - run.from) + 1);
}
constexpr std::size_t countRuns() {
    std::size_t count = 0;
    for (const StackRun& run : kWindowlessRunsTopToBottom) {
        count += runLength(run);
    }
    return count;
}
static_assert(countRuns() == kWindowlessControls, "every windowless control stacks exactly once");

constexpr std::array<ControlRef, kWindowlessControls> expandRuns() {
    std::array<ControlRef, kWindowlessControls> refs{};
    std::size_t next = 0;
    for (const StackRun& run : kWindowlessRunsTopToBottom) {
        if (run.from == kNoIndex) {
            refs[next++] = {run.name};
            continue;
        }
        const int step = run.from <= run.to ? 1 : -1;
        for (int i = run.from;; i += step) {
            refs[next++] = {run.name, static_cast<std::int16_t>(i)};
            if (i == run.to) {
                break;
            }
        }
    }
    return refs;
}
inline constexpr auto kWindowlessTopToBottom = expandRuns();

// Windowed controls lie above all windowless ones; from top to bottom:
inline constexpr std::array<ControlRef, 8> kWindowedTopToBottom{{
    {"Command6"},
    {"Command5"},
    {"Command4"},
    {"Text2"},
    {"Command3"},
    {"Command2"},
    {"Command1"},
    {"Text1"},
}};

// Hidden and disabled controls are passed over; labels never take focus.
inline constexpr std::array<ControlRef, 8> kTabOrder{{
    {"Text1"},
    {"Command1"},
    {"Command2"},
    {"Command3"},
    {"Text2"},
    {"Command4"},
    {"Command5"},
    {"Command6"},
}};

} // namespace ui::layout
