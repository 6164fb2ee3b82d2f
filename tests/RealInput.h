#pragma once

#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Real mouse clicks and keys, sent to the X server by xdotool through
// XTEST, so the program receives them exactly as it receives a child's.
// While xdotool runs this process keeps handling its own X events. Text is
// typed through XTestInput, which can wait for a changed keyboard map.
namespace RealInput {

// Longest wait for one xdotool run, so a hung X server fails the test
// instead of hanging it.
inline constexpr int kLimitMs = 10000;

// Runs xdotool to its end; true if it succeeded. Its output, trimmed, goes
// to *output when asked for. Waits in an event loop, which wakes at once for
// each X event.
inline bool xdotool(const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kLimitMs, &loop, &QEventLoop::quit);
    process.start(QStringLiteral("xdotool"), arguments);
    loop.exec();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Moves the pointer to a point of the window (in its own pixels) and
// clicks the left button there. The X server handles the move before the
// click; "--sync" is left out because it waits forever when the pointer
// already stands on the point.
inline bool click(const QWidget& window, QPoint at) {
    const QPoint global = window.mapToGlobal(at);
    return xdotool(
        {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

// Presses and releases keys by their X names: "Return", "Tab", "ctrl+v".
inline bool key(const QString& keys) {
    return xdotool({"key", keys});
}

} // namespace RealInput
