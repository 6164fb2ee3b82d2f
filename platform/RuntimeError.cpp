/*
 * Turns an error number into the text the user sees and then ends the program. raiseError throws a
 * RuntimeError, and its message pairs the number with a description taken from a fixed table.
 * reportAndEnd shows that message in a right-to-left critical box when an application object
 * exists, then exits with kRuntimeErrorExitCode.
 */
#include "RuntimeError.h"

#include <QApplication>
#include <QMessageBox>

#include <array>
#include <cstdlib>

namespace platform {

namespace {

struct ErrorText {
    ErrorNumber number;
    const char* description; // UTF-8
};

constexpr std::array kErrorTexts{
    ErrorText{ErrorNumber::Overflow, "تجاوز السعة"},
    ErrorText{ErrorNumber::SubscriptOutOfRange, "الفهرس خارج النطاق"},
    ErrorText{ErrorNumber::DivisionByZero, "القسمة على صفر"},
    ErrorText{ErrorNumber::TypeMismatch, "عدم تطابق النوع"},
    ErrorText{ErrorNumber::ControlArrayElementMissing, "عنصر مصفوفة عناصر التحكم غير موجود"},
    ErrorText{ErrorNumber::PropertyNotSupported, "العنصر لا يدعم هذه الخاصية"},
    ErrorText{ErrorNumber::InvalidPicture, "صورة غير صالحة"},
};

} // namespace

// Searches the short table in order. A number with no row gives an empty description, so message
// still shows the number with nothing after it.
QString RuntimeError::description() const {
    for (const auto& text : kErrorTexts) {
        if (text.number == number_) {
            return QString::fromUtf8(text.description);
        }
    }
    return {};
}

QString RuntimeError::message() const {
    return QStringLiteral("خطأ في وقت التشغيل رقم %1:\n%2")
        .arg(static_cast<int>(number_))
        .arg(description());
}

void raiseError(ErrorNumber number) {
    throw RuntimeError(number);
}

void reportAndEnd(const RuntimeError& error) {
    // With no QApplication no box can be made, so the program ends without a message but with the
    // same exit code.
    if (qApp != nullptr) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("الارقام"), error.message(),
                        QMessageBox::Ok);
        box.setLayoutDirection(Qt::RightToLeft);
        box.exec();
    }
    // Other windows and pending events are abandoned: the program cannot
    // go on with a state it no longer trusts.
    std::exit(kRuntimeErrorExitCode);
}

} // namespace platform
