#pragma once

#include <QProcess>
#include <QTest>

// The sounds' own format, which the test sinks keep, so nothing is
// resampled.
constexpr int kRate = 22050;
constexpr int kSampleBytes = 2;

// The sink's monitor, recorded as it plays.
class Recording {
public:
    // The sink of the server PULSE_SERVER names, by default.
    explicit Recording(const QString& sink = QString::fromUtf8(qgetenv("ARQAM_PULSE_SINK")),
                       const QString& server = QString::fromUtf8(qgetenv("PULSE_SERVER"))) {
        parec_.start(QStringLiteral("parec"),
                     {"--server=" + server, "--device=" + sink + ".monitor", "--format=s16le",
                      "--rate=" + QString::number(kRate), "--channels=1", "--raw",
                      "--latency-msec=10"});
    }
    ~Recording() {
        parec_.kill();
        parec_.waitForFinished();
    }
    bool started() {
        return parec_.waitForStarted() &&
               QTest::qWaitFor([this] { return read() > 0 || !running(); }) && running();
    }
    // The samples recorded so far: a place in the recording.
    qint64 read() {
        bytes_ += parec_.readAllStandardOutput();
        return bytes_.size() / kSampleBytes;
    }
    bool running() const { return parec_.state() == QProcess::Running; }
    const qint16* samples() const { return reinterpret_cast<const qint16*>(bytes_.constData()); }

private:
    QProcess parec_;
    QByteArray bytes_;
};
