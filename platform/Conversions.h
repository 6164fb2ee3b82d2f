#pragma once

#include <QString>

#include <cstdint>

// The runtime's text and number conversions. Every value the game keeps
// between handlers travels as decimal text in a caption, so these are the
// only way numbers come and go. Each failure raises a run-time error.
namespace platform {

// A decimal number, optionally signed, with an optional fraction and
// exponent; blanks around it are allowed. Anything else, "" included,
// is a type mismatch.
double textToDouble(const QString& text);

// Rounded to the nearest integer, an exact half to the even one; a value
// outside the type's range (or not a number) is an overflow.
std::int16_t toInteger(double value);
std::int32_t toLong(double value);
std::int16_t textToInteger(const QString& text);
std::int32_t textToLong(const QString& text);

// The nearest single-precision value; overflow outside float's range.
float toSingle(double value);

// A whole number as plain decimal digits, "-" before a negative one, no
// blank, no decimal point. Fractions keep up to 15 significant digits.
QString numberToText(double value);

// Arabic-Indic (٠..٩) and Persian (۰..۹) digits replaced by 0 to 9.
QString toWesternDigits(const QString& text);

// Removes leading and trailing space characters (spaces only).
QString trim(const QString& text);

// Checked arithmetic in the runtime's types.
std::int16_t addInteger(std::int16_t a, std::int16_t b);
std::int32_t modLong(std::int32_t a, std::int32_t b);
double divide(double dividend, double divisor);

} // namespace platform
