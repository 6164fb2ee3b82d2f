// The game's sounds, heard: the real window with the real sound module
// plays into the private sound server of tests/with-services, whose one
// output is a null sink; parec records that sink's monitor. Answers and
// pad taps are real X input. Each event's sounds must be heard in their
// order and at about their length, and nothing with the speaker off.
#include "RealInput.h"
#include "ShownGame.h"
#include "SoundRecording.h"
#include "SoundServer.h"
#include "StallWatch.h"
#include "WindowPlaces.h"

#include "ui/SpeakerButton.h"
#include "ui/StoredSettings.h"
#include "ui/sound/Sound.h"
#include "ui/sound/SoundClips.h"
#include "ui/sound/SoundCues.h"
#include "ui/sound/SoundModule.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using ui::sound::Clips;
using ui::sound::SoundRole;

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

using Samples = std::vector<qint16>;

Samples samplesOf(ui::sound::Clip clip) {
    QFile file(QStringLiteral(ARQAM_SOUND_FOLDER "/") +
               QString::fromUtf8(ui::sound::kSoundFiles.at(clip).path).mid(2));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kWavHeaderBytes)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    const auto* first = reinterpret_cast<const qint16*>(bytes.constData());
    return Samples(first, first + bytes.size() / kSampleBytes);
}

// The clips as they should sound, a breath between two.
Samples samplesOf(const Clips& clips) {
    Samples samples;
    for (const auto clip : clips) {
        if (!samples.empty()) {
            samples.resize(samples.size() + std::size_t(kGapSeconds * kRate), 0);
        }
        const Samples more = samplesOf(clip);
        samples.insert(samples.end(), more.begin(), more.end());
    }
    return samples;
}

// A stretch of sound as its loudness, 10 ms at a time, from its first
// loud frame to its last.
std::vector<double> loudnessOf(const qint16* samples, qint64 count) {
    const qint64 frame = qint64(kFrameSeconds * kRate);
    std::vector<double> loudness;
    for (qint64 at = 0; at + frame <= count; at += frame) {
        double sum = 0;
        for (qint64 i = at; i < at + frame; ++i) {
            sum += double(samples[i]) * samples[i];
        }
        loudness.push_back(std::sqrt(sum / double(frame)));
    }
    auto loud = [](double rms) { return rms > kLoudRms; };
    const auto first = std::find_if(loudness.begin(), loudness.end(), loud);
    const auto last = std::find_if(loudness.rbegin(), loudness.rend(), loud).base();
    return first < last ? std::vector<double>(first, last) : std::vector<double>{};
}

// How a cue was heard between two places of a recording, against how it
// sounds in its files: whether it lasted as long (within a tenth), and how
// closely its loudness rose and fell with theirs (1: the same shape). A
// clip that is silent, late, cut short, broken by a gap or garbled is
// heard with another length or shape.
struct Likeness {
    double lengthRatio = 0;
    double shape = 0;
};

Likeness likeness(const Recording& recording, qint64 from, qint64 to, const Samples& cue) {
    const std::vector<double> heard = loudnessOf(recording.samples() + from, to - from);
    const std::vector<double> meant = loudnessOf(cue.data(), qint64(cue.size()));
    if (heard.empty() || meant.empty()) {
        return {};
    }
    double both = 0;
    double heardOnly = 0;
    double meantOnly = 0;
    for (std::size_t i = 0; i < meant.size(); ++i) {
        const double h = i < heard.size() ? heard[i] : 0;
        both += h * meant[i];
        heardOnly += h * h;
        meantOnly += meant[i] * meant[i];
    }
    return {double(heard.size()) / double(meant.size()), both / std::sqrt(heardOnly * meantOnly)};
}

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

// The shown game with the real sound module, its sound on; the sound of
// each answer is what the story of play asked for.
class SoundedGame {
public:
    SoundedGame()
        : sound_(game.form(), game.window().story(), settings_, [] {
            return ui::sound::SoundModule::load({QStringLiteral(ARQAM_SOUND_MODULE_BUILD_DIR)});
        }) {
        QObject::connect(&game.window().story(), &ui::PlayStory::answered,
                         [this](const ui::AnswerStory& story) {
                             lastCue = ui::sound::SoundCues::answer(story);
                         });
    }
    bool started() {
        QSignalSpy loaded(&sound_, &ui::sound::Sound::loaded);
        return game.exposed() && (loaded.count() > 0 || loaded.wait()) && sound_.hasOutput();
    }
    // Answers as a child does, pressing OK; returns whether the answer was
    // judged.
    bool answer(bool right) {
        const game::Cell before = game.position();
        game.answerByHand(right);
        return game.position() != before || before == game::kFirstCell || before == game::kLastCell;
    }
    void tap(int digit) {
        QTest::mouseClick(&game.form(), Qt::LeftButton, {},
                          WindowPlaces::padKey(digit - 1).center());
    }
    QPushButton& button(platform::ControlRef control) {
        return *qobject_cast<QPushButton*>(game.form().widget(control));
    }

