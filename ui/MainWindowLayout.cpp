/*
 * Gathers the main window's one layout from the per-area control tables, the stacking and tab
 * orders, the accessible names and the asset pictures. It is built on the first call and the same
 * object is returned afterwards.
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

constexpr std::array<std::span<const ControlSpec>, 10> kGroups{
    layout::kBoard,     layout::kTrack,      layout::kCountingPictures, layout::kQuestionArea,
    layout::kNumberPad, layout::kScorePanel, layout::kThumbnails,       layout::kLowerPart,
    layout::kLibrary,   layout::kNeverShown,
};

constexpr std::size_t countControls() {
    std::size_t count = 0;
    for (const auto& group : kGroups) {
        count += group.size();
    }
    return count;
}
// The sum over all ten groups is checked at compile time, so adding or dropping a control in any
// table stops the build until this count is changed too.
static_assert(countControls() == 153, "the main window has 153 controls");

// Copies each asset file's path and size into the form's picture table at compile time, in the
// asset list's order.
constexpr auto kKnownPictures = [] {
    std::array<platform::KnownPicture, arqam::assets::kPictureFiles.size()> known{};
    for (std::size_t i = 0; i < known.size(); ++i) {
        const auto& file = arqam::assets::kPictureFiles[i];
        known[i] = {file.path, file.width, file.height};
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
