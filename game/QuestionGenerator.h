#pragma once

#include "Controls.h"

#include <cstdint>

namespace platform {
class Forms;
}

// Questions are chosen without a random-number generator: two hidden
// counters driven by the timers cycle for the whole life of the window, and
// a new question takes whatever they hold at the moment it is built.
namespace game::QuestionGenerator {

// Counter cycle lengths: the question counter runs 0..236, the picture
// counter 0..21 (one step per library picture).
inline constexpr std::int32_t kQuestionCounterCycle = 237;
inline constexpr std::int32_t kPictureCounterCycle = controls::kLibraryPictures;
inline constexpr std::int32_t kMaxCount = 10;

void tickQuestionCounter(platform::Forms& forms);
void tickPictureCounter(platform::Forms& forms);

// The Start button's Click: builds and shows the next question, clears the
// answer box and gives it the focus.
void startAction(platform::Forms& forms);

} // namespace game::QuestionGenerator
