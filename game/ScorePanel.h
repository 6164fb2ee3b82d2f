#pragma once

namespace platform {
class Forms;
}

// The score panel's three captions are the only store of the scores.
namespace game::ScorePanel {

void countCorrectAnswer(platform::Forms& forms);
// Counts one more question and writes the rounded percentage, e.g. "67 % ".
void countQuestion(platform::Forms& forms);
// "0", "0" and " 0 % ".
void reset(platform::Forms& forms);

} // namespace game::ScorePanel
