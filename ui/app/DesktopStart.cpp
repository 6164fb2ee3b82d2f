#include "DesktopStart.h"

#include "platform/FontConfiguration.h"
#include "ui/layout/GameFaces.h"

#include <QList>
#include <QMutex>

#include <cstdio>
#include <cstdlib>

namespace ui::DesktopStart {

namespace {

// Qt reports that no platform could be opened only through a fatal
// message, after warnings that name what it tried. While the application
// object is being created, messages are held here: on a fatal one the user
// gets the plain message instead of Qt's; otherwise they are passed on.
struct HeldMessage {
    QtMsgType type;
    const char* category; // a logging category's name lives as long as the program
    QString text;
};

QMutex heldLock;
QList<HeldMessage> held;

void holdOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(kNoDesktopMessage, stderr);
        std::fflush(stderr);
        // The application object is half made: nothing may be torn down.
        std::_Exit(kNoDesktopExitCode);
    }
    const QMutexLocker locker(&heldLock);
    held.append({type, context.category, text});
}

// With a screen reader listening, Qt hands each key to the accessibility
// registry, waits 100 ms for the reader to see it, then handles the key
// anyway, and warns once a key if the reader took longer, as a reader that
// is speaking does. Nothing is lost, so that one warning is not passed on.
constexpr QStringView kReaderLateWarning = u"QSpiApplication::keyEventError ";
QtMessageHandler passedOn = nullptr;

void dropReaderLateWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(kReaderLateWarning)) {
        return;
    }
    passedOn(type, context, text);
}

} // namespace

std::unique_ptr<QApplication> open(int& argc, char** argv) {
    platform::narrowFontsTo(kGameFaces);
    passedOn = qInstallMessageHandler(holdOrEnd);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(dropReaderLateWarning);
    const QMutexLocker locker(&heldLock);
    for (const HeldMessage& message : std::as_const(held)) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
    return application;
}

} // namespace ui::DesktopStart
