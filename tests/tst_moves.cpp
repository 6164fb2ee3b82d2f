// Every row of the move table: where one judged answer leaves the position
// and the token, what it counts and whether it builds the next question.
#include "GameFixture.h"

#include <QTest>

using namespace game::controls;

Q_DECLARE_METATYPE(game::Cell)

namespace {

// A fresh question shares its picture with the library; the layout's first
// question holds copies of its own.
bool questionWasBuilt(platform::Forms& forms) {
    const auto shown = forms.picture(countingPicture(0));
    for (std::int16_t i = 0; i < 22; ++i) {
        if (forms.picture(libraryPicture(i)) == shown) {
            return true;
        }
    }
    return false;
}

} // namespace

class MoveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oneAnswer_data();
    void oneAnswer();
    void wrongAnswerOnCellOneMovesNothingButCounts();
    void slideEndIsLeftByTheNextAnchorMove();
};

void MoveTest::oneAnswer_data() {
    QTest::addColumn<bool>("correct");
    QTest::addColumn<game::Cell>("before");
    QTest::addColumn<game::Cell>("after");
    QTest::addColumn<QPointF>("tokenEnd");

    const auto anchor = &GameFixture::anchorOf;
    // A correct answer onto a ladder foot climbs to its top.
    QTest::newRow("correct 5 climbs 6 to 14")
        << true << game::Cell(5) << game::Cell(14) << anchor(14);
    QTest::newRow("correct 11 climbs 12 to 33")
        << true << game::Cell(11) << game::Cell(33) << anchor(33);
    QTest::newRow("correct 17 climbs 18 to 37")
        << true << game::Cell(17) << game::Cell(37) << anchor(37);
    QTest::newRow("correct 26 climbs 27 to 53")
        << true << game::Cell(26) << game::Cell(53) << anchor(53);
    QTest::newRow("correct 45 climbs 46 to 64")
        << true << game::Cell(45) << game::Cell(64) << anchor(64);
    // A correct answer onto a snake's head steps over it.
    QTest::newRow("correct 14 skips 15") << true << game::Cell(14) << game::Cell(16) << anchor(16);
    QTest::newRow("correct 39 skips 40") << true << game::Cell(39) << game::Cell(41) << anchor(41);
    QTest::newRow("correct 51 skips 52") << true << game::Cell(51) << game::Cell(53) << anchor(53);
    QTest::newRow("correct 61 skips 62") << true << game::Cell(61) << game::Cell(63) << anchor(63);
    QTest::newRow("correct 66 skips 67") << true << game::Cell(66) << game::Cell(68) << anchor(68);
    // Ordinary steps forward, also onto a ladder top and off special cells.
    QTest::newRow("correct 1") << true << game::Cell(1) << game::Cell(2) << anchor(2);
    QTest::newRow("correct 13 onto a ladder top")
        << true << game::Cell(13) << game::Cell(14) << anchor(14);
    QTest::newRow("correct 6 off a foot") << true << game::Cell(6) << game::Cell(7) << anchor(7);
    QTest::newRow("correct 15 off a head")
        << true << game::Cell(15) << game::Cell(16) << anchor(16);
    QTest::newRow("correct 20 up a row") << true << game::Cell(20) << game::Cell(21) << anchor(21);
    QTest::newRow("correct 69 wins") << true << game::Cell(69) << game::Cell(70) << anchor(70);
    QTest::newRow("correct 70 stays") << true << game::Cell(70) << game::Cell(70) << anchor(70);
    // A wrong answer before a ladder foot jumps past it.
    QTest::newRow("wrong 5 jumps to 7") << false << game::Cell(5) << game::Cell(7) << anchor(7);
    QTest::newRow("wrong 11 jumps to 13")
        << false << game::Cell(11) << game::Cell(13) << anchor(13);
    QTest::newRow("wrong 17 jumps to 19")
        << false << game::Cell(17) << game::Cell(19) << anchor(19);
    QTest::newRow("wrong 26 jumps to 28")
        << false << game::Cell(26) << game::Cell(28) << anchor(28);
    QTest::newRow("wrong 45 jumps to 47")
        << false << game::Cell(45) << game::Cell(47) << anchor(47);
    // A wrong answer before a snake's head slides down, ending above the tail.
    QTest::newRow("wrong 14 slides to 4")
        << false << game::Cell(14) << game::Cell(4) << QPointF(5460, 5390);
    QTest::newRow("wrong 39 slides to 19")
        << false << game::Cell(39) << game::Cell(19) << QPointF(7140, 4640);
    QTest::newRow("wrong 51 slides to 30")
        << false << game::Cell(51) << game::Cell(30) << QPointF(420, 3740);
    QTest::newRow("wrong 61 slides to 38")
        << false << game::Cell(61) << game::Cell(38) << QPointF(6300, 2900);
    QTest::newRow("wrong 66 slides to 26")
        << false << game::Cell(66) << game::Cell(26) << QPointF(3780, 3860);
    // Ordinary steps back: onto a foot without climbing, from a head without sliding.
    QTest::newRow("wrong 2") << false << game::Cell(2) << game::Cell(1) << anchor(1);
    QTest::newRow("wrong 7 onto a foot") << false << game::Cell(7) << game::Cell(6) << anchor(6);
    QTest::newRow("wrong 15 on a head") << false << game::Cell(15) << game::Cell(14) << anchor(14);
    QTest::newRow("wrong 16") << false << game::Cell(16) << game::Cell(15) << anchor(15);
    QTest::newRow("wrong 70") << false << game::Cell(70) << game::Cell(69) << anchor(69);
}

