// The real main window on the X server, driven by real clicks and key
// strokes and checked against what the X server shows: colours the layout
// fixes, the token moving, the number pad, Enter, Tab, the length
// limits, select-all on click, Arabic digits, the help toggle, the
// background chooser, and Exit ending the real program.
#include "PaintCounter.h"
#include "RealInput.h"
#include "ScreenPixels.h"
#include "ShownGame.h"
#include "StartedProgram.h"
#include "WindowPlaces.h"
#include "XTestInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

using namespace game::controls;
using namespace ScreenPixels;
using namespace WindowPlaces;

namespace {

// A control's name, as its widget's object name reads.
QString nameOf(platform::ControlRef control) {
    // Built from the pointer and the length rather than read as a C string, so the name needs no
    // closing zero byte; its bytes are read as Latin-1.
    return QString::fromLatin1(control.name.data(), qsizetype(control.name.size()));
}

// Keeps the order given, since tabOrder_data uses this list as the sequence of focused object
// names expected after each Tab.
QStringList namesOf(std::initializer_list<platform::ControlRef> controls) {
    QStringList names;
    for (const platform::ControlRef control : controls) {
        names << nameOf(control);
    }
    return names;
}

// Fully opaque colours, compared by QColor equality with what screenPixel reads back from the X
// server.
QColor rgb(int red, int green, int blue) {
    return QColor::fromRgb(red, green, blue);
}
// The help text's background, as its corners show once the help is visible; helpToggle requires
// the hidden corners to be some other colour.
const QColor kPeach = rgb(255, 192, 128);

// QTest data columns hold these as int; boxControl and boxPlace turn that int back into a control
// and its place.
enum Box { AnswerBox, NameBox };

// Any value other than AnswerBox selects the name box.
platform::ControlRef boxControl(int box) {
    return box == AnswerBox ? kAnswerBox : kNameBox;
}
QRect boxPlace(int box) {
    return box == AnswerBox ? kAnswerBoxPlace : kNameBoxPlace;
}

} // namespace

// Each test builds its own ShownGame, so no game state passes from one test to the next; only the
// XTEST keyboard is shared.
class WindowTest : public QObject {
    Q_OBJECT

private:
    // Types the text key by key through XTEST. A character the keyboard
    // lacks (Arabic letters and digits) is put on a spare key first and
    // pressed only once the window has seen the new keyboard map, which
    // xdotool cannot wait for.
    bool type(ShownGame& game, const QString& text) {
        // The wait allowed for each character separately, not for the whole text.
        constexpr int kHandledLimitMs = 10000;
        // Stops at the first character that fails and leaves the rest untyped; empty text types
        // nothing and succeeds.
        for (QChar character : text) {
            // Short-circuit order matters: a key is pressed only on a ready keyboard, and the next
            // character waits until the window has handled this one.
            if (!keyboard_.ready() || !keyboard_.type(character, game.form()) ||
                !keyboard_.handled(game.form(), kHandledLimitMs)) {
                return false;
            }
        }
        return true;
    }

    // One XTEST keyboard for every test of the class, used only through type().
    XTestInput keyboard_;

private Q_SLOTS:
    // QTest runs each slot in turn; a slot ending in _data fills the rows that the slot of the
    // same name then runs once per row.
    void layoutColours_data();
    void layoutColours();
    void tokenMovesOnScreen_data();
    void tokenMovesOnScreen();
    void numberPad_data();
    void numberPad();
    void inputMethodHints_data();
    void inputMethodHints();
    void enter_data();
    void enter();
    void enterAfterNewAnswers();
    void tabOrder_data();
    void tabOrder();
    void lengthLimits_data();
    void lengthLimits();
    void selectAllOnClick_data();
    void selectAllOnClick();
    void arabicDigits_data();
    void arabicDigits();
    void arabicDigitAnswerIsJudged();
    void lettersAreNotAnswers();
    void digitsTypedOnAButton_data();
    void digitsTypedOnAButton();
    void padAfterAButtonThenEnterAnswers();
    void dragBetweenControlsClicksNothing_data();
    void dragBetweenControlsClicksNothing();
    void helpToggle();
    void backgroundChooser_data();
    void backgroundChooser();
    void exitEndsTheProgram();
    void firstFrameDecodesNoPicture();
    void idleWindowPaintsNothing();
};

