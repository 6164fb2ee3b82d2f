#pragma once

#include "LayoutTable.h"
#include "game/Controls.h"
#include "game/TrackTables.h"
#include "platform/ControlSpec.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

// Which control lies above which, and the order in which the windowed
// controls take the focus.
namespace ui::layout {

using platform::ControlRef;
using platform::kNoIndex;

namespace controls = game::controls;

// A run of controls in stacking order: a single control or array element,
// or the elements of an array from one index to another, either way.
struct StackRun {
    std::string_view name;
    std::int16_t from = kNoIndex;
    std::int16_t to = kNoIndex;

    constexpr StackRun(ControlRef control)
        : name(control.name)
        , from(control.index)
        , to(control.index) {}
    constexpr StackRun(controls::ControlArray array, std::int16_t from, std::int16_t to)
        : name(array.name)
        , from(from)
        , to(to) {}
};

// The last element of an array of count controls.
constexpr std::int16_t last(std::int16_t count) {
    return static_cast<std::int16_t>(count - 1);
}

// Windowless controls from top to bottom.
// clang-format off
inline constexpr std::array<StackRun, 27> kWindowlessRunsTopToBottom{{
    {controls::kPictureFrame},
    {controls::kAnswerPrompt},
    {controls::libraryPicture, last(controls::kLibraryPictures), 0},
    {controls::backgroundThumbnail, last(kThumbnailCount), 0},
    {controls::numberPadKey, last(controls::kNumberPadKeys), 0},
    {controls::countingPicture, last(controls::kCountingPictures), 0},
    {controls::kHelpText},
    {controls::kVersionCredit},
    {controls::kLicenceCredit},
    {controls::scoreFigure, controls::kPercentage.index, controls::kQuestionsAsked.index},
    {controls::kPercentageCaption},
    {controls::kQuestionsAskedCaption},
    {controls::kCorrectAnswersCaption},
    {controls::kTitle},
    {controls::kNameCaption},
    {controls::cell(0)},
    {controls::kToken},
    {controls::kPictureCounter},
    {controls::kQuestionCounter},
    {controls::kAnswerLabel},
    {controls::cell, game::kLastCell, 61},
    {controls::cell, 51, 60},
    {controls::cell, 50, game::kFirstCell},
    {controls::kBoardDrawing},
    {controls::kScoreFrame},
    {controls::kNumberPadFrame},
    {controls::kBoardFrame},
}};
// clang-format on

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
inline constexpr std::size_t kWindowlessControls = countRuns();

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
    controls::kHowToPlayButton,
    controls::kExitButton,
    controls::kNewButton,
    controls::kNameBox,
    controls::kPrintButton,
    controls::kOkButton,
    controls::kStartButton,
    controls::kAnswerBox,
}};

// Hidden and disabled controls are passed over; labels never take focus.
inline constexpr std::array<ControlRef, 8> kTabOrder{{
    controls::kAnswerBox,
    controls::kStartButton,
    controls::kOkButton,
    controls::kPrintButton,
    controls::kNameBox,
    controls::kNewButton,
    controls::kExitButton,
    controls::kHowToPlayButton,
}};

} // namespace ui::layout
