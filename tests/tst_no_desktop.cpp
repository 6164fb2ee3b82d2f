// The real program started where it has no graphical desktop to show
// itself on: it says so plainly and ends with its own exit code, where Qt
// alone would abort with a core dump. A platform chosen through
// QT_QPA_PLATFORM is still honoured.
#include "ui/app/DesktopStart.h"
#include "ui/app/FirstFrameReport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTest>

namespace {

// A display number that no X server serves, checked against the sockets
// open on this machine (an X server listens on /tmp/.X11-unix/X<n>, and
// on Linux on the abstract socket of that name too).
constexpr char kUnservedDisplay[] = ":64999";
constexpr char kUnservedSocket[] = "/tmp/.X11-unix/X64999";
// Generous: ending takes a few milliseconds, a first frame well under a second.
constexpr int kGuardMs = 20000;

bool socketOpen(const QByteArray& path) {
    QFile sockets(QStringLiteral("/proc/net/unix"));
    return QFile::exists(QString::fromUtf8(path)) ||
           (sockets.open(QIODevice::ReadOnly) && sockets.readAll().contains(path));
}

// This environment with no display of any kind.
QProcessEnvironment withoutDesktop() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

} // namespace

class NoDesktopTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saysSoAndEnds_data();
    void saysSoAndEnds();
    void chosenPlatformHonoured();
};

void NoDesktopTest::saysSoAndEnds_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::newRow("no display at all") << QString() << QString();
    QTest::newRow("an X display nobody serves") << "DISPLAY" << kUnservedDisplay;
    QTest::newRow("a Wayland display nobody serves") << "WAYLAND_DISPLAY"
                                                     << "arqam-test-none";
    QTest::newRow("X11 chosen, no display") << "QT_QPA_PLATFORM"
                                            << "xcb";
}

void NoDesktopTest::saysSoAndEnds() {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QVERIFY2(!socketOpen(kUnservedSocket), "the unserved display is served here");
    QProcessEnvironment environment = withoutDesktop();
    if (!variable.isEmpty()) {
        environment.insert(variable, value);
    }
    QProcess arqam;
    arqam.setProcessEnvironment(environment);
    arqam.start(QStringLiteral(ARQAM_BINARY), {});
    QVERIFY(arqam.waitForFinished(kGuardMs));
    QCOMPARE(arqam.exitStatus(), QProcess::NormalExit);
    QCOMPARE(arqam.exitCode(), ui::DesktopStart::kNoDesktopExitCode);
    // Only the plain message: one line in Arabic, one in English.
    QCOMPARE(QString::fromUtf8(arqam.readAllStandardError()),
             QString::fromUtf8(ui::DesktopStart::kNoDesktopMessage));
    QCOMPARE(arqam.readAllStandardOutput(), QByteArray());
}

void NoDesktopTest::chosenPlatformHonoured() {
    QProcessEnvironment environment = withoutDesktop();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QString::fromLatin1(ui::FirstFrameReport::kVariable), QStringLiteral("1"));
    QProcess arqam;
    arqam.setProcessEnvironment(environment);
    arqam.start(QStringLiteral(ARQAM_BINARY), {});
    const auto stop = qScopeGuard([&] {
        arqam.kill();
        arqam.waitForFinished();
    });
    QByteArray errors;
    const auto framed = [&] {
        errors += arqam.readAllStandardError();
        return errors.contains(ui::FirstFrameReport::kLinePrefix);
    };
    QTRY_VERIFY_WITH_TIMEOUT(framed() || arqam.state() == QProcess::NotRunning, kGuardMs);
    QVERIFY2(framed(), errors.constData());
    QCOMPARE(arqam.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(NoDesktopTest)
#include "tst_no_desktop.moc"