// Each row is a point in the form's own coordinates and the colour the X server must show there.
void WindowTest::layoutColours_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");
    const QColor black = rgb(0, 0, 0);
    const QColor padGrey = rgb(192, 192, 192);
    const QColor white = rgb(255, 255, 255);
    const QColor boardBorder = rgb(64, 64, 0);
    // Key corners, clear of the centred numbers.
    QTest::newRow("key 1") << padKey(0).bottomLeft() + QPoint(2, -2) << black;
    // padKey is zero-based: index 9 is key 10.
    QTest::newRow("key 10") << padKey(9).bottomLeft() + QPoint(2, -2) << black;
    // Two pixels left of key 1, at its vertical centre, falls in the pad's grey frame.
    QTest::newRow("pad frame between keys 1 and 2")
        << QPoint(padKey(0).left() - 2, padKey(0).center().y()) << padGrey;
    QTest::newRow("pad frame between the rows")
        << QPoint(padKey(7).center().x(), padKey(7).top() - 4) << padGrey;
    // Four pixels in from the OK button's left edge, at its vertical centre.
    QTest::newRow("OK face") << QPoint(kOkPlace.left() + 4, kOkPlace.center().y())
                             << rgb(128, 128, 0);
    // Left of the name box, and right of the questions count's caption.
    QTest::newRow("score panel, left") << kScorePanel.topLeft() + QPoint(14, 84) << white;
    // Four pixels in from the panel's right edge, on the same row (84 below the top) as the left
    // sample.
    QTest::newRow("score panel, right") << kScorePanel.topRight() + QPoint(-4, 84) << white;
    // The 5-pixel border straddles the board's edge; the board drawing
    // covers its inner half.
    QTest::newRow("board border, left")
        << QPoint(kBoard.left() - 2, kBoard.center().y()) << boardBorder;
    QTest::newRow("board border, top")
        << QPoint(kBoard.center().x(), kBoard.top() - 2) << boardBorder;
    // QRect::right() is left + width - 1, so right() + 1 is the first column outside the board;
    // likewise bottom() + 1 is the first row below it.
    QTest::newRow("board border, right")
        << QPoint(kBoard.right() + 1, kBoard.center().y()) << boardBorder;
    QTest::newRow("board border, bottom")
        << QPoint(kBoard.center().x(), kBoard.bottom() + 1) << boardBorder;
    // Six pixels in from the answer box's left edge, clear of any digits near its centre.
    QTest::newRow("answer box") << QPoint(kAnswerBoxPlace.left() + 6, kAnswerBoxPlace.center().y())
                                << black;
}

void WindowTest::layoutColours() {
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    ShownGame game;
    QVERIFY(game.exposed());
    // QTRY_COMPARE retries until the X server shows the colour, since the first frame may not be
    // drawn yet when the window is exposed.
    QTRY_COMPARE(screenPixel(game.form(), pixel), colour);
}

void WindowTest::tokenMovesOnScreen_data() {
    QTest::addColumn<int>("from"); // 0: the token's place in the layout
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("to");
    QTest::newRow("correct, from the layout's place to cell 2") << 0 << true << 2;
    // A wrong answer moves the token back one cell, a right one forward one.
    QTest::newRow("wrong, from cell 10 back to 9") << 10 << false << 9;
    QTest::newRow("correct, from cell 10 up to 11") << 10 << true << 11;
}

