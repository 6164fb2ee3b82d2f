#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTest>

// A desktop of its own for one test: an Xvfb with one screen of the given
// size and Debian's openbox managing it, the way a parent's small laptop
// frames the game's window with a title bar. Both stop when it goes.
class OwnDesktop {
public:
    explicit OwnDesktop(QSize screen) {
        // -displayfd 1: the server picks a free display and names it on its
        // output once it takes connections.
        server_.start(QStringLiteral("Xvfb"),
                      {"-displayfd", "1", "-screen", "0",
                       QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                       "-nolisten", "tcp"});
        if (!QTest::qWaitFor([this] { return server_.canReadLine() || !running(server_); },
                             kStartLimitMs) ||
            !server_.canReadLine()) {
            return;
        }
        display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine()).trimmed();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        windowManager_.setProcessEnvironment(environment);
        windowManager_.start(QStringLiteral("openbox"), {"--sm-disable"});
        ready_ = waitForWindowManager();
    }
    ~OwnDesktop() {
        stop(windowManager_);
        stop(server_);
    }
    OwnDesktop(const OwnDesktop&) = delete;
    OwnDesktop& operator=(const OwnDesktop&) = delete;

    // True once the window manager frames the windows mapped on it.
    bool ready() const { return ready_; }
    // The DISPLAY value that reaches it.
    QString display() const { return display_; }

    // How this test program, run again on the desktop with arguments (and
    // the xcb platform), ended; its output is passed on as it ends.
    struct ChildRun {
        bool ended = false; // within the limit
        QProcess::ExitStatus status = QProcess::CrashExit;
        int code = -1;
    };
    ChildRun runThisProgram(const QStringList& arguments, int limitMs) const;

private:
    static constexpr int kStartLimitMs = 20000;

    static bool running(const QProcess& process) { return process.state() != QProcess::NotRunning; }
    static void stop(QProcess& process) {
        if (running(process)) {
            process.terminate();
            if (!process.waitForFinished()) {
                process.kill();
                process.waitForFinished();
            }
        }
    }

    // Maps a window of our own until the window manager frames it; true
    // once it has.
    bool waitForWindowManager();

    QProcess server_;
    QProcess windowManager_;
    QString display_;
    bool ready_ = false;
};
