#pragma once

#include "PlayStory.h"

#include <QString>

namespace platform {
class FormWindow;
}

namespace ui {

// What a screen reader says after each answer, in Arabic, for the parent
// beside the child: right or wrong, the cell the token stands on and how it
// got there when a ladder or a snake took it, and the score. The last cell
// ends the game instead, naming the buttons that come next.
struct AnsweredScore {
    QString correct; // the captions of the score's figures
    QString asked;
};
struct NextButtons {
    QString print; // their captions
    QString newGame;
};
QString answerSentence(const AnswerStory& answer, const AnsweredScore& score,
                       const NextButtons& next);

// Has the window's reader announce every answer the story tells.
void announceAnswers(platform::FormWindow& form, const PlayStory& story);

} // namespace ui
