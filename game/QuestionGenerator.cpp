/*
 * Keeps two counters as label captions, stepped by the ticks, and builds a question from their
 * current values: how many pictures to show and which library picture they all show.
 */
#include "QuestionGenerator.h"

#include "Controls.h"
#include "platform/Conversions.h"
#include "platform/Forms.h"

namespace game::QuestionGenerator {

using namespace platform;

namespace {

// Example: caption 236 with cycle 237 becomes 237 mod 237, that is 0.
void tick(Forms& forms, ControlRef counter, std::int32_t cycle) {
    const double next = textToDouble(forms.caption(counter)) + 1;
    forms.setCaption(counter, numberToText(modLong(toLong(next), cycle)));
}

} // namespace

void tickQuestionCounter(Forms& forms) {
    tick(forms, controls::kQuestionCounter, kQuestionCounterCycle);
}

void tickPictureCounter(Forms& forms) {
    tick(forms, controls::kPictureCounter, kPictureCounterCycle);
}

void startAction(Forms& forms) {
    using namespace controls;
    for (std::int16_t k = 0; k < kCountingPictures; ++k) {
        forms.setVisible(countingPicture(k), false);
    }
    // The answer is 1 to 10: a counter of 57 gives 57 mod 10 plus 1, that is 8.
    const std::int32_t count = modLong(textToLong(forms.caption(kQuestionCounter)), kMaxCount) + 1;
    forms.setCaption(kAnswerLabel, numberToText(count));

    // How many pictures to show comes back from the answer label's text.
    const std::int16_t last = toInteger(textToDouble(forms.caption(kAnswerLabel)) - 1);
    const std::int16_t picture = textToInteger(forms.caption(kPictureCounter));
    // For an answer of 8, last is 7 and pictures 0 to 7 are shown.
    for (std::int16_t k = 0; k <= last; ++k) {
        forms.setVisible(countingPicture(k), true);
    }
    // Hidden pictures get the same image too, ready for a later question.
    const Picture shared = forms.picture(libraryPicture(picture));
    for (std::int16_t k = 0; k < kCountingPictures; ++k) {
        forms.setPicture(countingPicture(k), shared);
    }
    forms.setText(kAnswerBox, QString());
    forms.setFocus(kAnswerBox);
}

} // namespace game::QuestionGenerator
