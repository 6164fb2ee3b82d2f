// Load, judging what was typed, a whole game to the last cell, New and Exit.
#include "GameFixture.h"
#include "game/GameCommands.h"

#include <QTest>

using namespace game::controls;

class CommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowAfterLoad();
    void judging_data();
    void judging();
    void wholeGameToTheLastCell();
    void newGameAfterTheEnd();
    void exitClosesTheWindow();
};

void CommandTest::windowAfterLoad() {
    GameFixture game;
    auto& forms = game.forms();
    QCOMPARE(game.position(), game::Cell(1));
    for (std::int16_t n = 1; n <= 70; ++n) {
        QCOMPARE(forms.caption(cell(n)), QString::number(n));
    }
    QCOMPARE(forms.caption(cell(0)), QString("0"));
    QVERIFY(!forms.isVisible(cell(0)));
    // Near but not on cell 1's anchor point (7980, 5600).
    QCOMPARE(game.token(), GameFixture::kTokenAtStart);
    QCOMPARE(forms.caption(kQuestionsAsked), QString("0"));
    QCOMPARE(forms.caption(kCorrectAnswers), QString("0"));
    QCOMPARE(forms.caption(kPercentage), QString("0%"));
    QCOMPARE(forms.text(kNameBox), QString("اكتب اسمك"));
    QCOMPARE(forms.text(kAnswerBox), QString());
    QVERIFY(forms.isEnabled(kOkButton));
    QVERIFY(!forms.isVisible(kStartButton));
    QVERIFY(!forms.isVisible(kPrintButton));
    QVERIFY(!forms.isVisible(kNewButton));
    QVERIFY(!forms.isVisible(kHelpText));
    QCOMPARE(game.window().form().focusWidget(), game.window().form().widget(kAnswerBox));
}

void CommandTest::judging_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<bool>("correct");
    QTest::newRow("5") << "5" << true << true;
    QTest::newRow("space 5") << " 5" << true << true;
    QTest::newRow("5 space") << "5 " << true << true;
    QTest::newRow("05") << "05" << true << false;
    QTest::newRow("one space") << " " << true << false;
    QTest::newRow("two spaces") << "  " << true << false;
    QTest::newRow("empty") << "" << false << false;
}

void CommandTest::judging() {
    QFETCH(QString, typed);
    QFETCH(bool, counted);
    QFETCH(bool, correct);
    GameFixture game; // the first question's answer is "5"
    game.placeOn(10);
    game.answer(typed);
    const game::Cell expected = !counted ? 10 : correct ? 11 : 9;
    QCOMPARE(game.position(), expected);
    QCOMPARE(game.caption(kQuestionsAsked), QString(counted ? "1" : "0"));
    QCOMPARE(game.caption(kCorrectAnswers), QString(correct ? "1" : "0"));
    QCOMPARE(game.forms().text(kAnswerBox), QString(counted ? "" : typed));
}

void CommandTest::wholeGameToTheLastCell() {
    GameFixture game;
    // Climbs 6, 18 and 46 and steps over 15, 40 and 67 on the way up.
    const QList<game::Cell> route{2,  3,  4,  5,  14, 16, 17, 37, 38, 39, 41,
                                  42, 43, 44, 45, 64, 65, 66, 68, 69, 70};
    game.answerWrongly(); // on cell 1: counted, nothing moves
    for (game::Cell cell : route) {
        QVERIFY(game.forms().isEnabled(kOkButton));
        game.answerCorrectly();
        QCOMPARE(game.position(), cell);
    }
    QCOMPARE(game.token(), GameFixture::anchorOf(70));
    // The winning answer built a fresh question and was counted after the
    // game ended.
    QCOMPARE(game.caption(kQuestionsAsked), QString("22"));
    QCOMPARE(game.caption(kCorrectAnswers), QString("21"));
    QCOMPARE(game.caption(kPercentage), QString("95 % "));
    QVERIFY(!game.forms().isEnabled(kOkButton));
    QVERIFY(game.forms().isVisible(kPrintButton));
    QVERIFY(game.forms().isVisible(kNewButton));
    QCOMPARE(game.forms().text(kAnswerBox), QString());
}

void CommandTest::newGameAfterTheEnd() {
    GameFixture game;
    game.placeOn(69);
    game.answerCorrectly();
    game.forms().setText(kNameBox, "سارة");
    game.forms().setVisible(kHelpText, true);
    const QString question = game.expected();
    const auto picture = game.forms().picture(countingPicture(0));
    // A click gives the button the focus.
    game.forms().setFocus(kNewButton);

    game.forms().click(kNewButton);

    QVERIFY(game.forms().isEnabled(kOkButton));
    QVERIFY(!game.forms().isVisible(kPrintButton));
    QVERIFY(!game.forms().isVisible(kNewButton));
    QCOMPARE(game.position(), game::Cell(1));
    QCOMPARE(game.token(), QPointF(7980, 5600));
    QCOMPARE(game.caption(kQuestionsAsked), QString("0"));
    QCOMPARE(game.caption(kCorrectAnswers), QString("0"));
    QCOMPARE(game.caption(kPercentage), QString(" 0 % "));
    QCOMPARE(game.forms().text(kNameBox), QString("اكتب اسمك "));
    QCOMPARE(game.forms().text(kNameBox).size(), 10);
    // New leaves the question and the help text alone.
    QCOMPARE(game.expected(), question);
    QVERIFY(game.forms().picture(countingPicture(0)) == picture);
    QVERIFY(game.forms().isVisible(kHelpText));
    // The focus is where the window opens with it, so Enter answers.
    QCOMPARE(game.window().form().focusWidget(), game.window().form().widget(kAnswerBox));
    // The next answer writes the percentage without the leading space.
    game.answerCorrectly();
    QCOMPARE(game.caption(kPercentage), QString("100 % "));
}

void CommandTest::exitClosesTheWindow() {
    GameFixture game;
    game.placeOn(33);
    QVERIFY(game.window().form().isVisible());
    game.forms().click(kExitButton);
    QVERIFY(!game.window().form().isVisible());
}

QTEST_MAIN(CommandTest)
#include "tst_commands.moc"
