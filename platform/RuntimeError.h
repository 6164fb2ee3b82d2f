#pragma once

#include <QString>

namespace platform {

// The run-time errors the game can meet. Their numbers are the runtime's
// classic ones, shown to the user beside the description.
enum class ErrorNumber : int {
    Overflow = 6,
    SubscriptOutOfRange = 9,
    DivisionByZero = 11,
    TypeMismatch = 13,
    ControlArrayElementMissing = 340,
    PropertyNotSupported = 438,
    InvalidPicture = 481,
};

// Raised by a failed control operation or conversion. Handlers never catch
// it: the runtime reports it and ends the program.
class RuntimeError {
public:
    explicit RuntimeError(ErrorNumber number)
        : number_(number) {}
    ErrorNumber number() const { return number_; }
    QString description() const;
    // "خطأ في وقت التشغيل رقم 13: ..." — what the user is shown.
    QString message() const;

private:
    ErrorNumber number_;
};

[[noreturn]] void raiseError(ErrorNumber number);

// Exit code of a program ended by a run-time error: its own, neither the
// generic failure 1 nor a sanitizer's (`make test-asan` sets theirs to 66),
// so a test can tell a reported run-time error from any other end.
inline constexpr int kRuntimeErrorExitCode = 3;

// Shows the error's message in a box and ends the program with
// kRuntimeErrorExitCode. Safe to call from inside any handler.
[[noreturn]] void reportAndEnd(const RuntimeError& error);

} // namespace platform
