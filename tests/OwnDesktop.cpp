#include "OwnDesktop.h"

#include <QCoreApplication>

#include <X11/Xlib.h>

// Openbox names its check window on the root window before it handles the
// windows mapped meanwhile: a window mapped at once may never be framed
// (one start in about ten on a busy machine, the game's window then never
// shown). So the desktop is ready only once openbox has framed a window of
// our own, mapped again until it is, since a request it lost stays lost.
bool OwnDesktop::waitForWindowManager() {
    Display* x = XOpenDisplay(display_.toLatin1().constData());
    if (x == nullptr) {
        return false;
    }
    const Window root = DefaultRootWindow(x);
    const Window probe = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
    const auto framed = [&] {
        XMapWindow(x, probe);
        XSync(x, False);
        Window rootOfProbe = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(x, probe, &rootOfProbe, &parent, &children, &count) == 0) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        return parent != root;
    };
    const bool managed =
        QTest::qWaitFor([&] { return framed() || !running(windowManager_); }, kStartLimitMs) &&
        framed();
    XDestroyWindow(x, probe);
    XCloseDisplay(x);
    return managed;
}

OwnDesktop::ChildRun OwnDesktop::runThisProgram(const QStringList& arguments, int limitMs) const {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool ended = child.waitForFinished(limitMs);
    const QByteArray output = child.readAll();
    qInfo("%s", output.constData());
    return {ended, child.exitStatus(), child.exitCode()};
}
