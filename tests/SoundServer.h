/*
 * Runs a PulseAudio server of a test's own out of a temporary directory. The constructor writes
 * its start-up script, which loads a mono null sink at 22050 Hz and a unix socket inside that
 * directory. start launches pulseaudio with HOME and XDG_RUNTIME_DIR pointed into the directory
 * and polls pactl until the server answers. freeze and thaw stop and resume the process by signal;
 * kill ends it and removes the socket file, and a later start can run it again on the same
 * address.
 */
#pragma once

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// A PulseAudio server of one test's own, whose one output is a null sink at
// the sounds' own format: the test may freeze it, kill it and start it
// again while the game plays. Its address is the same through restarts.
class SoundServer {
public:
    // The null sink's name; its monitor is what a Recording records.
    static constexpr char kSink[] = "arqam_own";

    SoundServer() {
        QDir(dir_.path()).mkpath(QStringLiteral("home"));
        QDir(dir_.path()).mkpath(QStringLiteral("runtime"));
        // The runtime directory is readable, writable and searchable by its owner only.
        QFile::setPermissions(dir_.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile script(dir_.filePath(QStringLiteral("server.pa")));
        if (script.open(QIODevice::WriteOnly)) {
            // The sink's rate and single channel match kRate and the mono recording.
            script.write(QStringLiteral("load-module module-null-sink sink_name=%1 rate=22050 "
                                        "channels=1\n"
                                        "set-default-sink %1\n"
                                        "load-module module-native-protocol-unix socket=%2 "
                                        "auth-anonymous=1\n")
                             .arg(QString::fromLatin1(kSink), socket())
                             .toUtf8());
        }
    }
    ~SoundServer() { kill(); }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Depends only on dir_, so it stays the same across restarts.
    QString address() const { return QStringLiteral("unix:") + socket(); }

    // Starts it and waits until it answers.
    bool start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir_.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           dir_.filePath(QStringLiteral("runtime")));
        server_.setProcessEnvironment(environment);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.setStandardErrorFile(QProcess::nullDevice());
        // -n skips the default script and -F loads this one; an exit-idle-time of -1 keeps the
        // server running with no clients.
        server_.start(QStringLiteral("pulseaudio"),
                      {"-n", "-F", dir_.filePath(QStringLiteral("server.pa")), "--daemonize=no",
                       "--system=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disallow-exit",
                       "--log-level=0"});
        if (!server_.waitForStarted()) {
            return false;
        }
        // Each poll runs a fresh pactl info; start returns false if none succeeds within 20 s.
        constexpr int kReadyWithinMs = 20000;
        return QTest::qWaitFor(
            [this] {
                QProcess info;
                info.start(QStringLiteral("pactl"), {"--server=" + address(), "info"});
                return info.waitForFinished() && info.exitCode() == 0;
            },
            kReadyWithinMs);
    }
    void freeze() { signal(SIGSTOP); }
    void thaw() { signal(SIGCONT); }
    // Resumes a frozen server before killing it and waiting for it to end.
    void kill() {
        if (server_.state() != QProcess::NotRunning) {
            thaw();
            server_.kill();
            server_.waitForFinished();
        }
        QFile::remove(socket());
    }

private:
    QString socket() const { return dir_.filePath(QStringLiteral("native")); }
    // processId is 0 when no server runs, and ::kill with pid 0 would signal the whole process
    // group, so nothing is sent then.
    void signal(int number) {
        if (server_.processId() > 0) {
            ::kill(pid_t(server_.processId()), number);
        }
    }

    // Declared before server_, so server_ is destroyed first and the directory is removed last.
    QTemporaryDir dir_;
    QProcess server_;
};
