// The game's sounds, heard: the real window with the real sound module
// plays into the private sound server of tests/with-services, whose one
// output is a null sink; parec records that sink's monitor. Answers and
// pad taps are real X input. Each event's sounds must be heard in their
// order and at about their length, and nothing with the speaker off.
#include "RealInput.h"
#include "ShownGame.h"
#include "WindowPlaces.h"

#include "Sound.h"
#include "SoundClips.h"
#include "SoundCues.h"
#include "SoundModule.h"
#include "SpeakerButton.h"
#include "StoredSettings.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using ui::sound::Clips;
using ui::sound::SoundRole;

// The sink's format: the sounds' own, so nothing is resampled.
constexpr int kRate = 22050;
constexpr int kSampleBytes = 2;
constexpr qint64 kWavHeaderBytes = 44;
// The module's breath between two sounds (SoundPlayer.cpp).
constexpr double kGapSeconds = 0.08;
// A 10 ms frame louder than this (RMS, of full scale 32767) is sound:
// -45 dBFS, far above the null sink's silence (exactly 0) and far below
// any of the sounds (-24 dBFS and louder).
constexpr double kFrameSeconds = 0.01;
constexpr double kLoudRms = 184;
// From the input to the first sound heard: the window handles the click,
// the output starts the stream, the server mixes and records.
constexpr double kLatestStartSeconds = 0.6;
// The sounds' quiet ends (a chime's tail, a word's last breath) fall under
// kLoudRms, so what is heard is a little shorter than the files; a second
// click in one event takes a moment, so it may be a little longer. A sound
// left to play on behind the next one would be longer by a second or more.
constexpr double kShorterBy = 0.35;
constexpr double kLongerBy = 0.3;
// How long a wrong answer is heard before the next answer cuts it short.
constexpr double kCutAfterSeconds = 0.6;
// The chime's first note and the wrong answer's low tone.
constexpr double kChimeHz = 1046.5;
constexpr double kLowToneHz = 196.0;

double lengthOf(ui::sound::Clip clip) {
    const QString file = QStringLiteral(ARQAM_SOUND_FOLDER "/") +
                         QString::fromUtf8(ui::sound::kSoundFiles.at(clip).path).mid(2);
    return double(QFileInfo(file).size() - kWavHeaderBytes) / (kRate * kSampleBytes);
}

// How long the clips last one after another.
double lengthOf(const Clips& clips) {
    double seconds = kGapSeconds * double(clips.size() - 1);
    for (const auto clip : clips) {
        seconds += lengthOf(clip);
    }
    return seconds;
}

