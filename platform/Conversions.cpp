/*
 * Converts between text and the runtime's number types and does arithmetic with range checks;
 * every failure goes to raiseError with a run-time error number instead of a return flag. Text
 * first passes through numberSyntax, which strips blanks and rejects any non-ASCII character, and
 * is then parsed by from_chars as a double. The integer conversions take that double through
 * roundToInt, which rounds and checks it against the target type's range. numberToText prints
 * whole numbers as plain integers and other values with 15 significant digits.
 */
#include "Conversions.h"

#include "RuntimeError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

namespace {

// Only space and tab count as blanks; a newline stays in the text and then fails to parse.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The number's characters without surrounding blanks, or empty when the
// text holds anything but ASCII number syntax.
std::string numberSyntax(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first])) {
        ++first;
    }
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(last - first));
    for (qsizetype i = first; i < last; ++i) {
        const char16_t c = text[i].unicode();
        // Any character above ASCII makes the result empty, which textToDouble reports as a type
        // mismatch; Arabic-Indic digits, for example, must go through toWesternDigits first.
        if (c > 0x7f) {
            return {};
        }
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

template <typename Int> Int roundToInt(double value) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(value);
    // The limits of int16 and int32 are exact in a double, so the comparison is exact. With int16,
    // 32766.5 rounds to 32766 but 32767.5 rounds to 32768 and overflows; NaN fails isfinite.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<Int>::min() ||
        rounded > std::numeric_limits<Int>::max()) {
        raiseError(ErrorNumber::Overflow);
    }
    return static_cast<Int>(rounded);
}

} // namespace

double textToDouble(const QString& text) {
    std::string ascii = numberSyntax(text);
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    // from_chars takes no leading '+'.
    if (begin != end && *begin == '+' && (end - begin) > 1 && begin[1] != '-') {
        ++begin;
    }
    double value = 0.0;
    // The general format takes both fixed and scientific notation, such as "1.5e3".
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // Empty text, or text with something left after the number such as "12abc", is a type
    // mismatch.
    if (begin == end || ptr != end) {
        raiseError(ErrorNumber::TypeMismatch);
    }
    // "1e999" is out of range for a double and is reported as an overflow.
    if (ec == std::errc::result_out_of_range) {
        raiseError(ErrorNumber::Overflow);
    }
    // from_chars accepts "inf" and "nan"; the runtime takes neither as a number.
    if (ec != std::errc{} || std::isnan(value) || std::isinf(value)) {
        raiseError(ErrorNumber::TypeMismatch);
    }
    return value;
}

std::int16_t toInteger(double value) {
    return roundToInt<std::int16_t>(value);
}
std::int32_t toLong(double value) {
    return roundToInt<std::int32_t>(value);
}
std::int16_t textToInteger(const QString& text) {
    return toInteger(textToDouble(text));
}
std::int32_t textToLong(const QString& text) {
    return toLong(textToDouble(text));
}

float toSingle(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        raiseError(ErrorNumber::Overflow);
    }
    return static_cast<float>(value);
}

QString numberToText(double value) {
    if (!std::isfinite(value)) {
        raiseError(ErrorNumber::Overflow);
    }
    // Below 1e15 a whole double converts exactly to long long: 42.0 gives "42", -3.0 gives "-3".
    // 1e15 itself goes to the 'g' branch and gives "1e+15".
    constexpr double kLargestExactWhole = 1e15;
    if (value == std::trunc(value) && std::fabs(value) < kLargestExactWhole) {
        return QString::number(static_cast<long long>(value));
    }
    constexpr int kSignificantDigits = 15;
    // 'g' drops trailing zeros: 0.1 + 0.2 prints as "0.3" at 15 significant digits.
    return QString::number(value, 'g', kSignificantDigits);
}

QString toWesternDigits(const QString& text) {
    constexpr char16_t kArabicIndicZero = u'\u0660';
    constexpr char16_t kPersianZero = u'\u06F0';
    constexpr int kDigits = 10;
    QString western = text;
    for (QChar& c : western) {
        // Each character is checked against both digit ranges: U+0663 becomes '3' and U+06F5
        // becomes '5'. Any other character is left as it is.
        for (char16_t zero : {kArabicIndicZero, kPersianZero}) {
            if (c.unicode() >= zero && c.unicode() < zero + kDigits) {
                c = QChar(u'0' + (c.unicode() - zero));
            }
        }
    }
    return western;
}

QString trim(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only U+0020 is stripped here, whereas numberSyntax also drops tabs.
    while (first < last && text[first] == u' ') {
        ++first;
    }
    while (last > first && text[last - 1] == u' ') {
        --last;
    }
    return text.mid(first, last - first);
}

std::int16_t addInteger(std::int16_t a, std::int16_t b) {
    // The sum is exact in a double, so the range check catches overflow: 32767 + 1 gives 32768 and
    // raises Overflow.
    return roundToInt<std::int16_t>(static_cast<double>(a) + static_cast<double>(b));
}

std::int32_t modLong(std::int32_t a, std::int32_t b) {
    if (b == 0) {
        raiseError(ErrorNumber::DivisionByZero);
    }
    // INT32_MIN % -1 is undefined behaviour in C++ because the quotient does not fit, so it is
    // raised as an overflow instead.
    if (a == std::numeric_limits<std::int32_t>::min() && b == -1) {
        raiseError(ErrorNumber::Overflow);
    }
    // The result takes the dividend's sign: -7 mod 3 gives -1.
    return a % b; // truncating, like the runtime's Mod
}

double divide(double dividend, double divisor) {
    // A divisor of -0.0 also compares equal to 0.0 and is caught here.
    if (divisor == 0.0) {
        raiseError(ErrorNumber::DivisionByZero);
    }
    const double quotient = dividend / divisor;
    // A finite quotient can still overflow: 1e308 / 1e-10 is infinite and is raised as an
    // overflow.
    if (!std::isfinite(quotient)) {
        raiseError(ErrorNumber::Overflow);
    }
    return quotient;
}

} // namespace platform