    ShownGame game;
    Clips lastCue;

private:
    ui::StoredSettings settings_;
    ui::sound::Sound sound_;
};

// The sound server the game and parec talk to, while it lives.
class ServerChoice {
public:
    explicit ServerChoice(const QString& address)
        : before_(qgetenv("PULSE_SERVER")) {
        qputenv("PULSE_SERVER", address.toUtf8());
    }
    ~ServerChoice() { qputenv("PULSE_SERVER", before_); }

private:
    QByteArray before_;
};

// Where one cue was heard, and what it should sound like.
struct PlayedCue {
    QString what;
    qint64 from;
    qint64 to;
    Samples cue;
};

// Waits for the cue to play out, and notes where it was heard.
PlayedCue waitFor(Recording& recording, qint64 from, const QString& what, const Clips& cue) {
    constexpr double kAfterSeconds = 0.3;
    QTest::qWait(int((lengthOf(cue) + kAfterSeconds) * 1000));
    return {what, from, recording.read(), samplesOf(cue)};
}

// Every cue heard whole, or the first that was not.
void verifyWhole(const Recording& recording, const std::vector<PlayedCue>& cues) {
    constexpr double kLengthWithin = 0.1;
    constexpr double kLeastShape = 0.95;
    Likeness worst{1, 1};
    for (const PlayedCue& played : cues) {
        const Likeness heard = likeness(recording, played.from, played.to, played.cue);
        if (std::abs(heard.lengthRatio - 1) > std::abs(worst.lengthRatio - 1)) {
            worst.lengthRatio = heard.lengthRatio;
        }
        worst.shape = std::min(worst.shape, heard.shape);
        QVERIFY2(std::abs(heard.lengthRatio - 1) <= kLengthWithin && heard.shape >= kLeastShape,
                 qPrintable(QStringLiteral("%1: heard for %2 of its length, shape %3")
                                .arg(played.what)
                                .arg(heard.lengthRatio)
                                .arg(heard.shape)));
    }
    qInfo("%zu cues heard whole; the farthest from its length: %.3f of it; the least like its "
          "shape: %.3f",
          cues.size(), worst.lengthRatio, worst.shape);
}

} // namespace

class SoundRealTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void heardInOrder();
    void everyPlayHeardWhole();
    void outOfRangeCueIsSilent();
    void frozenServerHoldsUpNothing();
    void soundComesBackWithTheServer_data();
    void soundComesBackWithTheServer();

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

// The same clips again and again, as a game plays them: fifty right answers
// in a row (a whole game to the last cell, then New and on) and fifty taps
// on one pad key. Each is heard whole, the fiftieth as the first.
void SoundRealTest::everyPlayHeardWhole() {
    constexpr int kAnswers = 50;
    constexpr int kTaps = 50;
    SoundedGame sounded;
    QVERIFY(sounded.started());
    Recording recording;
    QVERIFY(recording.started());
    std::vector<PlayedCue> cues;
    for (int i = 0; i < kAnswers; ++i) {
        if (sounded.game.position() == game::kLastCell) {
            sounded.button(game::controls::kNewButton).click();
        }
        const qint64 from = recording.read();
        const game::Cell cell = sounded.game.position();
        QVERIFY(sounded.answer(true));
        cues.push_back(waitFor(recording, from,
                               QStringLiteral("right answer %1, on cell %2").arg(i + 1).arg(cell),
                               sounded.lastCue));
    }
    for (int i = 0; i < kTaps; ++i) {
        const qint64 from = recording.read();
        sounded.tap(1);
        cues.push_back(waitFor(recording, from, QStringLiteral("tap %1 on key 1").arg(i + 1),
                               ui::sound::SoundCues::padTap(1)));
    }
    QVERIFY(recording.running());
    verifyWhole(recording, cues);
}

