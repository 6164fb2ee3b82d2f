// The real program losing its window to the window system: destroyed from
// outside (as `xdotool windowclose` and `xkill` do), the window takes the
// program with it, which ends as Exit ends it.
#include "RealInput.h"
#include "ui/FirstFrameReport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

class WindowLossTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void destroyedWindowEndsTheProgram();
};

void WindowLossTest::destroyedWindowEndsTheProgram() {
    // The program names its window once it has painted it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ui::FirstFrameReport::kVariable), QStringLiteral("1"));
    QProcess arqam;
    arqam.setProcessEnvironment(environment);
    arqam.start(QStringLiteral(ARQAM_BINARY), {});
    const auto stop = qScopeGuard([&] {
        arqam.kill();
        arqam.waitForFinished();
    });
    const QRegularExpression report(QString::fromLatin1(ui::FirstFrameReport::kLinePrefix) +
                                    QStringLiteral("(\\d+)\n"));
    QString errors;
    QRegularExpressionMatch painted;
    // Generous: the first frame comes well within a second.
    constexpr int kFirstFrameGuardMs = 20000;
    const auto reported = [&] {
        errors += QString::fromUtf8(arqam.readAllStandardError());
        painted = report.match(errors);
        return painted.hasMatch();
    };
    QTRY_VERIFY_WITH_TIMEOUT(reported() || arqam.state() == QProcess::NotRunning,
                             kFirstFrameGuardMs);
    QVERIFY2(reported(), qPrintable(errors));

    QVERIFY(RealInput::xdotool({"windowclose", painted.captured(1)}));
    // The program ends as soon as the X server tells it; five seconds is
    // only a guard.
    constexpr int kEndGuardMs = 5000;
    QTRY_COMPARE_WITH_TIMEOUT(arqam.state(), QProcess::NotRunning, kEndGuardMs);
    QCOMPARE(arqam.exitStatus(), QProcess::NormalExit);
    QCOMPARE(arqam.exitCode(), 0);
    // Qt's clean-up of the window it no longer has stays quiet.
    errors += QString::fromUtf8(arqam.readAllStandardError());
    QCOMPARE(errors.remove(report), QString());
}

QTEST_GUILESS_MAIN(WindowLossTest)
#include "tst_window_loss.moc"
