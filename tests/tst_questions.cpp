// The counters and the Start action that builds a question from them.
#include "GameFixture.h"
#include "game/QuestionGenerator.h"

#include <QApplication>
#include <QTest>

using namespace game::controls;
namespace questions = game::QuestionGenerator;

class QuestionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void counterTicks_data();
    void counterTicks();
    void startAction_data();
    void startAction();
    void fewerPicturesAfterMore();
    void firstQuestionComesFromTheWindow();
    void timersDriveTheCounters();
};

// The question counter runs up to 236 and the picture counter up to 21, and each goes back to 0 on
// the tick after that, e.g. 236 becomes 0 and 21 becomes 0.
void QuestionTest::counterTicks_data() {
    QTest::addColumn<bool>("questionCounter");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("question 0") << true << "0"
                                << "1";
    QTest::newRow("question 235") << true << "235"
                                  << "236";
    QTest::newRow("question wraps at 236") << true << "236"
                                           << "0";
    QTest::newRow("picture 20") << false << "20"
                                << "21";
    QTest::newRow("picture wraps at 21") << false << "21"
                                         << "0";
}

void QuestionTest::counterTicks() {
    QFETCH(bool, questionCounter);
    QFETCH(QString, before);
    QFETCH(QString, after);
    GameFixture game;
    // One test serves both counters: the flag picks both the control that is read and the tick
    // function that is called.
    const auto counter = questionCounter ? kQuestionCounter : kPictureCounter;
    game.forms().setCaption(counter, before);
    questionCounter ? questions::tickQuestionCounter(game.forms())
                    : questions::tickPictureCounter(game.forms());
    QCOMPARE(game.caption(counter), after);
}

// Every row fits a count of the question counter's last digit plus one: 9 gives 10, 229 gives 10,
// 10 gives 1, 0 gives 1 and 236 gives 6 + 1 = 7. The picture counter's value names the library
// picture that is used.
void QuestionTest::startAction_data() {
    QTest::addColumn<QString>("questionCounter");
    QTest::addColumn<QString>("pictureCounter");
    QTest::addColumn<int>("count");
    QTest::newRow("9 gives ten") << "9"
                                 << "0" << 10;
    QTest::newRow("229 gives ten") << "229"
                                   << "21" << 10;
    QTest::newRow("10 gives one") << "10"
                                  << "3" << 1;
    QTest::newRow("236 gives seven") << "236"
                                     << "7" << 7;
    QTest::newRow("0 gives one") << "0"
                                 << "12" << 1;
}

void QuestionTest::startAction() {
    QFETCH(QString, questionCounter);
    QFETCH(QString, pictureCounter);
    QFETCH(int, count);
    GameFixture game;
    auto& forms = game.forms();
    forms.setCaption(kQuestionCounter, questionCounter);
    forms.setCaption(kPictureCounter, pictureCounter);
    // A leftover answer and focus on the name box let the checks below prove that Start empties
    // the answer box and moves focus to it.
    forms.setText(kAnswerBox, "42");
    forms.setFocus(kNameBox);
    forms.click(kStartButton); // hidden, clicked from code

    QCOMPARE(game.expected(), QString::number(count));
    // The library picture is looked up from the picture counter's text, e.g. "21" gives
    // libraryPicture(21), and the checks compare pointers, so each counting picture must hold that
    // same object.
    const auto library = forms.picture(libraryPicture(pictureCounter.toShort()));
    for (std::int16_t k = 0; k < kCountingPictures; ++k) {
        QCOMPARE(forms.isVisible(countingPicture(k)), k < count);
        // All ten share the library's very picture, hidden ones included.
        QVERIFY(forms.picture(countingPicture(k)) == library);
    }
    QCOMPARE(forms.text(kAnswerBox), QString());
    QCOMPARE(game.window().form().focusWidget(), game.window().form().widget(kAnswerBox));
    // Counters are read, never changed, by a build.
    QCOMPARE(game.caption(kQuestionCounter), questionCounter);
}

// Going from ten pictures to one shows that a build also hides the pictures left over from the
// previous question, not just that it shows the first ones.
void QuestionTest::fewerPicturesAfterMore() {
    GameFixture game;
    auto& forms = game.forms();
    forms.setCaption(kQuestionCounter, "9");
    forms.click(kStartButton);
    forms.setCaption(kQuestionCounter, "10");
    forms.click(kStartButton);
    for (std::int16_t k = 0; k < kCountingPictures; ++k) {
        QCOMPARE(forms.isVisible(countingPicture(k)), k == 0);
    }
}

// The first question comes from the window's own starting state, five pictures of library picture
// 1, before any Start; here images are compared instead of pointers.
void QuestionTest::firstQuestionComesFromTheWindow() {
    GameFixture game;
    auto& forms = game.forms();
    QCOMPARE(game.expected(), QString("5"));
    for (std::int16_t k = 0; k < kCountingPictures; ++k) {
        QCOMPARE(forms.isVisible(countingPicture(k)), k < 5);
        QCOMPARE(forms.picture(countingPicture(k))->image(),
                 forms.picture(libraryPicture(1))->image());
    }
    // A wrong answer keeps the question.
    forms.setCaption(kQuestionCounter, "3");
    game.answerWrongly();
    QCOMPARE(game.expected(), QString("5"));
    QCOMPARE(game.caption(kQuestionCounter), QString("3"));
}

void QuestionTest::timersDriveTheCounters() {
    GameFixture game;
    // The question counter ticks every 100 ms, the picture counter every
    // 200 ms: by six question ticks the picture counter has moved, and by
    // about half as much. Generous waits: a busy machine delays timers.
    QTRY_VERIFY_WITH_TIMEOUT(game.caption(kQuestionCounter).toInt() >= 6, 20000);
    // The picture counter ticks at half the rate, so after at least six question ticks it must
    // have moved at least once but must still be below the question count.
    const int questionTicks = game.caption(kQuestionCounter).toInt();
    const int pictureTicks = game.caption(kPictureCounter).toInt();
    QVERIFY2(pictureTicks >= 1 && pictureTicks < questionTicks,
             qPrintable(QString("%1 %2").arg(questionTicks).arg(pictureTicks)));
}

QTEST_MAIN(QuestionTest)
#include "tst_questions.moc"
