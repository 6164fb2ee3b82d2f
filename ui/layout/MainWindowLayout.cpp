/*
 * Gathers the main window's layout tables into one platform::Layout, which is built once on the
 * first call and returned by reference from a function-local static. Compile-time checks tie the
 * control groups to the stacking and tab orders. A control that is added to a group but is missing
 * from either order stops the build.
 */
#include "MainWindowLayout.h"

#include "AccessibleNames.h"
#include "Assets.h"
#include "LayoutTable.h"
#include "StackingOrder.h"

#include <array>
#include <span>

namespace ui {

namespace {

using platform::ControlSpec;

// Every control group in one array. countControls walks it, and the runtime receives the same
// array as the layout's controls.
constexpr std::array<std::span<const ControlSpec>, 10> kGroups{
    layout::kBoard,     layout::kTrack,      layout::kCountingPictures, layout::kQuestionArea,
    layout::kNumberPad, layout::kScorePanel, layout::kThumbnails,       layout::kLowerPart,
    layout::kLibrary,   layout::kNeverShown,
};

// Counts the controls in all groups whose kind passes the predicate. It is constexpr so the
// static_asserts below can run it.
constexpr std::size_t countControls(bool (*counted)(platform::Kind)) {
    std::size_t count = 0;
    for (const auto& group : kGroups) {
        for (const ControlSpec& control : group) {
            count += counted(control.kind) ? 1 : 0;
        }
    }
    return count;
}
constexpr bool isTimer(platform::Kind kind) {
    return kind == platform::Kind::Timer;
}
constexpr bool isWindowless(platform::Kind kind) {
    return !isTimer(kind) && !platform::isWindowed(kind);
}
// Timers are neither windowless nor windowed here, so they are left out of both stacking counts.
static_assert(countControls(isWindowless) == layout::kWindowlessControls,
              "every windowless control stacks exactly once");
static_assert(countControls(platform::isWindowed) == layout::kWindowedTopToBottom.size(),
              "every windowed control stacks exactly once");
static_assert(countControls(platform::isWindowed) == layout::kTabOrder.size(),
              "every windowed control has its place in the tab order");

// Built at compile time: one entry per picture file, holding its path, its size and largeCopyOf
// that path.
constexpr auto kKnownPictures = [] {
    std::array<platform::KnownPicture, arqam::assets::kPictureFiles.size()> known{};
    for (std::size_t i = 0; i < known.size(); ++i) {
        const auto& file = arqam::assets::kPictureFiles[i];
        known[i] = {file.path, file.width, file.height, arqam::assets::largeCopyOf(file.path)};
    }
    return known;
}();

} // namespace

const platform::Layout& mainWindowLayout() {
    static const platform::Layout layout{
        .window = layout::kWindow,
        .controls = kGroups,
        .windowlessTopToBottom = layout::kWindowlessTopToBottom,
        .windowedTopToBottom = layout::kWindowedTopToBottom,
        .tabOrder = layout::kTabOrder,
        .accessible = layout::kAccessibleNames,
        .pictures = kKnownPictures,
    };
    return layout;
}

} // namespace ui