void WindowTest::tokenMovesOnScreen() {
    QFETCH(int, from);
    QFETCH(bool, correct);
    QFETCH(int, to);
    ShownGame game;
    // Placed before the window is checked as exposed, so the first frame already shows the token
    // on that cell.
    if (from != 0) {
        game.placeOn(static_cast<game::Cell>(from));
    }
    QVERIFY(game.exposed());
    const QRect fromPlace = from == 0 ? kTokenAtStart : tokenOn(from);
    // Waits until the screen matches the current state, so the picture taken next is not a stale
    // frame.
    QTRY_VERIFY(screenUpToDate(game.form(), fromPlace));
    const QImage before = onScreen(game.form(), fromPlace);
    // Only the token's opaque pixels are compared later, so the board showing through its
    // transparent parts does not count.
    const QList<QPoint> opaque =
        opaqueTokenPixels(game.forms().picture(kToken)->image(), kTokenAtStart.size());
    // More than a quarter of the token's place must be opaque for the comparison to mean anything:
    // for a 40 by 40 place, over 400 pixels.
    QVERIFY(opaque.size() > kTokenAtStart.width() * kTokenAtStart.height() / 4);

    // A wrong answer is "1", or "2" when "1" is the expected one, so it never equals the expected
    // answer.
    const QString answer = correct ? game.expected() : game.expected() == "1" ? "2" : "1";
    QVERIFY(game.clickOn(kAnswerBoxPlace));
    QVERIFY(type(game, answer));
    QVERIFY(RealInput::key("Return"));
    QTRY_COMPARE(game.position(), game::Cell(to));
    // The token's own pixels now stand on the new cell, and the old place
    // shows the board again.
    QTRY_COMPARE(differences(onScreen(game.form(), tokenOn(to)), before, opaque), qsizetype(0));
    QVERIFY(differences(onScreen(game.form(), fromPlace), before, opaque) > opaque.size() / 2);
}

// Each key index n is pad key n + 1; the row names give where that key sits on the pad.
void WindowTest::numberPad_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("key 1, top right") << "" << QList<int>{0} << "1";
    QTest::newRow("key 5, top left") << "" << QList<int>{4} << "5";
    QTest::newRow("key 6, bottom right") << "" << QList<int>{5} << "6";
    QTest::newRow("key 10, bottom left") << "" << QList<int>{9} << "10";
    // Keys 10 then 3 show "3", not "103": each key replaces the box's text.
    QTest::newRow("a second key replaces the first") << "" << QList<int>{9, 2} << "3";
    QTest::newRow("a key replaces a typed digit") << "7" << QList<int>{0} << "1";
}

// Optional digits are typed on the real keyboard first; the pad keys are then clicked, and their
// effect is read from the answer box.
void WindowTest::numberPad() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    ShownGame game;
    QVERIFY(game.exposed());
    if (!typed.isEmpty()) {
        QVERIFY(game.clickOn(kAnswerBoxPlace));
        QVERIFY(type(game, typed));
        QTRY_COMPARE(game.text(kAnswerBox), typed);
    }
    for (int key : keys) {
        QVERIFY(game.clickOn(padKey(key)));
    }
    QTRY_COMPARE(game.text(kAnswerBox), shown);
    // Keys are labels: the focus stays in the answer box.
    QCOMPARE(game.focused(), nameOf(kAnswerBox));
    // Clicking keys only fills the box; no question has been answered.
    QCOMPARE(game.caption(kQuestionsAsked), QString("0"));
}

// What an input method is told: the answer box wants digits, the name box
// any letters.
void WindowTest::inputMethodHints_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("digits");
    QTest::newRow("answer box") << int(AnswerBox) << true;
    QTest::newRow("name box") << int(NameBox) << false;
}

void WindowTest::inputMethodHints() {
    QFETCH(int, box);
    QFETCH(bool, digits);
    ShownGame game;
    QVERIFY(game.exposed());
    const QWidget* widget = game.form().widget(boxControl(box));
    // The query answers a QVariant, read as an int and turned back into the hint flags.
    const auto hints = Qt::InputMethodHints(widget->inputMethodQuery(Qt::ImHints).toInt());
    // Either digits-only or prefer-numbers counts as a digit hint; the name box must have neither.
    QCOMPARE(hints.testAnyFlags(Qt::ImhDigitsOnly | Qt::ImhPreferNumbers), digits);
}

void WindowTest::enter_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("finished");
    QTest::newRow("answer box") << int(AnswerBox) << false;
    QTest::newRow("name box") << int(NameBox) << false;
    QTest::newRow("answer box, game finished") << int(AnswerBox) << true;
    QTest::newRow("name box, game finished") << int(NameBox) << true;
}

