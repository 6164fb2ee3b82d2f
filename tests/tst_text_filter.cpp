// What the text boxes let in: only digits and spaces in the answer box,
// Arabic-Indic and Persian digits turned into 0 to 9, no control characters
// in a one-line box, and length limits that count whole characters, so that
// a cut never leaves half of an emoji or a letter without its marks.
#include "platform/TextBox.h"
#include "platform/TextFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace platform;

namespace {

// The answer box's rules allow at most two characters, and the rows below show that spaces are
// kept along with digits.
constexpr TextRules kAnswerBox{.digitsOnly = true, .maxCharacters = 2};
// The name box allows 25 characters. The rows show that an emoji, a joined emoji, or a letter with
// its marks each counts as one.
constexpr TextRules kNameBox{.maxCharacters = 25};

const QString kGrinning = QString::fromUtf8("😀");         // a surrogate pair
const QString kFamily = QString::fromUtf8("👩‍👧"); // two emoji joined
const QString kEAcute = QStringLiteral("e\u0301");        // a letter and its mark
const QString kRightToLeftMark = QStringLiteral("\u200F");

} // namespace

// The tests reach the filter in two ways: by calling admitText directly, and by pasting into a
// TextBox that has the same rules set.
class TextFilterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void admitted_data();
    void admitted();
    void pastedIntoABox_data();
    void pastedIntoABox();
};

// Cursor is the insertion point in the typed text, counted in UTF-16 units, and keptCursor is
// where it must end up once the text is filtered.
void TextFilterTest::admitted_data() {
    QTest::addColumn<bool>("answerBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");
    // With 24 letters the name box has room for exactly one more character before it reaches its
    // 25.
    const QString twentyFour(24, u'a');

    QTest::newRow("answer: digits stay") << true << "12" << 2 << "12" << 2;
    QTest::newRow("answer: letters dropped") << true << "a5b" << 3 << "5" << 1;
    QTest::newRow("answer: spaces stay") << true << " 5" << 2 << " 5" << 2;
    QTest::newRow("answer: Arabic-Indic ten") << true << "١٠" << 2 << "10" << 2;
    QTest::newRow("answer: Persian five") << true << "۵" << 1 << "5" << 1;
    // The cursor starts at 3 because the emoji takes two units after the "1". Once the emoji is
    // dropped, the cursor falls back to 1.
    QTest::newRow("answer: an emoji after a digit") << true << "1" + kGrinning << 3 << "1" << 1;
    QTest::newRow("answer: bidi mark and tab dropped")
        << true << kRightToLeftMark + "4\t" << 3 << "4" << 1;
    // The "3" sits just before the cursor at 2, so it is the one removed, giving "12" and moving
    // the cursor to 1.
    QTest::newRow("answer: a third digit is cut where it was typed")
        << true << "132" << 2 << "12" << 1;
    QTest::newRow("name: newlines and tabs dropped") << false << "Sa\nra\t" << 6 << "Sara" << 4;
    QTest::newRow("name: line separator dropped") << false << "a\u2028b" << 3 << "ab" << 2;
    QTest::newRow("name: a typed bidi mark stays")
        << false << "Sara" + kRightToLeftMark << 5 << "Sara" + kRightToLeftMark << 5;
    QTest::newRow("name: a lone surrogate dropped")
        << false << "ab" + kGrinning.left(1) << 3 << "ab" << 2;
    QTest::newRow("name: 24 letters and an emoji fit")
        << false << twentyFour + kGrinning << 26 << twentyFour + kGrinning << 26;
    // Starting from 24 + 2 + 2 = 28 units, only the first emoji fits, so the cursor ends at 26.
    QTest::newRow("name: 24 letters and two emoji keep one whole")
        << false << twentyFour + kGrinning + kGrinning << 28 << twentyFour + kGrinning << 26;
    QTest::newRow("name: joined emoji count as one")
        << false << twentyFour + kFamily << 24 + int(kFamily.size()) << twentyFour + kFamily
        << 24 + int(kFamily.size());
    // After 24 letters and "b" the box is full at 25, so e with its accent is dropped whole and
    // the cursor moves from 27 to 25.
    QTest::newRow("name: a letter keeps its mark")
        << false << twentyFour + "b" + kEAcute << 27 << twentyFour + "b" << 25;
    // These are six UTF-16 units but fewer whole characters, so nothing is cut.
    QTest::newRow("name: Arabic with its vowel marks")
        << false << QString::fromUtf8("سَارَة") << 6 << QString::fromUtf8("سَارَة") << 6;
}

// Comparing cursor afterwards shows that admitText moves the caller's cursor in place to follow
// the text it removes.
void TextFilterTest::admitted() {
    QFETCH(bool, answerBox);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    QCOMPARE(admitText(text, cursor, answerBox ? kAnswerBox : kNameBox), kept);
    QCOMPARE(cursor, keptCursor);
    // Whatever the row expects, the kept text must never count more whole characters than the
    // rules allow.
    QVERIFY(characterCount(kept) <= (answerBox ? kAnswerBox : kNameBox).maxCharacters);
}

void TextFilterTest::pastedIntoABox_data() {
    QTest::addColumn<bool>("answerBox");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    const QString twentyFour(24, u'a');
    QTest::newRow("answer box: 1 and an emoji") << true << ""
                                                << "1" + kGrinning << "1";
    QTest::newRow("answer box: words") << true << ""
                                       << "five"
                                       << "";
    QTest::newRow("name box: an emoji after 24 letters")
        << false << twentyFour << kGrinning + kGrinning << twentyFour + kGrinning;
    QTest::newRow("name box: lines of a pasted list") << false << ""
                                                      << "Sara\nAli\n"
                                                      << "SaraAli";
}

void TextFilterTest::pastedIntoABox() {
    QFETCH(bool, answerBox);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    TextBox box;
    box.setRules(answerBox ? kAnswerBox : kNameBox);
    box.setText(before);
    // This puts the cursor at the end without selecting anything, so the paste is added after the
    // existing text instead of replacing it.
    box.end(false);
    // The paste goes through the system clipboard, so the box filters it just as it would text
    // pasted by a user.
    QApplication::clipboard()->setText(pasted);
    box.paste();
    QCOMPARE(box.text(), shown);
}

QTEST_MAIN(TextFilterTest)
#include "tst_text_filter.moc"