// The sink's monitor, recorded as it plays.
class Recording {
public:
    Recording() {
        parec_.start(QStringLiteral("parec"),
                     {"--device=" + QString::fromUtf8(qgetenv("ARQAM_PULSE_SINK")) + ".monitor",
                      "--format=s16le", "--rate=" + QString::number(kRate), "--channels=1", "--raw",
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

// What was heard between two places of a recording.
struct Heard {
    double start = -1; // seconds from the first place to the first sound
    double length = 0; // from the first sound to the last
    double peak = 0;
    double chime = 0;   // strength of the chime's note in the first 100 ms
    double lowTone = 0; // and of the wrong answer's tone
};

double strengthAt(const qint16* samples, qint64 count, double hz) {
    // Goertzel's filter: the power of one frequency.
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
    double previous = 0;
    double beforeThat = 0;
    for (qint64 i = 0; i < count; ++i) {
        const double now = samples[i] + coefficient * previous - beforeThat;
        beforeThat = previous;
        previous = now;
    }
    return previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
}

Heard listen(const Recording& recording, qint64 from, qint64 to) {
    Heard heard;
    const qint64 frame = qint64(kFrameSeconds * kRate);
    qint64 first = -1;
    qint64 last = -1;
    for (qint64 at = from; at + frame <= to; at += frame) {
        double sum = 0;
        for (qint64 i = at; i < at + frame; ++i) {
            const double s = recording.samples()[i];
            sum += s * s;
            heard.peak = std::max(heard.peak, std::abs(s));
        }
        if (std::sqrt(sum / double(frame)) > kLoudRms) {
            first = first < 0 ? at : first;
            last = at + frame;
        }
    }
    if (first >= 0) {
        heard.start = double(first - from) / kRate;
        heard.length = double(last - first) / kRate;
        const qint64 opening = std::min<qint64>(kRate / 10, last - first);
        heard.chime = strengthAt(recording.samples() + first, opening, kChimeHz);
        heard.lowTone = strengthAt(recording.samples() + first, opening, kLowToneHz);
    }
    return heard;
}

QString describe(const Heard& heard, double expected) {
    return QStringLiteral("heard from %1 s for %2 s (expected %3 s), peak %4")
        .arg(heard.start)
        .arg(heard.length)
        .arg(expected)
        .arg(heard.peak);
}

} // namespace

class SoundRealTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void heardInOrder();

private:
    QTemporaryDir config_;
};

void SoundRealTest::initTestCase() {
    const QByteArray server = qgetenv("ARQAM_PULSE_SERVER");
    QVERIFY2(!server.isEmpty(), "run under tests/with-services, which starts the sound server");
    qputenv("PULSE_SERVER", server);
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

void SoundRealTest::heardInOrder() {
    ShownGame game;
    const QStringList folders{QStringLiteral(ARQAM_SOUND_MODULE_BUILD_DIR)};
    ui::StoredSettings settings;
    ui::sound::Sound sound(game.form(), game.window().story(), settings,
                           [folders] { return ui::sound::SoundModule::load(folders); });
    QSignalSpy loaded(&sound, &ui::sound::Sound::loaded);
    QVERIFY(game.exposed());
    QVERIFY(loaded.count() > 0 || loaded.wait());
    QVERIFY(sound.hasOutput());
    Recording recording;
    QVERIFY(recording.started());
    // The sounds decode after the module loads.
    QTest::qWait(500);

    struct Event {
        const char* name;
        std::function<bool()> input;
        Clips clips; // heard, or none with the speaker off
        double waitSeconds;
        // Heard before the clips: an earlier event's sound, cut short by
        // the one that plays the clips.
        double cutAfterSeconds = 0;
    };
    auto answer = [&game](bool correct) {
        return [&game, correct] {
            game.forms().setText(game::controls::kAnswerBox,
                                 correct ? game.expected()
                                         : (game.expected() == "1" ? QString("2") : QString("1")));
            return game.clickOn(WindowPlaces::kOkPlace);
        };
    };
    auto tap = [&game](int digit) {
        return [&game, digit] { return game.clickOn(WindowPlaces::padKey(digit - 1)); };
    };
    // A wrong answer, then a right one while "حاول مرة أخرى" is still
    // being said: the right answer's sounds follow at once.
    auto wrongThenRight = [answer] {
        const bool wrong = answer(false)();
        QTest::qWait(int(kCutAfterSeconds * 1000));
        return wrong && answer(true)();
    };
    auto toggle = [&game, &sound] { return game.clickOn(sound.button()->geometry()); };
    auto ctrlM = [&game] {
        game.form().widget(game::controls::kAnswerBox)->setFocus();
        return RealInput::key(QStringLiteral("ctrl+m"));
    };
    using ui::sound::clipOf;
    using ui::sound::numberClip;
    const Clips correct{clipOf(SoundRole::Correct), clipOf(SoundRole::Praise)};
    const Clips wrong{clipOf(SoundRole::Wrong), clipOf(SoundRole::TryAgain)};
    const Clips tapFour{clipOf(SoundRole::Tap), numberClip(4)};
    // From cell 1: right to cell 2, wrong back to 1, neither on a ladder or
    // a snake.
    const std::vector<Event> events{
        {"a right answer", answer(true), correct, 2.2},
        {"a wrong answer", answer(false), wrong, 3.4},
        {"a tap on pad key 4", tap(4), tapFour, 1.5},
        {"a wrong answer cut short by a right one", wrongThenRight, correct, kCutAfterSeconds + 2.2,
         kCutAfterSeconds},
        {"the speaker turned off", toggle, {}, 0.5},
        {"a right answer, speaker off", answer(true), {}, 1.5},
        {"a tap, speaker off", tap(2), {}, 1.0},
        // With the focus in the answer box, where a child types.
        {"Ctrl+M, turning it on", ctrlM, {}, 0.5},
        {"a tap after Ctrl+M", tap(5), {clipOf(SoundRole::Tap), numberClip(5)}, 1.5},
    };
    std::vector<qint64> marks;
    for (const Event& event : events) {
        marks.push_back(recording.read());
        QVERIFY2(event.input(), event.name);
        QTest::qWait(int(event.waitSeconds * 1000));
    }
    marks.push_back(recording.read());
    QVERIFY(recording.running());
    QVERIFY(sound.isOn());

    for (std::size_t i = 0; i < events.size(); ++i) {
        const Heard heard = listen(recording, marks[i], marks[i + 1]);
        const Event& event = events[i];
        if (event.clips.empty()) {
            QVERIFY2(heard.peak == 0,
                     qPrintable(QStringLiteral("%1: %2").arg(event.name, describe(heard, 0))));
            continue;
        }
        const double expected = event.cutAfterSeconds + lengthOf(event.clips);
        const QString said = QStringLiteral("%1: %2").arg(event.name, describe(heard, expected));
        QVERIFY2(heard.start >= 0 && heard.start < kLatestStartSeconds, qPrintable(said));
        QVERIFY2(heard.length > expected - kShorterBy && heard.length < expected + kLongerBy,
                 qPrintable(said));
        if (event.cutAfterSeconds > 0) {
            QVERIFY2(heard.lowTone > heard.chime, qPrintable(said + " (the low tone first)"));
        } else if (event.clips.front() == clipOf(SoundRole::Correct)) {
            QVERIFY2(heard.chime > heard.lowTone, qPrintable(said + " (the chime first)"));
        } else if (event.clips.front() == clipOf(SoundRole::Wrong)) {
            QVERIFY2(heard.lowTone > heard.chime, qPrintable(said + " (the low tone first)"));
        }
    }
}

QTEST_MAIN(SoundRealTest)
#include "tst_sound_real.moc"
