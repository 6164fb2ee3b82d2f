// Print at the end of a game: one landscape page with the child's name and
// score as text on the default printer, then a new game once the queue has
// taken the page. When no page can be printed (no printer, a queue that
// refuses jobs, a print server that does not answer) the child is told so,
// the finished game stays exactly as it was, and the window keeps working
// while it waits. The tests print through the spare cupsd of
// tests/with-services, which no other test uses, so they may stop it or
// make its queue refuse jobs.
#include "GameFixture.h"
#include "NoPrinterOption.h"
#include "game/GameCommands.h"
#include "platform/PrintJob.h"
#include "platform/SavedPage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <optional>
#include <utility>

using namespace game::controls;

namespace {

bool noPrinterRun = false;

// Generous: the print server gives up after a few seconds.
constexpr int kOutcomeWaitMs = 20000;
// Steps of the 100 ms question timer that must pass while a page waits for
// a print server that does not answer: the window keeps working.
constexpr int kTicksWhileWaiting = 10;

// What a tool prints; its exit code goes to *exitCode when asked for.
QString runTool(const QString& tool, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    if (exitCode != nullptr) {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString captureFolder() {
    return qEnvironmentVariable("ARQAM_SPARE_PRINT_CAPTURE");
}

// pdftotext writes Arabic in its shaped presentation forms, wrapped in
// direction marks: folded back to plain letters, without the marks, the
// words compare as typed.
QString plainLetters(const QString& text) {
    QString plain = text.normalized(QString::NormalizationForm_KC);
    plain.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return plain;
}

QStringList capturedJobs() {
    return QDir(captureFolder()).entryList({"job-*.pdf"}, QDir::Files, QDir::Name);
}

// Jobs the spare queue ever took: printed, cancelled or still waiting.
qsizetype jobsTaken() {
    const QString jobs = runTool("lpstat", {"-h", qEnvironmentVariable("ARQAM_SPARE_CUPS_SERVER"),
                                            "-W", "all", "-o", "spare"});
    return jobs.count(QRegularExpression("^spare-\\d+ ", QRegularExpression::MultilineOption));
}

// Closes every message box shown and keeps its text.
class MessageCatcher : public QObject {
public:
    QStringList texts;
    MessageCatcher() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.append(box->text());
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

// All that a page not printed must leave as it was, one item a line.
QStringList finishedLook(GameFixture& game) {
    auto& forms = game.forms();
    const auto flag = [](bool on) { return QString(on ? "yes" : "no"); };
    const QPointF token = game.token();
    return {
        QString("position %1").arg(game.position()),
        QString("token %1 %2").arg(token.x()).arg(token.y()),
        "asked " + forms.caption(kQuestionsAsked),
        "correct " + forms.caption(kCorrectAnswers),
        "percentage " + forms.caption(kPercentage),
        "name " + forms.text(kNameBox),
        "OK enabled " + flag(forms.isEnabled(kOkButton)),
        "Print shown " + flag(forms.isVisible(kPrintButton)),
        "Print enabled " + flag(forms.isEnabled(kPrintButton)),
        "New shown " + flag(forms.isVisible(kNewButton)),
        "New enabled " + flag(forms.isEnabled(kNewButton)),
        "How to play shown " + flag(forms.isVisible(kHowToPlayButton)),
        "help shown " + flag(forms.isVisible(kHelpText)),
    };
}

// The same look with Print and New disabled, as while a page is on its way.
QStringList waitingLook(QStringList look) {
    look.replaceInStrings("Print enabled yes", "Print enabled no");
    look.replaceInStrings("New enabled yes", "New enabled no");
    return look;
}

qsizetype pagesOnTheirWay(GameFixture& game) {
    return game.window().form().findChildren<platform::PrintJob*>().size();
}

enum class Fault { QueueRefuses, ServerStopped };

// Puts the spare print server into a fault, and back to work at end() or
// at the end of the scope, so that a failed check never leaves it broken.
class SpareServerFault {
public:
    explicit SpareServerFault(Fault fault)
        : fault_(fault) {}
    ~SpareServerFault() { end(); }
    SpareServerFault(const SpareServerFault&) = delete;
    SpareServerFault& operator=(const SpareServerFault&) = delete;

    // Each false when the server would not do it.
    bool start() { return active_ = switchTo(true); }
    bool end() { return !std::exchange(active_, false) || switchTo(false); }

private:
    bool switchTo(bool broken) const {
        switch (fault_) {
        case Fault::QueueRefuses: {
            int exitCode = -1;
            runTool(broken ? "cupsreject" : "cupsaccept",
                    {"-h", qEnvironmentVariable("ARQAM_SPARE_CUPS_SERVER"), "spare"}, &exitCode);
            return exitCode == 0;
        }
        case Fault::ServerStopped: {
            const auto pid =
                static_cast<pid_t>(qEnvironmentVariableIntValue("ARQAM_SPARE_CUPSD_PID"));
            return pid > 0 && ::kill(pid, broken ? SIGSTOP : SIGCONT) == 0;
        }
        }
        return true;
    }

    Fault fault_;
    bool active_ = false;
};

} // namespace

// What both runs check: with a printer ("--no-printer" not given) and
// without one, each run the faults it can meet.
class PrintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
};

// The run with a printer prints a page, and meets the printer's faults.
class PrinterTest : public PrintTest {
    Q_OBJECT

private Q_SLOTS:
    void printsTheFinishedGameThenStartsANewOne();
    void pageNotPrintedLosesNothing_data();
    void pageNotPrintedLosesNothing();
};

// The run without a printer saves the page in the documents folder of a
// home of its own.
class NoPrinterTest : public PrintTest {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void savesThePageThenStartsANewOne_data();
    void savesThePageThenStartsANewOne();
    void namesTheBoxCannotHold_data();
    void namesTheBoxCannotHold();
    void twoPagesInOneMinuteKeepBoth();
    void unwritableFolderKeepsTheGame();

private:
    QString gameFolder() const { return home_->filePath("Documents/Arqam"); }
    std::optional<QTemporaryDir> home_;
};

void PrintTest::initTestCase() {
    if (qEnvironmentVariableIsEmpty("ARQAM_SPARE_CUPS_SERVER")) {
        QSKIP("needs the private print services of tests/with-services");
    }
}

void PrinterTest::printsTheFinishedGameThenStartsANewOne() {
    GameFixture game;
    finishGame(game, "Sara سارة");
    const QString score = game.caption(kPercentage);
    const QStringList look = finishedLook(game);
    const QStringList before = capturedJobs();

    game.forms().click(kPrintButton);

    // The finished game stays on screen until the queue has taken the page,
    // and a second Print meanwhile sends nothing more.
    QCOMPARE(finishedLook(game), waitingLook(look));
    game.forms().click(kPrintButton);
    QCOMPARE(pagesOnTheirWay(game), qsizetype(1));

    QTRY_COMPARE_WITH_TIMEOUT(game.position(), game::Cell(1), kOutcomeWaitMs);
    QCOMPARE(game.token(), QPointF(7980, 5600));
    QCOMPARE(game.caption(kPercentage), QString(" 0 % "));
    QCOMPARE(game.forms().text(kNameBox), QString("اكتب اسمك "));
    QVERIFY(game.forms().isEnabled(kOkButton));
    QVERIFY(!game.forms().isVisible(kPrintButton));
    QVERIFY(!game.forms().isVisible(kNewButton));
    // Ready for the next finished game.
    QVERIFY(game.forms().isEnabled(kPrintButton));
    QVERIFY(game.forms().isEnabled(kNewButton));
    QVERIFY(game.forms().isVisible(kHowToPlayButton));
    QVERIFY(!game.forms().isVisible(kHelpText));
    // So that Enter answers the next question.
    QCOMPARE(game.window().form().focusWidget(), game.window().form().widget(kAnswerBox));

    QStringList jobs;
    QTRY_VERIFY_WITH_TIMEOUT((jobs = capturedJobs()).size() == before.size() + 1, kOutcomeWaitMs);
    for (const QString& old : before) {
        jobs.removeOne(old);
    }
    const QString job = QDir(captureFolder()).filePath(jobs.first());
    const QString info = runTool("pdfinfo", {job});
    QVERIFY2(info.contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(info));
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(info);
    QVERIFY2(size.hasMatch() && size.captured(1).toDouble() > size.captured(2).toDouble(),
             qPrintable(info));
    const QString text = plainLetters(runTool("pdftotext", {"-layout", job, "-"}));
    QVERIFY2(text.contains("Sara"), qPrintable(text));
    QVERIFY2(text.contains("سارة"), qPrintable(text));
    QVERIFY2(text.contains(score.trimmed().remove(' ').remove('%')), qPrintable(text));
    // The help text was showing, and Print leaves it off the page: a word
    // of each of its sentences.
    for (const QString word : {"خطوة", "الثعبان", "السلم"}) {
        QVERIFY2(!text.contains(word), qPrintable(text));
    }
}

void PrinterTest::pageNotPrintedLosesNothing_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    using namespace game::GameCommands;
    QTest::newRow("queue refuses jobs")
        << Fault::QueueRefuses << QString::fromUtf8(kPrintFailedMessage);
    QTest::newRow("print server stopped")
        << Fault::ServerStopped << QString::fromUtf8(kNoAnswerMessage);
}

void PrinterTest::pageNotPrintedLosesNothing() {
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    GameFixture game;
    finishGame(game, "Sara");
    const QStringList look = finishedLook(game);
    const QStringList before = capturedJobs();
    const qsizetype taken = jobsTaken();
    SpareServerFault broken(fault);
    QVERIFY(broken.start());
    MessageCatcher catcher;

    game.forms().click(kPrintButton);

    if (fault == Fault::ServerStopped) {
        // The window keeps working while the print server keeps silent.
        QCOMPARE(finishedLook(game), waitingLook(look));
        QString counter = game.caption(kQuestionCounter);
        int ticks = 0;
        while (catcher.texts.isEmpty() && ticks < kTicksWhileWaiting) {
            QTest::qWait(10);
            if (game.caption(kQuestionCounter) != counter) {
                counter = game.caption(kQuestionCounter);
                ++ticks;
            }
        }
        QCOMPARE(ticks, kTicksWhileWaiting);
        QVERIFY(catcher.texts.isEmpty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(catcher.texts, QStringList{message}, kOutcomeWaitMs);
    QCOMPARE(finishedLook(game), look);

    // Once the fault is gone the same game prints, and only that page comes
    // out: the one not printed never follows, not even as a job cancelled
    // in time.
    QVERIFY(broken.end());
    game.forms().click(kPrintButton);
    QTRY_COMPARE_WITH_TIMEOUT(game.position(), game::Cell(1), kOutcomeWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(capturedJobs().size(), before.size() + 1, kOutcomeWaitMs);
    QCOMPARE(jobsTaken(), taken + 1);
    QCOMPARE(catcher.texts, QStringList{message});
}

// A home with nothing in it: QStandardPaths finds no user-dirs.dirs under
// XDG_CONFIG_HOME and takes $HOME/Documents.
void NoPrinterTest::init() {
    home_.emplace();
    QVERIFY(home_->isValid());
    qputenv("HOME", QFile::encodeName(home_->path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_->filePath("config")));
}

void NoPrinterTest::savesThePageThenStartsANewOne_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inFileName");
    QTest::addColumn<QString>("onPage"); // empty: not looked for
    QTest::newRow("a name") << "Sara سارة"
                            << "Sara سارة"
                            << "سارة";
    QTest::newRow("the prompt") << "اكتب اسمك "
                                << "لاعب"
                                << "";
    QTest::newRow("empty") << ""
                           << "لاعب"
                           << "";
    QTest::newRow("slashes, controls, leading dots") << "../Sa/ra\\x\x01y\n"
                                                     << "Sa ra xy"
                                                     << "";
    QTest::newRow("only dots") << "..."
                               << "لاعب"
                               << "";
}

// Names the name box itself never holds (it drops control characters and
// keeps 25), as they would reach the file's name.
void NoPrinterTest::namesTheBoxCannotHold_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("NUL and controls") << QString::fromUtf16(u"Sa\0ra\x1b\t.", 9) << "Sa ra .";
    QTest::newRow("overlong") << QString(200, QChar(0x0633)) << QString(60, QChar(0x0633));
    QTest::newRow("overlong, a pair not cut")
        << "a" + QString(3, QChar(0x0633)) + QString::fromUcs4(U"\U0001F600").repeated(40)
        << "a" + QString(3, QChar(0x0633)) + QString::fromUcs4(U"\U0001F600").repeated(28);
}

void NoPrinterTest::namesTheBoxCannotHold() {
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(platform::SavedPage::safeName(name), safe);
}

void NoPrinterTest::savesThePageThenStartsANewOne() {
    QFETCH(QString, name);
    QFETCH(QString, inFileName);
    QFETCH(QString, onPage);
    GameFixture game;
    finishGame(game, name);
    const QString score = game.caption(kPercentage).trimmed().remove(' ').remove('%');
    MessageCatcher catcher;

    game.forms().click(kPrintButton);

    QTRY_COMPARE_WITH_TIMEOUT(catcher.texts.size(), qsizetype(1), kOutcomeWaitMs);
    const QStringList files = QDir(gameFolder()).entryList({"*.pdf"}, QDir::Files);
    QCOMPARE(files.size(), qsizetype(1));
    const QRegularExpression named("^" + QRegularExpression::escape(inFileName) +
                                   " \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d\\.pdf$");
    QVERIFY2(named.match(files.first()).hasMatch(), qPrintable(files.first()));
    const QString file = QDir(gameFolder()).filePath(files.first());
    QCOMPARE(catcher.texts.first(),
             game::GameCommands::messageNaming(game::GameCommands::kSavedMessage, file));
    // The game goes on as after a printed page.
    QCOMPARE(game.position(), game::Cell(1));
    QCOMPARE(game.caption(kPercentage), QString(" 0 % "));
    QCOMPARE(game.forms().text(kNameBox), QString("اكتب اسمك "));
    QVERIFY(!game.forms().isVisible(kPrintButton));

    const QString text = plainLetters(runTool("pdftotext", {"-layout", file, "-"}));
    QVERIFY2(text.contains(score), qPrintable(text));
    if (!onPage.isEmpty()) {
        QVERIFY2(text.contains(onPage), qPrintable(text));
    }
}

void NoPrinterTest::twoPagesInOneMinuteKeepBoth() {
    GameFixture game;
    MessageCatcher catcher;
    for (int page = 1; page <= 2; ++page) {
        finishGame(game, "Sara");
        game.forms().click(kPrintButton);
        QTRY_COMPARE_WITH_TIMEOUT(catcher.texts.size(), qsizetype(page), kOutcomeWaitMs);
    }
    const QStringList files = QDir(gameFolder()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    QCOMPARE(files.size(), qsizetype(2));
}

// A plain file where the documents folder should be: no page, a message
// naming the folder, the finished game kept.
void NoPrinterTest::unwritableFolderKeepsTheGame() {
    QFile blocker(home_->filePath("Documents"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    GameFixture game;
    finishGame(game, "Sara");
    const QStringList look = finishedLook(game);
    MessageCatcher catcher;

    game.forms().click(kPrintButton);

    QTRY_COMPARE_WITH_TIMEOUT(catcher.texts.size(), qsizetype(1), kOutcomeWaitMs);
    QCOMPARE(catcher.texts.first(),
             game::GameCommands::messageNaming(game::GameCommands::kNotSavedMessage, gameFolder()));
    QCOMPARE(finishedLook(game), look);
}

int main(int argc, char* argv[]) {
    // Before any thread asks libcups for a server: the spare one, or with
    // "--no-printer" one that has no printer.
    noPrinterRun = takeNoPrinterOption(argc, argv);
    if (!noPrinterRun) {
        qputenv("CUPS_SERVER", qgetenv("ARQAM_SPARE_CUPS_SERVER"));
    }
    QApplication app(argc, argv);
    if (noPrinterRun) {
        NoPrinterTest test;
        return QTest::qExec(&test, argc, argv);
    }
    PrinterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_print.moc"
