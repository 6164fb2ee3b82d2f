// Print at the end of a game: one landscape page with the child's name and
// score as text on the default printer, then a new game; and with no
// printer, a message and a game left exactly as it was.
#include "GameFixture.h"
#include "game/GameCommands.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>

using namespace game::controls;

namespace {

bool noPrinterRun = false;

// What pdfinfo or pdftotext say of a captured job.
QString runTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList capturedJobs() {
    return QDir(qEnvironmentVariable("ARQAM_PRINT_CAPTURE"))
        .entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
}

// Closes the next message box shown and keeps its text.
class MessageCatcher : public QObject {
public:
    QString text;
    MessageCatcher() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->accept();
            }
        });
        timer_.start(20);
    }

private:
    QTimer timer_;
};

// A finished game with a name typed and the help text showing.
void finishGame(GameFixture& game, const QString& name) {
    game.placeOn(68);
    game.answerCorrectly(); // 69
    game.answerWrongly();   // 68
    game.answerCorrectly(); // 69
    game.answerCorrectly(); // 70: three of four, "75 % "
    QCOMPARE(game.position(), game::Cell(70));
    game.forms().setText(kNameBox, name);
    game.forms().setVisible(kHelpText, true);
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printsTheFinishedGameThenStartsANewOne();
    void noPrinterLosesNothing();
};

void PrintTest::initTestCase() {
    if (qEnvironmentVariableIsEmpty("ARQAM_PRINT_CAPTURE")) {
        QSKIP("needs the private print service of tests/with-services");
    }
}

void PrintTest::printsTheFinishedGameThenStartsANewOne() {
    if (noPrinterRun) {
        QSKIP("this run has no printer");
    }
    GameFixture game;
    finishGame(game, "Sara سارة");
    const QString score = game.caption(kPercentage);
    const QStringList before = capturedJobs();

    game.forms().click(kPrintButton);

    // The new game starts once the page has gone to the printer.
    QCOMPARE(game.position(), game::Cell(1));
    QCOMPARE(game.token(), QPointF(7980, 5600));
    QCOMPARE(game.caption(kPercentage), QString(" 0 % "));
    QCOMPARE(game.forms().text(kNameBox), QString("اكتب اسمك "));
    QVERIFY(game.forms().isEnabled(kOkButton));
    QVERIFY(!game.forms().isVisible(kPrintButton));
    QVERIFY(!game.forms().isVisible(kNewButton));
    QVERIFY(game.forms().isVisible(kHowToPlayButton));
    QVERIFY(!game.forms().isVisible(kHelpText));

    QStringList jobs;
    QTRY_VERIFY_WITH_TIMEOUT((jobs = capturedJobs()).size() == before.size() + 1, 20000);
    const QString job = QDir(qEnvironmentVariable("ARQAM_PRINT_CAPTURE")).filePath(jobs.last());
    const QString info = runTool("pdfinfo", {job});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
    QVERIFY2(size.hasMatch() && size.captured(1).toDouble() > size.captured(2).toDouble(),
             qPrintable(info));
    const QString text = runTool("pdftotext", {"-layout", job, "-"});
    QVERIFY2(text.contains("Sara"), qPrintable(text));
    // Arabic comes out in its shaped forms; compatibility folding reads them.
    QVERIFY2(text.normalized(QString::NormalizationForm_KC).contains("سارة"), qPrintable(text));
    QVERIFY2(text.contains(score.trimmed().remove(' ').remove('%')), qPrintable(text));
    // Hidden controls are absent from the page: the help text was hidden.
    QVERIFY2(!text.contains("الثعبان"), qPrintable(text));
}

void PrintTest::noPrinterLosesNothing() {
    if (!noPrinterRun) {
        QSKIP("this run has a printer");
    }
    GameFixture game;
    finishGame(game, "Sara");
    const QString asked = game.caption(kQuestionsAsked);
    const QString score = game.caption(kPercentage);
    const QPointF token = game.token();
    MessageCatcher catcher;

    game.forms().click(kPrintButton);

    QCOMPARE(catcher.text, QString::fromUtf8(game::GameCommands::kNoPrinterMessage));
    QCOMPARE(game.position(), game::Cell(70));
    QCOMPARE(game.token(), token);
    QCOMPARE(game.caption(kQuestionsAsked), asked);
    QCOMPARE(game.caption(kPercentage), score);
    QCOMPARE(game.forms().text(kNameBox), QString("Sara"));
    QVERIFY(!game.forms().isEnabled(kOkButton));
    QVERIFY(game.forms().isVisible(kPrintButton));
    QVERIFY(game.forms().isVisible(kNewButton));
    QVERIFY(game.forms().isVisible(kHowToPlayButton));
    QVERIFY(game.forms().isVisible(kHelpText));
}

int main(int argc, char* argv[]) {
    // "--no-printer" points the print service at one that has no printer,
    // before anything asks it for one.
    if (argc > 1 && std::strcmp(argv[1], "--no-printer") == 0) {
        noPrinterRun = true;
        qputenv("CUPS_SERVER", qgetenv("ARQAM_CUPS_NO_PRINTER"));
        std::copy(argv + 2, argv + argc, argv + 1);
        --argc;
    }
    QApplication app(argc, argv);
    PrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print.moc"
