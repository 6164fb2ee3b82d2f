// The game's own figures on the real window, beside its goals: what a judged
// answer costs on the longest paths, with and without what shows and says it, a whole repaint at
// device pixel ratios 1 and 2, printing the window to a PDF page, and the processor time and paints
// of the idle window. Start-up is bench_launch's. Prints figures; judges nothing.
#include "game/Controls.h"
#include "game/Track.h"
#include "game/TrackTables.h"
#include "platform/PictureLoading.h"
#include "platform/WindowPrinter.h"
#include "tests/PaintCounter.h"
#include "ui/MainWindow.h"
#include "ui/layout/FirstFramePixels.h"
#include "ui/layout/MainWindowLayout.h"
#include "ui/motion/TokenMotion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

namespace {

using game::Cell;
using namespace game::controls;

constexpr double kNsPerUs = 1000;
constexpr double kNsPerMs = 1000000;

// Mean time of one run of work, in nanoseconds, over rounds runs.
double nanosecondsPer(int rounds, const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i) {
        work();
    }
    return double(clock.nsecsElapsed()) / rounds;
}

// One answer judged with the token on cell from. The window repaints
// between answers, as it does in play, outside the time measured.
double answerMicroseconds(ui::MainWindow& window, Cell from, bool correct) {
    constexpr int kRounds = 2000;
    auto& forms = window.form();
    qint64 total = 0;
    QElapsedTimer clock;
    for (int i = 0; i < kRounds; ++i) {
        window.game().setPosition(from);
        game::anchorMove(forms, from);
        const QString expected = forms.caption(kAnswerLabel);
        forms.setText(kAnswerBox, correct ? expected : expected == "1" ? "2" : "1");
        clock.start();
        forms.click(kOkButton);
        total += clock.nsecsElapsed();
        QCoreApplication::processEvents();
    }
    return double(total) / kRounds / kNsPerUs;
}

// The slowest correct answer that climbs a ladder.
double slowestClimbMicroseconds(ui::MainWindow& window) {
    double slowest = 0;
    for (const game::Ladder& ladder : game::kLadders) {
        slowest =
            std::max(slowest, answerMicroseconds(window, Cell(ladder.foot - 1), /*correct=*/true));
    }
    return slowest;
}

// The whole client area painted into an image of the given density.
double repaintMilliseconds(ui::MainWindow& window, qreal ratio) {
    constexpr int kRounds = 50;
    QImage surface(window.form().size() * ratio, QImage::Format_ARGB32_Premultiplied);
    surface.setDevicePixelRatio(ratio);
    return nanosecondsPer(kRounds,
                          [&] {
                              window.form().render(&surface, QPoint(), QRegion(),
                                                   QWidget::DrawWindowBackground);
                          }) /
           kNsPerMs;
}

double printMilliseconds(ui::MainWindow& window) {
    constexpr int kRounds = 5;
    return nanosecondsPer(kRounds,
                          [&] { platform::WindowPrinter::pdf(window.form().printedPage()); }) /
           kNsPerMs;
}

struct IdleFigures {
    double percentOfOneCore = 0; // processor time of this process
    double paintsPerSecond = 0;  // of the window's client area
};

// The shown window idling for 30 s with its timers ticking.
IdleFigures idleFigures(QWidget& window) {
    constexpr int kIdleMs = 30000;
    const auto processorNs = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        constexpr qint64 kNsPerS = 1000000000;
        constexpr qint64 kNsPerUsInt = 1000;
        return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * kNsPerS +
               (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * kNsPerUsInt;
    };
    // Whatever the earlier figures left to paint is painted first, and the
    // last answer's motion has ended.
    constexpr int kSettleMs = 2000;
    QTest::qWait(std::max(kSettleMs, ui::TokenMotion::longestMs()));
    const PaintCounter counter(window);
    const qint64 before = processorNs();
    QElapsedTimer wall;
    wall.start();
    QEventLoop idle;
    QTimer::singleShot(kIdleMs, &idle, &QEventLoop::quit);
    idle.exec();
    constexpr double kPercent = 100;
    constexpr double kNsPerS = 1e9;
    const auto elapsed = double(wall.nsecsElapsed());
    return {kPercent * double(processorNs() - before) / elapsed,
            counter.paints() * kNsPerS / elapsed};
}

void report(QTextStream& out, const char* what, double value, const char* unit,
            const QString& goal) {
    out << QString("%1 %2 %3 (goal %4)\n")
               .arg(QString::fromUtf8(what), -34)
               .arg(value, 9, 'f', 2)
               .arg(QString::fromUtf8(unit), -3)
               .arg(goal);
}

void report(QTextStream& out, const char* what, double value, const char* unit, double goal) {
    report(out, what, value, unit, QString("under %1").arg(goal));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The pictures come as the program has them.
    platform::PictureFiles::shared()
        .know(ui::mainWindowLayout().pictures)
        .know(ui::firstFramePixels());
    ui::MainWindow window;
    window.load();
    if (!QTest::qWaitForWindowExposed(&window.form())) {
        return 1;
    }
    constexpr Cell kLongestSlide = 66; // 60 steps down to 26
    constexpr Cell kPlainStep = 30;
    QTextStream out(stdout);
    out << "platform: " << QGuiApplication::platformName() << "\n";
    // An answer as in play: judged, and its motion, sounds and words
    // started by what the game reports; then the game's judging alone.
    const auto answers = [&](const char* slide, const char* climb, const char* step) {
        report(out, slide, answerMicroseconds(window, kLongestSlide, false), "us", 50);
        report(out, climb, slowestClimbMicroseconds(window), "us", 50);
        report(out, step, answerMicroseconds(window, kPlainStep, true), "us", 50);
    };
    answers("wrong answer, slide 66 to 26", "correct answer, slowest climb",
            "correct answer, new question");
    window.game().setListener({});
    answers("game alone, slide 66 to 26", "game alone, slowest climb", "game alone, new question");
    report(out, "whole repaint, pixel ratio 1", repaintMilliseconds(window, 1), "ms", 4);
    report(out, "whole repaint, pixel ratio 2", repaintMilliseconds(window, 2), "ms", 12);
    report(out, "window printed to a PDF page", printMilliseconds(window), "ms", 300);
    const IdleFigures idle = idleFigures(window.form());
    report(out, "idle for 30 s, share of one core", idle.percentOfOneCore, "%", 1);
    report(out, "idle for 30 s, paints per second", idle.paintsPerSecond, "/s", QString("0"));
    return 0;
}
