// Start-up and play figures of the real window: time to the first paint,
// peak memory, the processor time it takes while idle, and the cost of one
// judged answer on the longest path.
// Prints figures only; it judges nothing.
#include "game/Controls.h"
#include "game/Track.h"
#include "ui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Peak resident memory of this process, in MiB, from the kernel's record.
double peakMemoryMiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    constexpr double kKibPerMib = 1024;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / kKibPerMib;
        }
    }
    return -1;
}

// Notes when the watched window is first painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock)
        : clock_(clock) {}
    qint64 atMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && atMs < 0) {
            atMs = clock_.elapsed();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& clock_;
};

// Processor time (user and system, all threads) the shown window takes
// while it idles for 30 s with its timers ticking, in percent of one core.
double idlePercentOfOneCore() {
    constexpr int kIdleMs = 30000;
    const auto processorNs = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        constexpr qint64 kNsPerS = 1000000000;
        constexpr qint64 kNsPerUs = 1000;
        return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * kNsPerS +
               (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) * kNsPerUs;
    };
    const qint64 before = processorNs();
    QElapsedTimer wall;
    wall.start();
    QEventLoop idle;
    QTimer::singleShot(kIdleMs, &idle, &QEventLoop::quit);
    idle.exec();
    constexpr double kPercent = 100;
    return kPercent * double(processorNs() - before) / double(wall.nsecsElapsed());
}

// The slide from 66 to 26 is the longest path (60 steps): time a wrong
// answer there, many times over.
double microsecondsPerLongestSlide(ui::MainWindow& window) {
    constexpr int kRounds = 2000;
    auto& forms = window.form();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRounds; ++i) {
        window.game().setPosition(66);
        game::anchorMove(forms, 66);
        forms.setText(game::controls::kAnswerBox, "x");
        forms.click(game::controls::kOkButton);
    }
    constexpr double kNsPerUs = 1000;
    return clock.nsecsElapsed() / kNsPerUs / kRounds;
}

// A correct answer repaints little more than the token's old and new
// places; time such a repaint, and one of the whole window.
double microsecondsPerRepaint(ui::MainWindow& window, const QRect& area) {
    constexpr int kRounds = 200;
    QImage surface(window.form().size(), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kRounds; ++i) {
        window.form().render(&surface, area.topLeft(), QRegion(area),
                             QWidget::DrawWindowBackground);
    }
    constexpr double kNsPerUs = 1000;
    return clock.nsecsElapsed() / kNsPerUs / kRounds;
}

} // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const qint64 appMs = clock.elapsed();
    ui::MainWindow window;
    const qint64 createdMs = clock.elapsed();
    FirstPaint firstPaint(clock);
    window.form().installEventFilter(&firstPaint);
    window.load();
    app.exec();

    QTextStream out(stdout);
    out << "platform:            " << QGuiApplication::platformName() << "\n";
    out << "application ready:   " << appMs << " ms\n";
    out << "window created:      " << createdMs << " ms (layout, pictures decoded)\n";
    out << "first paint:         " << firstPaint.atMs << " ms\n";
    out << "peak memory:         " << QString::number(peakMemoryMiB(), 'f', 1) << " MiB\n";
    out << "idle for 30 s:       " << QString::number(idlePercentOfOneCore(), 'f', 2)
        << " % of one core\n";
    out << "slide 66 to 26:      " << QString::number(microsecondsPerLongestSlide(window), 'f', 1)
        << " us per answer\n";
    constexpr QRect kTokenArea(530, 370, 40, 45);
    out << "token repaint:       "
        << QString::number(microsecondsPerRepaint(window, kTokenArea), 'f', 1) << " us\n";
    out << "whole repaint:       "
        << QString::number(microsecondsPerRepaint(window, window.form().rect()), 'f', 1) << " us\n";
    return 0;
}