void WindowTest::enter() {
    QFETCH(int, box);
    QFETCH(bool, finished);
    ShownGame game;
    QVERIFY(game.exposed());
    if (finished) {
        // From cell 69 a right answer reaches cell 70 and finishes the game, which disables OK.
        game.placeOn(69);
        game.answerCorrectly();
        QVERIFY(!game.forms().isEnabled(kOkButton));
    }
    // Read before Enter, so the change it makes can be checked.
    const int asked = game.caption(kQuestionsAsked).toInt();
    // The right answer is set directly, not typed, so only Enter is under test.
    game.forms().setText(kAnswerBox, game.expected());
    QVERIFY(game.clickOn(boxPlace(box)));
    // Enter is pressed only once the clicked box really has the focus.
    QTRY_COMPARE(game.focused(), game.form().widget(boxControl(box))->objectName());
    QVERIFY(RealInput::key("Return"));
    if (finished) {
        // After the game ends Enter must change nothing, so the state is checked once the key is
        // handled, without retries.
        QVERIFY(game.inputHandled());
        QCOMPARE(game.caption(kQuestionsAsked), QString::number(asked));
        QCOMPARE(game.position(), game::Cell(70));
    } else {
        // In play, Enter answers from either box: one more question asked and one right answer.
        QTRY_COMPARE(game.caption(kQuestionsAsked), QString::number(asked + 1));
        QCOMPARE(game.caption(kCorrectAnswers), QString("1"));
    }
}

// After a finished game, New puts the token back on cell 1; Enter must then answer the question
// rather than reach Exit.
void WindowTest::enterAfterNewAnswers() {
    ShownGame game;
    QVERIFY(game.exposed());
    game.placeOn(69);
    game.answerCorrectly();
    QVERIFY(game.clickOn(kNewPlace));
    QTRY_COMPARE(game.position(), game::Cell(1));
    // Enter answers, where it once pressed Exit, the next button in the
    // focus chain, and closed the window.
    game.forms().setText(kAnswerBox, game.expected());
    QVERIFY(RealInput::key("Return"));
    QTRY_COMPARE(game.caption(kCorrectAnswers), QString("1"));
    QCOMPARE(game.position(), game::Cell(2));
    // The window is still shown, so Enter did not close it.
    QVERIFY(game.form().isVisible());
}

// The focus after each Tab, starting from the answer box; each list ends back in the answer box,
// closing the chain.
void WindowTest::tabOrder_data() {
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("playing") << false
                             << namesOf({kOkButton, kNameBox, kExitButton, kHowToPlayButton,
                                         kAnswerBox});
    // Once finished, OK leaves the chain and Print and New join it.
    QTest::newRow("finished: OK disabled, Print and New shown")
        << true
        << namesOf({kPrintButton, kNameBox, kNewButton, kExitButton, kHowToPlayButton, kAnswerBox});
}

void WindowTest::tabOrder() {
    QFETCH(bool, finished);
    QFETCH(QStringList, order);
    ShownGame game;
    QVERIFY(game.exposed());
    if (finished) {
        game.placeOn(69);
        game.answerCorrectly();
    }
    // Every order starts from a click in the answer box.
    QVERIFY(game.clickOn(kAnswerBoxPlace));
    QTRY_COMPARE(game.focused(), nameOf(kAnswerBox));
    for (const QString& next : order) {
        QVERIFY(RealInput::key("Tab"));
        QTRY_COMPARE(game.focused(), next);
    }
}

void WindowTest::lengthLimits_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    // Thirty characters against the name box's limit of 25; the answer box keeps two of three
    // digits.
    const QString thirty = "abcdefghijklmnopqrstuvwxyz1234";
    const QString firstTwentyFive = thirty.left(25);
    QTest::newRow("answer box, typed") << int(AnswerBox) << false << "123"
                                       << "12";
    QTest::newRow("answer box, pasted") << int(AnswerBox) << true << "123"
                                        << "12";
    QTest::newRow("name box, typed") << int(NameBox) << false << thirty << firstTwentyFive;
    QTest::newRow("name box, pasted") << int(NameBox) << true << thirty << firstTwentyFive;
}

void WindowTest::lengthLimits() {
    QFETCH(int, box);
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    ShownGame game;
    QVERIFY(game.exposed());
    // Emptied first, so the limit is counted from nothing and not from any text the box starts
    // with.
    game.forms().setText(boxControl(box), QString());
    QVERIFY(game.clickOn(boxPlace(box)));
    if (pasted) {
        // The clipboard is set in this process and pasted by a real Ctrl+V into the focused box.
        QGuiApplication::clipboard()->setText(input);
        QVERIFY(RealInput::key("ctrl+v"));
    } else {
        QVERIFY(type(game, input));
    }
    QTRY_COMPARE(game.text(boxControl(box)), shown);
    // Nothing more arrives after the limit is reached.
    QVERIFY(game.inputHandled());
    QCOMPARE(game.text(boxControl(box)), shown);
}

