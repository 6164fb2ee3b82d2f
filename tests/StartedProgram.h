#pragma once

#include "ui/app/FirstFrameReport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTest>

// The real program started as a child, which names its window once it has
// painted it: tests need not search the window tree, which xdotool abandons
// when another client's window vanishes in the middle of the search.
class StartedProgram {
public:
    explicit StartedProgram(const QString& binary, QProcessEnvironment environment =
                                                       QProcessEnvironment::systemEnvironment()) {
        environment.insert(QString::fromLatin1(ui::FirstFrameReport::kVariable),
                           QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.start(binary, {});
    }
    ~StartedProgram() {
        process.kill();
        process.waitForFinished();
    }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // Waits for the first frame; the window's native id in decimal (its X
    // id on X11), or empty if the program ended or did not paint in time.
    QString waitForWindow() {
        // Generous: the first frame comes well within a second.
        constexpr int kFirstFrameGuardMs = 20000;
        const bool ended = QTest::qWaitFor(
            [this] { return reported() || process.state() == QProcess::NotRunning; },
            kFirstFrameGuardMs);
        return ended && reported() ? painted_.captured(1) : QString();
    }

    // Everything the program wrote to stderr so far, less the report line.
    QString errors() {
        readErrors();
        return QString(errors_).remove(report_);
    }

    QProcess process;

private:
    void readErrors() { errors_ += QString::fromUtf8(process.readAllStandardError()); }
    bool reported() {
        readErrors();
        painted_ = report_.match(errors_);
        return painted_.hasMatch();
    }

    const QRegularExpression report_{QString::fromLatin1(ui::FirstFrameReport::kLinePrefix) +
                                     QStringLiteral("(\\d+)\n")};
    QString errors_;
    QRegularExpressionMatch painted_;
};
