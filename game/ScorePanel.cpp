/*
 * Keeps the scores only as caption text: each count is parsed, raised by one and written back, and
 * the percentage is recomputed from both counts.
 */
#include "ScorePanel.h"

#include "Controls.h"
#include "platform/Conversions.h"
#include "platform/Forms.h"

namespace game::ScorePanel {

using namespace platform;

namespace {

constexpr double kPercent = 100;
constexpr const char* kPercentSuffix = " % ";
constexpr const char* kZeroCount = "0";
constexpr const char* kResetPercentage = " 0 % ";

void addOne(Forms& forms, ControlRef count) {
    forms.setCaption(count, numberToText(textToDouble(forms.caption(count)) + 1));
}

} // namespace

void countCorrectAnswer(Forms& forms) {
    addOne(forms, controls::kCorrectAnswers);
}

void countQuestion(Forms& forms) {
    // The count is raised first, so asked is at least one when it divides; countCorrectAnswer must
    // run before this for the answer to count.
    addOne(forms, controls::kQuestionsAsked);
    const double asked = textToDouble(forms.caption(controls::kQuestionsAsked));
    const double correct = textToDouble(forms.caption(controls::kCorrectAnswers));
    // Example: 2 correct of 3 asked gives 200 / 3.
    const std::int32_t percent = toLong(divide(correct * kPercent, asked));
    forms.setCaption(controls::kPercentage,
                     numberToText(percent) + QString::fromUtf8(kPercentSuffix));
}

void reset(Forms& forms) {
    forms.setCaption(controls::kQuestionsAsked, QString::fromUtf8(kZeroCount));
    forms.setCaption(controls::kCorrectAnswers, QString::fromUtf8(kZeroCount));
    forms.setCaption(controls::kPercentage, QString::fromUtf8(kResetPercentage));
}

} // namespace game::ScorePanel