// The click must select all of the earlier text, so the typed text replaces it entirely.
void WindowTest::selectAllOnClick_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::newRow("name box, its first text") << int(NameBox) << "اكتب اسمك"
                                              << "Sara";
    // The prompt New and Print write, with its trailing space.
    QTest::newRow("name box, the name prompt") << int(NameBox) << "اكتب اسمك "
                                               << "سارة";
    QTest::newRow("answer box, one digit") << int(AnswerBox) << "7"
                                           << "3";
    QTest::newRow("answer box, two digits") << int(AnswerBox) << "42"
                                            << "9";
}

// The text is set, the box clicked, and the typed characters must be all the box then holds.
void WindowTest::selectAllOnClick() {
    QFETCH(int, box);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    ShownGame game;
    QVERIFY(game.exposed());
    game.forms().setText(boxControl(box), before);
    QVERIFY(game.clickOn(boxPlace(box)));
    QVERIFY(type(game, typed));
    QTRY_COMPARE(game.text(boxControl(box)), typed);
    QVERIFY(game.inputHandled());
    QCOMPARE(game.text(boxControl(box)), typed);
}

// Arabic-Indic and Persian digits, typed or pasted, must show as ASCII digits.
void WindowTest::arabicDigits_data() {
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Arabic-Indic five, typed") << false << "٥"
                                              << "5";
    QTest::newRow("Persian five, typed") << false << "۵"
                                         << "5";
    QTest::newRow("Arabic-Indic ten, typed") << false << "١٠"
                                             << "10";
    QTest::newRow("Arabic-Indic 45, pasted") << true << "٤٥"
                                             << "45";
}

// A click puts the focus in the answer box before input arrives.
void WindowTest::arabicDigits() {
    QFETCH(bool, pasted);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    ShownGame game;
    QVERIFY(game.exposed());
    QVERIFY(game.clickOn(kAnswerBoxPlace));
    if (pasted) {
        QGuiApplication::clipboard()->setText(input);
        QVERIFY(RealInput::key("ctrl+v"));
    } else {
        QVERIFY(type(game, input));
    }
    QTRY_COMPARE(game.text(kAnswerBox), shown);
}

// The first question expects 5, so an Arabic-Indic five must count as a right answer and move the
// token to cell 2.
void WindowTest::arabicDigitAnswerIsJudged() {
    ShownGame game;
    QVERIFY(game.exposed());
    QCOMPARE(game.expected(), QString("5"));
    QVERIFY(game.clickOn(kAnswerBoxPlace));
    QVERIFY(type(game, "٥"));
    QVERIFY(RealInput::key("Return"));
    QTRY_COMPARE(game.caption(kCorrectAnswers), QString("1"));
    QCOMPARE(game.position(), game::Cell(2));
}

// Letters typed into the answer box must be refused and Enter must then answer nothing.
void WindowTest::lettersAreNotAnswers() {
    ShownGame game;
    QVERIFY(game.exposed());
    QVERIFY(game.clickOn(kAnswerBoxPlace));
    QVERIFY(type(game, "ab"));
    QVERIFY(RealInput::key("Return"));
    QVERIFY(game.inputHandled());
    // The letters never reached the box, so Enter had nothing to judge.
    QCOMPARE(game.text(kAnswerBox), QString());
    QCOMPARE(game.caption(kQuestionsAsked), QString("0"));
    // The token is still at its starting place.
    QCOMPARE(game.token(), GameFixture::kTokenAtStart);
}

// With "10", the first digit moves the focus to the answer box, so the second is typed there.
void WindowTest::digitsTypedOnAButton_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a digit") << "7"
                             << "7";
    QTest::newRow("an Arabic-Indic digit") << "٣"
                                           << "3";
    QTest::newRow("two digits, the second typed into the box") << "10"
                                                               << "10";
}

