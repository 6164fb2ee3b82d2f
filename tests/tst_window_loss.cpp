// The real program losing its window to the window system: destroyed from
// outside (as `xdotool windowclose` and `xkill` do), the window takes the
// program with it, which ends as Exit ends it.
#include "RealInput.h"
#include "StartedProgram.h"

#include <QTest>

class WindowLossTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void destroyedWindowEndsTheProgram();
};

void WindowLossTest::destroyedWindowEndsTheProgram() {
    StartedProgram arqam(QStringLiteral(ARQAM_BINARY));
    const QString window = arqam.waitForWindow();
    QVERIFY2(!window.isEmpty(), qPrintable(arqam.errors()));

    QVERIFY(RealInput::xdotool({"windowclose", window}));
    // The program ends as soon as the X server tells it; five seconds is
    // only a guard.
    constexpr int kEndGuardMs = 5000;
    QTRY_COMPARE_WITH_TIMEOUT(arqam.process.state(), QProcess::NotRunning, kEndGuardMs);
    QCOMPARE(arqam.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(arqam.process.exitCode(), 0);
    // Qt's clean-up of the window it no longer has stays quiet.
    QCOMPARE(arqam.errors(), QString());
}

QTEST_GUILESS_MAIN(WindowLossTest)
#include "tst_window_loss.moc"
