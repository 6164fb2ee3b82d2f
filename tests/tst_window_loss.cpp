// The real program losing its window to the window system: destroyed from
// outside (as `xdotool windowclose` and `xkill` do), the window takes the
// program with it, which ends as Exit ends it.
#include "RealInput.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTest>

class WindowLossTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void destroyedWindowEndsTheProgram();
};

void WindowLossTest::destroyedWindowEndsTheProgram() {
    QProcess arqam;
    arqam.start(QStringLiteral(ARQAM_BINARY), {});
    QVERIFY(arqam.waitForStarted());
    const auto stop = qScopeGuard([&] {
        arqam.kill();
        arqam.waitForFinished();
    });
    QString windows;
    QVERIFY(RealInput::xdotool(
        {"search", "--sync", "--onlyvisible", "--pid", QString::number(arqam.processId())},
        &windows));
    QVERIFY(RealInput::xdotool({"windowclose", windows.section('\n', 0, 0)}));
    // The program ends as soon as the X server tells it; five seconds is
    // only a guard.
    constexpr int kEndGuardMs = 5000;
    QTRY_COMPARE_WITH_TIMEOUT(arqam.state(), QProcess::NotRunning, kEndGuardMs);
    QCOMPARE(arqam.exitStatus(), QProcess::NormalExit);
    QCOMPARE(arqam.exitCode(), 0);
    // Qt's clean-up of the window it no longer has stays quiet.
    QCOMPARE(arqam.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(WindowLossTest)
#include "tst_window_loss.moc"
