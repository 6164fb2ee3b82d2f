// Seeded random play on the real window with real X input, the game's
// invariants checked after every event. ARQAM_RANDOM_SEED and
// ARQAM_RANDOM_EVENTS choose the seed and the number of events (a short run
// by default); "--no-printer" plays against a print service that has no
// printer, so Print brings its message instead of a page.
#include "NoPrinterOption.h"
#include "RandomPlay.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr quint32 kDefaultSeed = 20240707;
constexpr qint64 kShortRunEvents = 5000;
// Long runs report their progress this often.
constexpr qint64 kProgressEvents = 10000;
// The print service's pages are counted once their number stays put this
// long, or at the limit.
constexpr int kPagesSettleMs = 1000;
constexpr int kPagesLimitMs = 20000;

bool noPrinterRun = false;

quint64 fromEnvironment(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// Peak and present resident memory, as the kernel counts them, and the
// heap the program's objects hold now: resident memory also keeps what the
// allocator has been given back but holds on to.
QString memory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return QStringLiteral("unknown");
    }
    const QString text = QString::fromLatin1(status.readAll());
    constexpr double kKilobytesPerMegabyte = 1024.0;
    constexpr double kMegabyte = 1024.0 * kKilobytesPerMegabyte;
    const auto megabytes = [&](const char* field) {
        const auto match =
            QRegularExpression(QStringLiteral("%1:\\s+(\\d+) kB").arg(field)).match(text);
        return match.hasMatch() ? double(match.captured(1).toLongLong()) / kKilobytesPerMegabyte
                                : -1.0;
    };
    const struct mallinfo2 heap = mallinfo2();
    return QStringLiteral("peak %1 MB, now %2 MB, heap in use %3 MB")
        .arg(megabytes("VmHWM"), 0, 'f', 1)
        .arg(megabytes("VmRSS"), 0, 'f', 1)
        .arg(double(heap.uordblks + heap.hblkhd) / kMegabyte, 0, 'f', 1);
}

// Pages the private print service of tests/with-services has taken in.
int capturedPages() {
    const QString folder = qEnvironmentVariable("ARQAM_PRINT_CAPTURE");
    return folder.isEmpty() ? 0 : int(QDir(folder).entryList({"job-*.info"}, QDir::Files).size());
}

} // namespace

class RandomPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void randomPlay();
};

void RandomPlayTest::randomPlay() {
    const auto seed = quint32(fromEnvironment("ARQAM_RANDOM_SEED", kDefaultSeed));
    const auto events = qint64(fromEnvironment("ARQAM_RANDOM_EVENTS", kShortRunEvents));
    std::printf("Random play, seed %u, %lld events, %s\n", seed, events,
                noPrinterRun ? "no printer" : "printing to the default queue");
    std::fflush(stdout);
    XTestInput input;
    QVERIFY2(input.ready(), "needs an X server with XTEST: run under tests/with-services");
    const int pagesBefore = capturedPages();
    const QString logPath =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(noPrinterRun ? "random-play-no-printer.log" : "random-play.log");
    const QString replay =
        QStringLiteral("tests/with-services %1%2")
            .arg(QCoreApplication::applicationFilePath(), noPrinterRun ? " --no-printer" : "");

    RandomPlay play(seed, input, logPath, replay);
    const QString memoryAtStart = memory();
    QElapsedTimer clock;
    clock.start();
    bool clean = true;
    for (qint64 played = 0; clean && played < events;) {
        played = std::min(events, played + kProgressEvents);
        clean = play.play(played);
        if (events > kProgressEvents) {
            std::printf("  %lld events, %d games finished, %.0f s, memory %s\n",
                        play.figures().events, play.figures().gamesFinished,
                        double(clock.elapsed()) / 1000.0, qPrintable(memory()));
            std::fflush(stdout);
        }
    }
    const double seconds = double(clock.elapsed()) / 1000.0;
    const PlayFigures& figures = play.figures();

    // The queue writes each page a moment after it took the job.
    int pages = -1;
    QElapsedTimer waited;
    waited.start();
    while (pages != capturedPages() - pagesBefore && waited.elapsed() < kPagesLimitMs) {
        pages = capturedPages() - pagesBefore;
        QTest::qWait(kPagesSettleMs);
    }
    std::printf("Random play figures: %lld events in %lld actions, %.1f s, %.0f events/s\n"
                "  games finished %d, Print pressed %d, New pressed %d, pages printed %d,"
                " message boxes %d, windows closed by Exit %d\n"
                "  memory at start: %s; at the end: %s\n",
                figures.events, figures.actions, seconds,
                double(figures.events) / std::max(seconds, 1e-3), figures.gamesFinished,
                figures.printPresses, figures.newPresses, pages, figures.messages,
                figures.windowsClosed, qPrintable(memoryAtStart), qPrintable(memory()));
    std::fflush(stdout);
    QVERIFY2(clean, "random play broke: see the report above");
}

int main(int argc, char* argv[]) {
    noPrinterRun = takeNoPrinterOption(argc, argv);
    QApplication app(argc, argv);
    // Exit closes the window as in the program; play then opens a new one in
    // this same process, as a child starts the game again.
    QApplication::setQuitOnLastWindowClosed(false);
    RandomPlayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_random_play.moc"
