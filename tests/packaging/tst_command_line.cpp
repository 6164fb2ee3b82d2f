// The program's command line, read before the display is opened: the help
// and the version answer where there is no desktop at all, and a command
// line the program does not understand ends it with the usage.
#include "ui/app/CommandLine.h"
#include "ui/app/DesktopStart.h"
#include "ui/app/FirstFrameReport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// Generous: answering takes a few milliseconds.
constexpr int kGuardMs = 20000;

// Where a desktop would have to come from, removed: a program that tried
// to open a window here would end with its no-desktop message instead.
QProcessEnvironment withoutDesktop() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    return environment;
}

struct Ended {
    int exitCode;
    QString out;
    QString err;
};

Ended run(const QStringList& arguments, const QProcessEnvironment& environment = withoutDesktop()) {
    QProcess arqam;
    arqam.setProcessEnvironment(environment);
    arqam.start(QStringLiteral(ARQAM_BINARY), arguments);
    if (!arqam.waitForFinished(kGuardMs) || arqam.exitStatus() != QProcess::NormalExit) {
        arqam.kill();
        arqam.waitForFinished();
        return {-1, {}, {}};
    }
    return {arqam.exitCode(), QString::fromUtf8(arqam.readAllStandardOutput()),
            QString::fromUtf8(arqam.readAllStandardError())};
}

// The help as the program prints it: its usage line first, then every
// option of the table.
void checkHelp(const QString& text) {
    QVERIFY2(text.startsWith(QStringLiteral("Usage: arqam [options]\n")), qPrintable(text));
    for (const ui::CommandLine::Option& option : ui::CommandLine::options()) {
        for (const QString& name : option.names) {
            const QString written =
                (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            QVERIFY2(text.contains(written), qPrintable(written));
        }
    }
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void helpWithoutDesktop_data();
    void helpWithoutDesktop();
    void versionWithoutDesktop_data();
    void versionWithoutDesktop();
    void qtOptionsSetAside_data();
    void qtOptionsSetAside();
    void qtOptionsReachQt();
    void qtPlatformOpensTheWindow();
    void mistakeGivesUsage_data();
    void mistakeGivesUsage();
    void manualPageListsEveryOption();
};

void CommandLineTest::helpWithoutDesktop_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--help") << QStringList{"--help"};
    QTest::newRow("-h") << QStringList{"-h"};
    QTest::newRow("help before version") << QStringList{"--help", "--version"};
}

void CommandLineTest::helpWithoutDesktop() {
    QFETCH(QStringList, arguments);
    const Ended ended = run(arguments);
    QCOMPARE(ended.exitCode, 0);
    checkHelp(ended.out);
    QCOMPARE(ended.err, QString());
}

void CommandLineTest::versionWithoutDesktop_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("-v") << QStringList{"-v"};
}

void CommandLineTest::versionWithoutDesktop() {
    QFETCH(QStringList, arguments);
    const Ended ended = run(arguments);
    QCOMPARE(ended.exitCode, 0);
    QCOMPARE(ended.out, QStringLiteral("arqam " ARQAM_VERSION "\n"));
    QCOMPARE(ended.err, QString());
}

// Qt's own options, with their values, are not the game's to refuse: the
// game's options around them still answer.
void CommandLineTest::qtOptionsSetAside_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("-platform") << QStringList{"-platform", "offscreen", "--version"};
    QTest::newRow("--platform") << QStringList{"--platform", "offscreen", "--version"};
    QTest::newRow("-style") << QStringList{"--version", "-style", "fusion"};
    QTest::newRow("-style=") << QStringList{"-style=fusion", "--version"};
    QTest::newRow("-display and -reverse") << QStringList{"-display", ":1", "-reverse", "-v"};
    QTest::newRow("a value that looks like an option")
        << QStringList{"-qwindowtitle", "--bogus", "--version"};
    QTest::newRow("-qmljsdebugger=") << QStringList{"-qmljsdebugger=port:1234", "--version"};
}

