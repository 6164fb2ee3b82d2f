// The score panel's texts: counts, rounded percentages and the three zeros.
#include "GameFixture.h"
#include "game/ScorePanel.h"

#include <QTest>

using namespace game::controls;

class ScoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void percentage_data();
    void percentage();
    void threeZeroTexts();
    void emptyBoxChangesNothing();
};

void ScoreTest::percentage_data() {
    QTest::addColumn<QString>("answers"); // c = correct, w = wrong, in order
    QTest::addColumn<QString>("text");
    // Each row's text is the share of 'c' in the string as a whole percentage, then a space, '%'
    // and a trailing space; "w" is 0 of 1, so "0 % ".
    QTest::newRow("one wrong") << "w"
                               << "0 % ";
    QTest::newRow("one right") << "c"
                               << "100 % ";
    // Two of three is 66.67, which rounds to 67; one of three, 33.33, rounds to 33.
    QTest::newRow("two of three") << "cwc"
                                  << "67 % ";
    QTest::newRow("one of three") << "wcw"
                                  << "33 % ";
    // Exact halves go to the even neighbour.
    QTest::newRow("1/8 is 12.5") << "cwwwwwww"
                                 << "12 % ";
    QTest::newRow("3/8 is 37.5") << "cccwwwww"
                                 << "38 % ";
    // Five of eight are correct here, the last answer among them, giving 62.5; of 62 and 63 the
    // even 62 is taken.
    QTest::newRow("5/8 is 62.5") << "ccccwwwc"
                                 << "62 % ";
    QTest::newRow("7/8 is 87.5") << "cccccccw"
                                 << "88 % ";
}

void ScoreTest::percentage() {
    QFETCH(QString, answers);
    QFETCH(QString, text);
    GameFixture game;
    game.placeOn(20); // clear of the special cells for eight answers either way
    for (QChar a : answers) {
        a == 'c' ? game.answerCorrectly() : game.answerWrongly();
    }
    // Both counts follow every answer in the string, in whatever order the correct and wrong ones
    // come.
    QCOMPARE(game.caption(kQuestionsAsked), QString::number(answers.size()));
    QCOMPARE(game.caption(kCorrectAnswers), QString::number(answers.count('c')));
    QCOMPARE(game.caption(kPercentage), text);
}

// Zero has three spellings: the window's own "0%" before anything, " 0 % " with a leading space
// once the panel is reset, and "0 % " after one wrong answer.
void ScoreTest::threeZeroTexts() {
    GameFixture game;
    QCOMPARE(game.caption(kPercentage), QString("0%")); // the window's own
    game::ScorePanel::reset(game.forms());
    QCOMPARE(game.caption(kQuestionsAsked), QString("0"));
    QCOMPARE(game.caption(kCorrectAnswers), QString("0"));
    QCOMPARE(game.caption(kPercentage), QString(" 0 % "));
    game.answerWrongly();
    QCOMPARE(game.caption(kPercentage), QString("0 % "));
}

void ScoreTest::emptyBoxChangesNothing() {
    GameFixture game;
    game.placeOn(20);
    const QPointF token = game.token();
    // An empty answer is not judged: the cell, the token, both counts, the untouched "0%" and the
    // expected answer all stay as they were.
    game.answer(QString());
    QCOMPARE(game.position(), game::Cell(20));
    QCOMPARE(game.token(), token);
    QCOMPARE(game.caption(kQuestionsAsked), QString("0"));
    QCOMPARE(game.caption(kPercentage), QString("0%"));
    QCOMPARE(game.expected(), QString("5"));
}

QTEST_MAIN(ScoreTest)
#include "tst_score.moc"