// A cue naming a clip the module does not have is refused whole, and the
// output plays on.
void SoundRealTest::outOfRangeCueIsSilent() {
    const auto output =
        ui::sound::SoundModule::load({QStringLiteral(ARQAM_SOUND_MODULE_BUILD_DIR)});
    QVERIFY(output != nullptr);
    Recording recording;
    QVERIFY(recording.started());
    const ui::sound::Clip past = ui::sound::kSoundFiles.size();
    const ui::sound::Clip one = ui::sound::numberClip(1);
    const qint64 start = recording.read();
    for (const Clips& cue : {Clips{past}, Clips{one, past}, Clips{one, past + 1000}}) {
        output->play(cue);
        QTest::qWait(300);
    }
    const qint64 refused = recording.read();
    output->play({one});
    const PlayedCue heard = waitFor(recording, refused, QStringLiteral("a clip it has"), {one});
    QCOMPARE(listen(recording, start, refused).peak, 0.0);
    verifyWhole(recording, {heard});
}

// A sound server frozen in the middle of a word: the window goes on
// answering, judging and showing the help, with no stall; the cues asked
// meanwhile are dropped, not played when the server wakes; the next one is
// heard whole.
void SoundRealTest::frozenServerHoldsUpNothing() {
    constexpr int kFrozenMs = 4000;
    constexpr int kRoundMs = 250;
    constexpr qint64 kLongestStallMs = 1000; // a frozen server once held it for 30 s
    constexpr int kWakeMs = 1500;
    SoundServer server;
    QVERIFY(server.start());
    const ServerChoice chosen(server.address());
    SoundedGame sounded;
    QVERIFY(sounded.started());
    Recording recording(QString::fromLatin1(SoundServer::kSink), server.address());
    QVERIFY(recording.started());
    QVERIFY(sounded.answer(false)); // "حاول مرة أخرى" goes on for seconds
    QTest::qWait(kRoundMs);
    server.freeze();
    const StallWatch watch;
    auto& help = sounded.button(game::controls::kHowToPlayButton);
    bool judged = true;
    bool helped = true;
    for (int round = 0; round < kFrozenMs / kRoundMs; ++round) {
        judged = sounded.answer(round % 2 == 0) && judged;
        sounded.tap(round % 9 + 1);
        const bool shown = sounded.game.forms().isVisible(game::controls::kHelpText);
        help.click();
        helped = sounded.game.forms().isVisible(game::controls::kHelpText) != shown && helped;
        QTest::qWait(kRoundMs);
    }
    const qint64 longest = watch.longestMs();
    server.thaw();
    QTest::qWait(kWakeMs);
    const qint64 woken = recording.read();
    QTest::qWait(kWakeMs);
    const qint64 from = recording.read();
    QVERIFY(sounded.answer(true));
    const PlayedCue next =
        waitFor(recording, from, QStringLiteral("the answer after"), sounded.lastCue);
    qInfo("longest stall of the window's thread with the server frozen: %lld ms", longest);
    QVERIFY(judged);
    QVERIFY(helped);
    QVERIFY(longest < kLongestStallMs);
    QCOMPARE(listen(recording, woken, from).peak, 0.0);
    verifyWhole(recording, {next});
}

// The server killed in the middle of a word and started again, or first
// started after the game: the next answer is heard, with nothing to do.
void SoundRealTest::soundComesBackWithTheServer_data() {
    QTest::addColumn<bool>("runningAtStart");
    QTest::newRow("killed and started again") << true;
    QTest::newRow("started after the game") << false;
}

void SoundRealTest::soundComesBackWithTheServer() {
    QFETCH(bool, runningAtStart);
    constexpr int kBackWithinMs = 1500;
    SoundServer server;
    QVERIFY(!runningAtStart || server.start());
    const ServerChoice chosen(server.address());
    SoundedGame sounded;
    QVERIFY(sounded.started());
    if (runningAtStart) {
        QVERIFY(sounded.answer(false));
        QTest::qWait(500);
        server.kill();
    }
    QVERIFY(sounded.answer(true)); // with no server: silent
    QVERIFY(server.start());
    Recording recording(QString::fromLatin1(SoundServer::kSink), server.address());
    QVERIFY(recording.started());
    QTest::qWait(kBackWithinMs);
    const qint64 from = recording.read();
    QVERIFY(sounded.answer(true));
    const PlayedCue next =
        waitFor(recording, from, QStringLiteral("the answer after"), sounded.lastCue);
    verifyWhole(recording, {next});
}

QTEST_MAIN(SoundRealTest)
#include "tst_sound_real.moc"
