// A window left open for a whole day: both counter timers tick through a
// simulated day, fired through the window's own timers, with Start pressed
// now and then. The counters never leave their cycles, each question is
// built from them, and memory stays flat.
#include "GameFixture.h"
#include "game/QuestionGenerator.h"

#include <QApplication>
#include <QFile>
#include <QMetaMethod>
#include <QTest>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <optional>

#ifdef __SANITIZE_ADDRESS__
// From the sanitizers' allocator interface, which GCC ships no header for.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace game::controls;
namespace questions = game::QuestionGenerator;

namespace {

constexpr int kQuestionTickMs = 100;
constexpr int kPictureTickMs = 200;
constexpr int kPictureTickEvery = kPictureTickMs / kQuestionTickMs;
constexpr int kStepsPerHour = 60 * 60 * 1000 / kQuestionTickMs;
constexpr int kStepsPerDay = 24 * kStepsPerHour; // 864,000 question ticks
constexpr int kWarmUpSteps = kStepsPerHour;
constexpr int kStepsBetweenStarts = kStepsPerHour / 4;
constexpr qint64 kMaxGrowthBytes = 2 * 1024 * 1024;

// The window's timer with this interval; the window has one of each.
QTimer* timerWithInterval(QWidget& window, int intervalMs) {
    QTimer* found = nullptr;
    for (QTimer* timer : window.findChildren<QTimer*>()) {
        if (timer->interval() == intervalMs) {
            if (found != nullptr) {
                return nullptr;
            }
            found = timer;
        }
    }
    return found;
}

// Memory the process holds, in bytes: resident memory, or under
// AddressSanitizer (whose quarantine keeps freed blocks resident for a
// while) the heap blocks still in use.
qint64 memoryInUse() {
#ifdef __SANITIZE_ADDRESS__
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#else
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    constexpr qint64 kBytesPerKib = 1024;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong() * kBytesPerKib;
        }
    }
    return -1;
#endif
}

// The counter's value if its caption is a whole number inside its cycle.
std::optional<int> counterValue(platform::Forms& forms, platform::ControlRef counter, int cycle) {
    bool isNumber = false;
    const int value = forms.caption(counter).toInt(&isNumber);
    if (!isNumber || value < 0 || value >= cycle) {
        return std::nullopt;
    }
    return value;
}

} // namespace

class LongPlayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDayOfTicks();
};

void LongPlayTest::aDayOfTicks() {
    GameFixture game;
    auto& forms = game.forms();
    QTimer* questionTimer = timerWithInterval(game.window().form(), kQuestionTickMs);
    QTimer* pictureTimer = timerWithInterval(game.window().form(), kPictureTickMs);
    QVERIFY(questionTimer != nullptr && pictureTimer != nullptr);
    // Only the simulated ticks move the counters, so each one's next value
    // is known.
    questionTimer->stop();
    pictureTimer->stop();
    const QMetaMethod tick = QMetaMethod::fromSignal(&QTimer::timeout);

    auto question = counterValue(forms, kQuestionCounter, questions::kQuestionCounterCycle);
    auto picture = counterValue(forms, kPictureCounter, questions::kPictureCounterCycle);
    QVERIFY(question && picture);
    qint64 afterWarmUp = 0;
    int starts = 0;
    for (int step = 1; step <= kStepsPerDay; ++step) {
        QVERIFY(tick.invoke(questionTimer, Qt::DirectConnection));
        const int nextQuestion = (*question + 1) % questions::kQuestionCounterCycle;
        question = counterValue(forms, kQuestionCounter, questions::kQuestionCounterCycle);
        if (question != nextQuestion) {
            QFAIL(qPrintable(QString("question counter reads \"%1\" after step %2, not %3")
                                 .arg(forms.caption(kQuestionCounter))
                                 .arg(step)
                                 .arg(nextQuestion)));
        }
        if (step % kPictureTickEvery == 0) {
            QVERIFY(tick.invoke(pictureTimer, Qt::DirectConnection));
            const int nextPicture = (*picture + 1) % questions::kPictureCounterCycle;
            picture = counterValue(forms, kPictureCounter, questions::kPictureCounterCycle);
            if (picture != nextPicture) {
                QFAIL(qPrintable(QString("picture counter reads \"%1\" after step %2, not %3")
                                     .arg(forms.caption(kPictureCounter))
                                     .arg(step)
                                     .arg(nextPicture)));
            }
        }
        if (step % kStepsBetweenStarts == 0) {
            forms.click(kStartButton);
            ++starts;
            const int count = *question % questions::kMaxCount + 1;
            QCOMPARE(game.expected(), QString::number(count));
            const auto shown = forms.picture(libraryPicture(std::int16_t(*picture)));
            for (std::int16_t k = 0; k < kCountingPictures; ++k) {
                QCOMPARE(forms.isVisible(countingPicture(k)), k < count);
                QVERIFY(forms.picture(countingPicture(k)) == shown);
            }
        }
        if (step == kWarmUpSteps) {
            afterWarmUp = memoryInUse();
        }
    }
    const qint64 atEnd = memoryInUse();
    QVERIFY(afterWarmUp > 0 && atEnd > 0);
    constexpr double kBytesPerKib = 1024;
    const QString figures = QString("%1 starts; memory after the first hour %2 KiB, after the "
                                    "day %3 KiB, growth %4 KiB")
                                .arg(starts)
                                .arg(afterWarmUp / kBytesPerKib, 0, 'f', 0)
                                .arg(atEnd / kBytesPerKib, 0, 'f', 0)
                                .arg((atEnd - afterWarmUp) / kBytesPerKib, 0, 'f', 0);
    qInfo("%s", qPrintable(figures));
    QVERIFY2(atEnd - afterWarmUp < kMaxGrowthBytes, qPrintable(figures));
}

QTEST_MAIN(LongPlayTest)
#include "tst_long_play.moc"
