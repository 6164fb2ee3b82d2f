// The runtime's text and number conversions and the errors they raise.
#include "ErrorOf.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

#include <QTest>

#include <functional>

using namespace platform;

class ConversionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textToNumber_data();
    void textToNumber();
    void textThatIsNoNumber_data();
    void textThatIsNoNumber();
    void roundingHalvesToEven_data();
    void roundingHalvesToEven();
    void outOfRange();
    void numberToPlainText_data();
    void numberToPlainText();
    void trimRemovesSpacesOnly();
    void divisionAndRemainder();
};

// Rows that textToDouble must accept: blanks and a tab around the digits, one sign, a fraction, an
// exponent and leading zeros, so "007" reads as 7.
void ConversionTest::textToNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("digits") << "236" << 236.0;
    QTest::newRow("blanks around") << "  21 " << 21.0;
    QTest::newRow("tab") << "\t7" << 7.0;
    QTest::newRow("negative") << "-4" << -4.0;
    QTest::newRow("plus") << "+4" << 4.0;
    QTest::newRow("fraction") << "12.5" << 12.5;
    QTest::newRow("exponent") << "1E3" << 1000.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
}

void ConversionTest::textToNumber() {
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(textToDouble(text), value);
}

// Each row must raise TypeMismatch rather than return a value, among them text that only looks
// numeric: two numbers, hex, inf and nan, a percentage caption such as "67 % ", and an
// Arabic-Indic digit.
void ConversionTest::textThatIsNoNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("word") << "abc";
    QTest::newRow("two numbers") << "5 5";
    QTest::newRow("trailing letter") << "5a";
    QTest::newRow("hex") << "0x10";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("two signs") << "+-5";
    QTest::newRow("infinity") << "inf";
    QTest::newRow("not a number") << "nan";
    QTest::newRow("percent") << "67 % ";
    QTest::newRow("arabic-indic digit") << "٥";
}

void ConversionTest::textThatIsNoNumber() {
    QFETCH(QString, text);
    QCOMPARE(errorOf([&] { textToDouble(text); }), std::optional(ErrorNumber::TypeMismatch));
}

// Ties go to the even neighbour, so 0.5 gives 0, 1.5 and 2.5 both give 2, and -2.5 gives -2, while
// 200 / 3, about 66.67, is not a tie and gives 67.
void ConversionTest::roundingHalvesToEven_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("12.5") << 12.5 << 12;
    QTest::newRow("37.5") << 37.5 << 38;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("66.67") << 200.0 / 3 << 67;
    QTest::newRow("2.4999") << 2.4999 << 2;
}

void ConversionTest::roundingHalvesToEven() {
    QFETCH(double, value);
    QFETCH(int, rounded);
    // Both conversions must round the same way for every row.
    QCOMPARE(int(toLong(value)), rounded);
    QCOMPARE(int(toInteger(value)), rounded);
}

// Rounding comes before the range check: 32767.4 fits in 32767, but 32767.5 rounds to 32768 and
// overflows. toLong stops at 2147483647, toSingle overflows past the float range, and "1e999"
// overflows rather than being a type mismatch.
void ConversionTest::outOfRange() {
    const auto overflow = std::optional(ErrorNumber::Overflow);
    QCOMPARE(int(toInteger(32767.4)), 32767);
    QCOMPARE(errorOf([] { toInteger(32767.5); }), overflow); // rounds to 32768
    QCOMPARE(errorOf([] { toInteger(-32769); }), overflow);
    QCOMPARE(errorOf([] { textToInteger("40000"); }), overflow);
    QCOMPARE(toLong(2147483647.0), 2147483647);
    QCOMPARE(errorOf([] { toLong(2147483648.0); }), overflow);
    QCOMPARE(errorOf([] { addInteger(32767, 1); }), overflow);
    QCOMPARE(int(addInteger(69, 1)), 70);
    QCOMPARE(errorOf([] { toSingle(1e39); }), overflow);
    QCOMPARE(toSingle(5390.0), 5390.0f);
    QCOMPARE(errorOf([] { textToDouble("1e999"); }), overflow);
}

// Whole numbers print without a decimal point, and negative zero prints as "0" with no sign.
void ConversionTest::numberToPlainText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("hundred") << 100.0 << "100";
    QTest::newRow("negative") << -5.0 << "-5";
    QTest::newRow("large") << 2147483647.0 << "2147483647";
    QTest::newRow("fraction") << 0.25 << "0.25";
}

void ConversionTest::numberToPlainText() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(numberToText(value), text);
}

// Only the space character is removed: a leading tab stays, and text made only of spaces trims to
// empty.
void ConversionTest::trimRemovesSpacesOnly() {
    QCOMPARE(trim("  5 "), QString("5"));
    QCOMPARE(trim("   "), QString());
    QCOMPARE(trim(""), QString());
    QCOMPARE(trim("\t5"), QString("\t5"));
    QCOMPARE(trim(" اكتب اسمك "), QString("اكتب اسمك"));
}

void ConversionTest::divisionAndRemainder() {
    // 300 / 8 keeps its fraction, 37.5, and dividing by zero raises an error instead of giving
    // infinity.
    QCOMPARE(divide(300, 8), 37.5);
    QCOMPARE(errorOf([] { divide(100, 0); }), std::optional(ErrorNumber::DivisionByZero));
    QCOMPARE(modLong(237, 237), 0);
    QCOMPARE(modLong(-7, 10), -7); // truncating, like integer division
    QCOMPARE(errorOf([] { modLong(5, 0); }), std::optional(ErrorNumber::DivisionByZero));
}

QTEST_GUILESS_MAIN(ConversionTest)
#include "tst_conversions.moc"
