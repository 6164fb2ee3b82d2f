/*
 * Builds the Arabic sentence a screen reader says after each answer and ties it to the story's
 * answered signal. The score figures and the next buttons' names are read from the window's
 * captions when the answer comes, so the sentence quotes what is on screen at that moment.
 */
#include "PlayAnnouncements.h"

#include "game/Controls.h"
#include "platform/FormWindow.h"

namespace ui {

namespace {

using Move = AnswerStory::Move;

const QString kRight = QStringLiteral("إجابة صحيحة.");
const QString kWrong = QStringLiteral("إجابة خاطئة.");
const QString kCell = QStringLiteral("الخانة %1");
const QString kReachedEnd = QStringLiteral("وصلت إلى الخانة %1، انتهت اللعبة.");
const QString kScore = QStringLiteral("النتيجة %1 من %2.");
const QString kNext = QStringLiteral("اضغط %1 أو %2.");

// How the token got to its cell, when more than a step took it there.
QString wayThere(Move move) {
    switch (move) {
    case Move::Climb:
        return QStringLiteral("صعدت السلم");
    case Move::Slide:
        return QStringLiteral("نزلت مع الثعبان");
    case Move::HopSnakeHead:
        return QStringLiteral("تجاوزت رأس الثعبان");
    case Move::HopLadderFoot:
        return QStringLiteral("تجاوزت السلم");
    // A plain step, or no move, adds no phrase, so the sentence names only the cell.
    case Move::None:
    case Move::Step:
        break;
    }
    return {};
}

} // namespace

QString answerSentence(const AnswerStory& answer, const AnsweredScore& score,
                       const NextButtons& next) {
    const QString verdict = answer.correct ? kRight : kWrong;
    const QString scoreNow = kScore.arg(score.correct, score.asked);
    // At the last cell the way there is left out, and the sentence names the Print and New buttons
    // instead.
    if (answer.reachedEnd) {
        return verdict + u' ' + kReachedEnd.arg(answer.to) + u' ' + scoreNow + u' ' +
               kNext.arg(next.print, next.newGame);
    }
    // For example, a right answer that climbs to cell 40 with 3 right of 5 asked gives "إجابة
    // صحيحة. الخانة 40، صعدت السلم. النتيجة 3 من 5."
    QString cell = kCell.arg(answer.to);
    const QString way = wayThere(answer.move);
    if (!way.isEmpty()) {
        cell += QStringLiteral("، ") + way;
    }
    return verdict + u' ' + cell + u'.' + u' ' + scoreNow;
}

void announceAnswers(platform::FormWindow& form, const PlayStory& story) {
    namespace controls = game::controls;
    QObject::connect(&story, &PlayStory::answered, &form, [&form](const AnswerStory& answer) {
        // When nothing is listening, no sentence is built or announced.
        if (!platform::AccessibleControls::heard()) {
            return;
        }
        form.accessibility().announce(answerSentence(
            answer,
            {form.caption(controls::kCorrectAnswers), form.caption(controls::kQuestionsAsked)},
            {form.caption(controls::kPrintButton), form.caption(controls::kNewButton)}));
    });
}

} // namespace ui
