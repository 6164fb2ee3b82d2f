#pragma once

#include <QElapsedTimer>
#include <QTimer>

// How long the window's thread went without running its timers: a timer
// due every few milliseconds notes the longest gap between two of its
// runs.
class StallWatch {
public:
    StallWatch() {
        constexpr int kEveryMs = 5;
        since_.start();
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout,
                         [this] { longestMs_ = std::max(longestMs_, since_.restart()); });
        timer_.start(kEveryMs);
    }
    qint64 longestMs() const { return std::max(longestMs_, since_.elapsed()); }

private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longestMs_ = 0;
};