void MoveTest::oneAnswer() {
    QFETCH(bool, correct);
    QFETCH(game::Cell, before);
    QFETCH(game::Cell, after);
    QFETCH(QPointF, tokenEnd);

    GameFixture game;
    game.placeOn(before);
    const QString question = game.expected();
    correct ? game.answerCorrectly() : game.answerWrongly();

    QCOMPARE(game.position(), after);
    QCOMPARE(game.token(), tokenEnd);
    const bool counted = correct && before < 70;
    QCOMPARE(game.caption(kQuestionsAsked), QString("1"));
    QCOMPARE(game.caption(kCorrectAnswers), QString(counted ? "1" : "0"));
    QCOMPARE(game.caption(kPercentage), QString(counted ? "100 % " : "0 % "));
    // A correct answer on the last cell is not acted on, so it stays typed.
    QCOMPARE(game.forms().text(kAnswerBox).isEmpty(), !(correct && before == 70));
    // Only a counted correct answer brings the next question.
    QCOMPARE(questionWasBuilt(game.forms()), counted);
    if (!counted) {
        QCOMPARE(game.expected(), question);
    }
    const bool finished = after == 70;
    QCOMPARE(game.forms().isVisible(kPrintButton), finished);
    QCOMPARE(game.forms().isVisible(kNewButton), finished);
    QCOMPARE(game.forms().isEnabled(kOkButton), !finished);
}

void MoveTest::wrongAnswerOnCellOneMovesNothingButCounts() {
    GameFixture game; // the token still stands at its start-up place
    QCOMPARE(game.token(), GameFixture::kTokenAtStart);
    game.answerWrongly();
    QCOMPARE(game.position(), game::Cell(1));
    QCOMPARE(game.token(), GameFixture::kTokenAtStart);
    QCOMPARE(game.caption(kQuestionsAsked), QString("1"));
    QCOMPARE(game.caption(kPercentage), QString("0 % "));
}

void MoveTest::slideEndIsLeftByTheNextAnchorMove() {
    GameFixture game;
    game.placeOn(39);
    game.answerWrongly();
    QCOMPARE(game.token(), QPointF(7140, 4640)); // 120 above the anchor of 19
    game.answerCorrectly();
    QCOMPARE(game.position(), game::Cell(20));
    QCOMPARE(game.token(), GameFixture::anchorOf(20));
}

QTEST_MAIN(MoveTest)
#include "tst_moves.moc"