void WindowTest::digitsTypedOnAButton() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    ShownGame game;
    QVERIFY(game.exposed());
    // The box starts with "4", and the typed digit replaces it rather than being appended.
    game.forms().setText(kAnswerBox, "4");
    // The click shows the help and leaves the focus on How to play.
    QVERIFY(game.clickOn(kHowToPlayPlace));
    QTRY_COMPARE(game.focused(), nameOf(kHowToPlayButton));
    QVERIFY(type(game, typed));
    QTRY_COMPARE(game.text(kAnswerBox), shown);
    // The first digit moved the focus to the answer box.
    QCOMPARE(game.focused(), nameOf(kAnswerBox));
    // Enter now answers rather than pressing How to play again.
    QVERIFY(RealInput::key("Return"));
    QTRY_COMPARE(game.caption(kQuestionsAsked), QString("1"));
    // The help stays visible, so Return answered instead of pressing How to play again.
    QVERIFY(game.forms().isVisible(kHelpText));
}

// Same as above but with a pad key click after How to play: Return must still answer and not
// toggle the help.
void WindowTest::padAfterAButtonThenEnterAnswers() {
    ShownGame game;
    QVERIFY(game.exposed());
    QVERIFY(game.clickOn(kHowToPlayPlace));
    QTRY_VERIFY(game.forms().isVisible(kHelpText));
    QVERIFY(game.clickOn(padKey(9)));
    QTRY_COMPARE(game.text(kAnswerBox), QString("10"));
    QVERIFY(RealInput::key("Return"));
    QTRY_COMPARE(game.caption(kQuestionsAsked), QString("1"));
    QVERIFY(game.forms().isVisible(kHelpText));
}

// The button is pressed over one control and released over another.
void WindowTest::dragBetweenControlsClicksNothing_data() {
    QTest::addColumn<QRect>("from");
    QTest::addColumn<QRect>("to");
    QTest::newRow("pad key 1 to pad key 2") << padKey(0) << padKey(1);
    QTest::newRow("pad key 6 to a thumbnail") << padKey(5) << thumbnail(0);
    QTest::newRow("a thumbnail to pad key 3") << thumbnail(4) << padKey(2);
    QTest::newRow("the board to pad key 1") << kBoard << padKey(0);
}

void WindowTest::dragBetweenControlsClicksNothing() {
    QFETCH(QRect, from);
    QFETCH(QRect, to);
    ShownGame game;
    QVERIFY(game.exposed());
    // Saved to prove that no thumbnail was chosen by the drag.
    const platform::Picture background = game.forms().windowPicture();
    // Mapped to screen coordinates, since xdotool moves the pointer on the whole screen here.
    const QPoint start = game.form().mapToGlobal(from.center());
    const QPoint end = game.form().mapToGlobal(to.center());
    QVERIFY(RealInput::xdotool({"mousemove", QString::number(start.x()), QString::number(start.y()),
                                "mousedown", "1", "mousemove", QString::number(end.x()),
                                QString::number(end.y()), "mouseup", "1"}));
    // Once the drag is handled, no pad key may have filled the box and the background must be
    // unchanged.
    QVERIFY(game.inputHandled());
    QCOMPARE(game.text(kAnswerBox), QString());
    QVERIFY(game.forms().windowPicture() == background);
}

// Reads the help text's corners hidden, shown after one click, and hidden again after a second.
void WindowTest::helpToggle() {
    ShownGame game;
    QVERIFY(game.exposed());
    // Corners of the help text, clear of its centred lines.
    const QList<QPoint> corners{kHelpTextPlace.topLeft() + QPoint(2, 2),
                                kHelpTextPlace.bottomRight() - QPoint(2, 2)};
    // Waits for an up-to-date screen so the hidden colours are not read from an old frame.
    QTRY_VERIFY(screenUpToDate(game.form(), kHelpTextPlace));
    QList<QColor> hidden;
    for (QPoint corner : corners) {
        hidden.append(screenPixel(game.form(), corner));
        // The hidden colour must differ from peach, or showing the help would go unseen.
        QVERIFY(hidden.back() != kPeach);
    }

    QVERIFY(game.clickOn(kHowToPlayPlace));
    QTRY_VERIFY(game.forms().isVisible(kHelpText));
    for (QPoint corner : corners) {
        QTRY_COMPARE(screenPixel(game.form(), corner), kPeach);
    }

    // A second click hides the help, and each corner must return to its own earlier colour.
    QVERIFY(game.clickOn(kHowToPlayPlace));
    QTRY_VERIFY(!game.forms().isVisible(kHelpText));
    for (qsizetype i = 0; i < corners.size(); ++i) {
        QTRY_COMPARE(screenPixel(game.form(), corners[i]), hidden[i]);
    }
}