void CommandLineTest::qtOptionsSetAside() {
    QFETCH(QStringList, arguments);
    const Ended ended = run(arguments);
    QCOMPARE(ended.exitCode, 0);
    QCOMPARE(ended.out, QStringLiteral("arqam " ARQAM_VERSION "\n"));
    QCOMPARE(ended.err, QString());
}

// Set aside, not dropped: a platform Qt cannot open ends the program as a
// missing desktop does, not with the usage.
void CommandLineTest::qtOptionsReachQt() {
    const Ended ended = run({"-platform", "nowhere"});
    QCOMPARE(ended.exitCode, ui::DesktopStart::kNoDesktopExitCode);
    QVERIFY2(ended.err.contains(QString::fromUtf8(ui::DesktopStart::kNoDesktopMessage)),
             qPrintable(ended.err));
}

// With no desktop at all, -platform offscreen alone lets the window draw.
void CommandLineTest::qtPlatformOpensTheWindow() {
    QProcessEnvironment environment = withoutDesktop();
    environment.insert(QString::fromLatin1(ui::FirstFrameReport::kVariable), QStringLiteral("1"));
    QProcess arqam;
    arqam.setProcessEnvironment(environment);
    arqam.start(QStringLiteral(ARQAM_BINARY), {"-platform", "offscreen", "--no-motion"});
    QString err;
    QTRY_VERIFY_WITH_TIMEOUT((err += QString::fromUtf8(arqam.readAllStandardError()))
                                 .contains(QString::fromLatin1(ui::FirstFrameReport::kLinePrefix)),
                             kGuardMs);
    arqam.kill();
    arqam.waitForFinished();
}

void CommandLineTest::mistakeGivesUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown long option") << QStringList{"--window-size"} << "window-size";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "x";
    QTest::newRow("unknown option after a known one")
        << QStringList{"--version", "--bogus"} << "bogus";
    QTest::newRow("a value for a switch") << QStringList{"--version=2"} << "version";
    QTest::newRow("an argument") << QStringList{"picture.png"} << "picture.png";
    QTest::newRow("a Qt option without its value") << QStringList{"-display"} << "display";
    QTest::newRow("a Qt option's value missing at the end")
        << QStringList{"--version", "-style"} << "style";
    QTest::newRow("a Qt option Qt reads only with its value apart")
        << QStringList{"-platform=offscreen"} << "platform";
    QTest::newRow("a value for Qt's switch") << QStringList{"-reverse=yes"} << "reverse";
}

void CommandLineTest::mistakeGivesUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const Ended ended = run(arguments);
    QCOMPARE(ended.exitCode, ui::CommandLine::kUsageExitCode);
    QCOMPARE(ended.out, QString());
    // The mistake named on the first line, then the whole help.
    const qsizetype firstLineEnd = ended.err.indexOf(QLatin1Char('\n'));
    QVERIFY2(ended.err.startsWith(QStringLiteral("arqam: ")), qPrintable(ended.err));
    QVERIFY2(ended.err.left(firstLineEnd).contains(named), qPrintable(ended.err));
    checkHelp(ended.err.mid(ended.err.indexOf(QStringLiteral("Usage:"))));
}

// An option added to the table and not to arqam(6) would be one a parent
// never reads of.
void CommandLineTest::manualPageListsEveryOption() {
    QFile page(QStringLiteral(ARQAM_MANUAL_PAGE));
    QVERIFY2(page.open(QIODevice::ReadOnly), ARQAM_MANUAL_PAGE);
    const QString text = QString::fromUtf8(page.readAll());
    for (const ui::CommandLine::Option& option : ui::CommandLine::options()) {
        for (const QString& name : option.names) {
            // roff writes each hyphen escaped.
            const QString dashes = name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
            const QString written =
                QString(dashes + name).replace(QStringLiteral("-"), QStringLiteral("\\-"));
            QVERIFY2(text.contains(written), qPrintable(written));
        }
    }
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