void WindowTest::backgroundChooser_data() {
    QTest::addColumn<int>("index");
    // One row for each of the nine thumbnails, indices 0 to 8.
    for (int i = 0; i < 9; ++i) {
        QTest::addRow("thumbnail %d", i) << i;
    }
}

void WindowTest::backgroundChooser() {
    QFETCH(int, index);
    ShownGame game;
    QVERIFY(game.exposed());
    const platform::Picture chosen = game.forms().picture(backgroundThumbnail(std::int16_t(index)));
    // Drawn at its natural size from the client area's top-left corner.
    const QImage band = chosen->image().copy(kTopBand).convertToFormat(QImage::Format_RGB32);
    QTRY_VERIFY(screenUpToDate(game.form(), kTopBand));
    // Must differ before the click, or the test would not show that the background changed.
    QVERIFY(onScreen(game.form(), kTopBand) != band);

    QVERIFY(game.clickOn(thumbnail(index)));
    // The form's picture must become the thumbnail's picture, and the screen must then show its
    // top band.
    QTRY_VERIFY(game.forms().windowPicture() == chosen);
    QTRY_VERIFY(onScreen(game.form(), kTopBand) == band);
}

void WindowTest::exitEndsTheProgram() {
    // The real program, not a test fixture, so Exit really ends a process.
    StartedProgram arqam(QStringLiteral(ARQAM_BINARY));
    const QString window = arqam.waitForWindow();
    QVERIFY2(!window.isEmpty(), qPrintable(arqam.errors()));
    // In window coordinates: xdotool's --window moves the pointer relative to that window, and
    // --sync waits for the move.
    const QPoint exit = kExitPlace.center();
    QVERIFY(
        RealInput::xdotool({"mousemove", "--window", window, "--sync", QString::number(exit.x()),
                            QString::number(exit.y()), "click", "1"}));
    // Exit unloads the window at once; five seconds is only a guard.
    constexpr int kExitGuardMs = 5000;
    QTRY_COMPARE_WITH_TIMEOUT(arqam.process.state(), QProcess::NotRunning, kExitGuardMs);
    // A normal end with code 0, not a crash or a kill.
    QCOMPARE(arqam.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(arqam.process.exitCode(), 0);
}

void WindowTest::firstFrameDecodesNoPicture() {
    // Drawn at its full size on this screen, the window starts with every
    // picture made ready by the build: none is decoded or stretched, so
    // once settled its pictures hold no pixels of their own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set to "1" in the program's environment, so it writes its first-frame report to stderr.
    environment.insert(QString::fromLatin1(ui::FirstFrameReport::kMemoryVariable),
                       QStringLiteral("1"));
    StartedProgram arqam(QStringLiteral(ARQAM_BINARY), environment);
    QVERIFY2(!arqam.waitForWindow().isEmpty(), qPrintable(arqam.errors()));
    const QString settled = QString::fromLatin1(ui::FirstFrameReport::kSettledPrefix);
    // Allows four settle periods for the settled line to appear on stderr.
    QTRY_VERIFY_WITH_TIMEOUT(arqam.errors().contains(settled), ui::FirstFrameReport::kSettleMs * 4);
    // The settled line must report exactly "0 bytes" and end there.
    QVERIFY2(arqam.errors().contains(settled + QStringLiteral("0 bytes\n")),
             qPrintable(arqam.errors()));
}

void WindowTest::idleWindowPaintsNothing() {
    ShownGame game;
    QVERIFY(game.exposed());
    // The first frame and what the window manager asks for come first.
    constexpr int kSettleMs = 300;
    QTest::qWait(kSettleMs);
    // Created after the settle wait, so the earlier paints are not counted.
    const PaintCounter counter(game.form());
    // Both counter timers tick several times in this while, rewriting the
    // hidden labels they count in.
    constexpr int kIdleMs = 1000;
    QTest::qWait(kIdleMs);
    // Not one paint in a second of idling, although the counters change hidden labels.
    QCOMPARE(counter.paints(), 0);
}

// QTEST_MAIN provides main and its application object; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
