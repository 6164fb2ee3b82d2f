// The game's sound without a sound device: which sounds tell each event,
// the speaker toggle (its place, its memory between runs, its absence from
// the page), and a game that plays on silently when the sound module is
// missing, broken, or has no server to play on. The sounds themselves are
// heard in tst_sound_real.
#include "GameFixture.h"
#include "StallWatch.h"
#include "WindowPlaces.h"

#include "game/TrackTables.h"
#include "ui/PlayStory.h"
#include "ui/SpeakerButton.h"
#include "ui/StoredSettings.h"
#include "ui/sound/Sound.h"
#include "ui/sound/SoundCues.h"
#include "ui/sound/SoundModule.h"

#include <QLibrary>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using ui::AnswerStory;
using ui::sound::Clips;
using ui::sound::SoundRole;
using Move = AnswerStory::Move;

namespace {

using Roles = QList<SoundRole>;

// A hung sound server stalled the window for 30 s at a time: anything
// near a second is that fault, not a busy machine.
constexpr qint64 kLongestStallMs = 1000;

// The roles of the clips, numbers as Number: what a listener tells apart.
Roles rolesOf(const Clips& clips) {
    Roles roles;
    for (const auto clip : clips) {
        roles << ui::sound::kSoundFiles.at(clip).role;
    }
    return roles;
}

// Plays nothing; keeps what it was asked.
class RecordingOutput : public ui::sound::SoundOutput {
public:
    explicit RecordingOutput(std::vector<Clips>& played, int& stops)
        : played_(played)
        , stops_(stops) {}
    void play(const Clips& clips) override { played_.push_back(clips); }
    void stop() override { ++stops_; }

private:
    std::vector<Clips>& played_;
    int& stops_;
};

// The shown game with its sound, the output recording what it is asked.
class SoundedGame : public GameFixture {
public:
    explicit SoundedGame(ui::sound::Sound::OutputLoader loader = {}) {
        if (!loader) {
            loader = [this] { return std::make_unique<RecordingOutput>(played, stops); };
        }
        sound =
            std::make_unique<ui::sound::Sound>(window().form(), window().story(), settings, loader);
    }
    ~SoundedGame() { sound.reset(); }

    // The window is shown and the sound has done all it does at start.
    bool started() {
        QSignalSpy loaded(sound.get(), &ui::sound::Sound::loaded);
        return QTest::qWaitForWindowExposed(&window().form()) &&
               (loaded.count() > 0 || loaded.wait());
    }
    ui::sound::SpeakerButton& button() { return *sound->button(); }

    std::vector<Clips> played;
    int stops = 0;
    ui::StoredSettings settings;
    std::unique_ptr<ui::sound::Sound> sound;
};

void tapPad(GameFixture& game, int digit) {
    QTest::mouseClick(&game.window().form(), Qt::LeftButton, {},
                      WindowPlaces::padKey(digit - 1).center());
}

QString moduleFolder() {
    return QStringLiteral(ARQAM_SOUND_MODULE_BUILD_DIR);
}

QString modulePath() {
    return moduleFolder() + "/" + QStringLiteral(ARQAM_SOUND_MODULE_FILE);
}

// A sound server that takes every connection and never answers, as a hung
// one does: PULSE_SERVER names it while it lives.
class HungServer {
public:
    HungServer() {
        server_.listen(dir_.filePath(QStringLiteral("native")));
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(&server_);
                ++connections;
            }
        });
        qputenv("PULSE_SERVER", ("unix:" + server_.fullServerName()).toUtf8());
    }
    ~HungServer() { qunsetenv("PULSE_SERVER"); }
    bool listening() const { return server_.isListening(); }

    int connections = 0;

private:
    QTemporaryDir dir_;
    QLocalServer server_;
};

// A few seconds of play as a child plays: answers, pad taps, and How to
// play pressed and pressed again. Returns whether every answer was judged
// and the help text came and went.
bool playAWhile(SoundedGame& game) {
    constexpr int kRounds = 8;
    constexpr int kBetweenMs = 300;
    auto* help =
        qobject_cast<QPushButton*>(game.window().form().widget(game::controls::kHowToPlayButton));
    bool played = true;
    for (int round = 0; round < kRounds; ++round) {
        const game::Cell before = game.position();
        const bool right = before == 1 || round % 2 == 0;
        game.answerByHand(right);
        played = played && game.position() != before;
        tapPad(game, round % 9 + 1);
        const bool helpShown = game.forms().isVisible(game::controls::kHelpText);
        help->click();
        played = played && game.forms().isVisible(game::controls::kHelpText) != helpShown;
        QTest::qWait(kBetweenMs);
    }
    return played;
}

} // namespace

class SoundTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void answerCues_data();
    void answerCues();
    void padAndCountCues_data();
    void padAndCountCues();
    void nothingBeforeTheFirstFrame();
    void speakerBetweenExitAndThumbnails();
    void playTellsWhatHappened();
    void toggleIsRemembered();
    void speakerOffIsSilent();
    void speakerIsNotOnThePage();
    void silentWithoutModule_data();
    void silentWithoutModule();
    void silentWithoutServer();
    void neverWaitsForAHungServer_data();
    void neverWaitsForAHungServer();
    void damagedModuleIsNotLoaded_data();
    void damagedModuleIsNotLoaded();
    void moduleRefusesAnotherBuild_data();
    void moduleRefusesAnotherBuild();
    void programDoesNotLinkTheSoundServer();

private:
    QTemporaryDir config_;
};

void SoundTest::initTestCase() {
    // The choice is kept under the configuration folder: a private one.
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

void SoundTest::init() {
    QFile::remove(ui::StoredSettings::defaultPath());
}

void SoundTest::answerCues_data() {
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("move");
    QTest::addColumn<bool>("reachedEnd");
    QTest::addColumn<Roles>("heard");
    using R = SoundRole;
    QTest::newRow("right, a step")
        << true << int(Move::Step) << false << Roles{R::Correct, R::Praise};
    QTest::newRow("right, a climb")
        << true << int(Move::Climb) << false << Roles{R::Correct, R::Ladder, R::Praise};
    QTest::newRow("right, over a snake's head")
        << true << int(Move::HopSnakeHead) << false << Roles{R::Correct, R::Hop, R::Praise};
    QTest::newRow("right on the last cell, staying")
        << true << int(Move::None) << false << Roles{R::Correct, R::Praise};
    QTest::newRow("right, reaching the last cell")
        << true << int(Move::Step) << true << Roles{R::Correct, R::Fanfare, R::Congrats};
    QTest::newRow("wrong, a step back")
        << false << int(Move::Step) << false << Roles{R::Wrong, R::TryAgain};
    QTest::newRow("wrong, a slide")
        << false << int(Move::Slide) << false << Roles{R::Wrong, R::Snake, R::TryAgain};
    QTest::newRow("wrong, over a ladder's foot")
        << false << int(Move::HopLadderFoot) << false << Roles{R::Wrong, R::Hop, R::TryAgain};
    QTest::newRow("wrong on cell 1")
        << false << int(Move::None) << false << Roles{R::Wrong, R::TryAgain};
}

void SoundTest::answerCues() {
    QFETCH(bool, correct);
    QFETCH(int, move);
    QFETCH(bool, reachedEnd);
    QFETCH(Roles, heard);
    AnswerStory story;
    story.correct = correct;
    story.move = Move(move);
    story.reachedEnd = reachedEnd;
    QCOMPARE(rolesOf(ui::sound::SoundCues::answer(story)), heard);
}

void SoundTest::padAndCountCues_data() {
    QTest::addColumn<bool>("pad");
    QTest::addColumn<int>("number");
    QTest::addColumn<Clips>("heard");
    using ui::sound::clipOf;
    using ui::sound::numberClip;
    QTest::newRow("pad 1") << true << 1 << Clips{clipOf(SoundRole::Tap), numberClip(1)};
    QTest::newRow("pad 10") << true << 10 << Clips{clipOf(SoundRole::Tap), numberClip(10)};
    QTest::newRow("count 1") << false << 1 << Clips{numberClip(1)};
    QTest::newRow("count 7") << false << 7 << Clips{numberClip(7)};
    QTest::newRow("count 10") << false << 10 << Clips{numberClip(10)};
    QTest::newRow("count past ten") << false << 11 << Clips{};
}

void SoundTest::padAndCountCues() {
    QFETCH(bool, pad);
    QFETCH(int, number);
    QFETCH(Clips, heard);
    QCOMPARE(pad ? ui::sound::SoundCues::padTap(number) : ui::sound::SoundCues::count(number),
             heard);
    // Each number says its own words.
    if (number <= ui::sound::kSpokenNumbers) {
        static const QStringList kNumbers{"واحد", "اثنان", "ثلاثة",  "أربعة", "خمسة",
                                          "ستة",  "سبعة",  "ثمانية", "تسعة",  "عشرة"};
        QCOMPARE(QString::fromUtf8(ui::sound::kSoundFiles.at(heard.back()).says),
                 kNumbers.at(number - 1));
    }
}

// The toggle, the stored choice and the module all wait for the first
// frame.
void SoundTest::nothingBeforeTheFirstFrame() {
    int loads = 0;
    SoundedGame game([&loads] {
        ++loads;
        return std::unique_ptr<ui::sound::SoundOutput>();
    });
    QCOMPARE(game.sound->button(), nullptr);
    QCOMPARE(loads, 0);
    QVERIFY(game.started());
    QVERIFY(game.sound->button() != nullptr);
    QCOMPARE(loads, 1);
}

void SoundTest::speakerBetweenExitAndThumbnails() {
    SoundedGame game;
    QVERIFY(game.started());
    const QRect speaker = game.button().geometry();
    QVERIFY(game.button().isVisible());
    QCOMPARE(speaker.size(), QSize(33, 33));
    QVERIFY(speaker.left() > WindowPlaces::kExitPlace.right());
    QVERIFY(speaker.right() < WindowPlaces::thumbnail(0).left());
    QCOMPARE(speaker.center().y(), WindowPlaces::kExitPlace.center().y());
    QCOMPARE(game.button().accessibleName(), QStringLiteral("الصوت"));
    QCOMPARE(game.button().accessibleDescription(), QStringLiteral("الصوت يعمل"));
    QCOMPARE(game.button().focusPolicy(), Qt::NoFocus);
    // On a small screen the window is drawn smaller, the toggle with it.
    constexpr qreal kSmall = 0.75;
    game.window().form().setScale(kSmall);
    const QRect small = game.button().geometry();
    QVERIFY2(std::abs(small.left() - speaker.left() * kSmall) <= 1 &&
                 std::abs(small.top() - speaker.top() * kSmall) <= 1 &&
                 std::abs(small.width() - speaker.width() * kSmall) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(small.left())
                            .arg(small.top())
                            .arg(small.width())
                            .arg(small.height())));
}

// Real events of play, through the story, reach the output.
void SoundTest::playTellsWhatHappened() {
    SoundedGame game;
    QVERIFY(game.started());
    game.placeOn(game::kLadders[0].foot - 1);
    game.answerByHand(true);
    game.placeOn(3); // a step back from here
    game.answerByHand(false);
    tapPad(game, 3);
    int shown = 0;
    while (!game.forms().isVisible(game::controls::countingPicture(std::int16_t(shown)))) {
        ++shown;
    }
    QTest::mouseClick(&game.window().form(), Qt::LeftButton, {},
                      WindowPlaces::countingPicture(shown).center());
    using R = SoundRole;
    QCOMPARE(game.played.size(), std::size_t(4));
    QCOMPARE(rolesOf(game.played[0]), (Roles{R::Correct, R::Ladder, R::Praise}));
    QCOMPARE(rolesOf(game.played[1]), (Roles{R::Wrong, R::TryAgain}));
    QCOMPARE(game.played[2], (Clips{ui::sound::clipOf(R::Tap), ui::sound::numberClip(3)}));
    QCOMPARE(game.played[3], Clips{ui::sound::numberClip(1)});
}

void SoundTest::toggleIsRemembered() {
    {
        SoundedGame game;
        QVERIFY(game.started());
        QVERIFY(game.sound->isOn());
        QTest::mouseClick(&game.button(), Qt::LeftButton);
        QVERIFY(!game.sound->isOn());
        QVERIFY(!game.button().isChecked());
        QCOMPARE(game.button().accessibleDescription(), QStringLiteral("الصوت مغلق"));
        QCOMPARE(game.stops, 1);
    }
    {
        SoundedGame game;
        QVERIFY(game.started());
        QVERIFY(!game.sound->isOn());
        QVERIFY(!game.button().isChecked());
        QTest::mouseClick(&game.button(), Qt::LeftButton);
        QVERIFY(game.sound->isOn());
    }
    SoundedGame game;
    QVERIFY(game.started());
    QVERIFY(game.sound->isOn());
    // The two choices stored, and nothing else.
    const QSettings stored(ui::StoredSettings::defaultPath(), QSettings::IniFormat);
    QStringList keys = stored.allKeys();
    keys.sort();
    QCOMPARE(keys,
             (QStringList{ui::StoredSettings::kSoundOnKey, ui::StoredSettings::kFullScreenKey}));
}

void SoundTest::speakerOffIsSilent() {
    SoundedGame game;
    QVERIFY(game.started());
    game.sound->setOn(false);
    game.answerByHand(true);
    tapPad(game, 2);
    QVERIFY(game.played.empty());
    game.sound->setOn(true);
    game.answerByHand(false);
    QCOMPARE(game.played.size(), std::size_t(1));
}

// The page is the window's controls; the toggle is none of them.
void SoundTest::speakerIsNotOnThePage() {
    SoundedGame game;
    QVERIFY(game.started());
    platform::FormWindow& form = game.window().form();
    const QRect speaker = game.button().geometry();
    auto page = [&form] {
        QImage image(form.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        form.paintPage(painter);
        return image;
    };
    const QImage withSpeaker = page();
    game.button().hide();
    const QImage without = page();
    game.button().show();
    QCOMPARE(withSpeaker.copy(speaker), without.copy(speaker));
    // While the window itself shows it there.
    QVERIFY(form.grab(speaker).toImage().convertToFormat(QImage::Format_RGB32) !=
            withSpeaker.copy(speaker));
}

void SoundTest::silentWithoutModule_data() {
    QTest::addColumn<QByteArray>("module");
    QTest::newRow("no module") << QByteArray();
    QTest::newRow("a broken module") << QByteArray("not a shared library");
}

void SoundTest::silentWithoutModule() {
    QFETCH(QByteArray, module);
    QTemporaryDir folder;
    if (!module.isEmpty()) {
        QFile file(folder.filePath(QStringLiteral(ARQAM_SOUND_MODULE_FILE)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(module);
    }
    const QStringList folders{folder.path()};
    SoundedGame game([folders] { return ui::sound::SoundModule::load(folders); });
    QVERIFY(game.started());
    QVERIFY(!game.sound->hasOutput());
    QVERIFY(game.button().isVisible());
    const game::Cell before = game.position();
    game.answerByHand(true);
    QCOMPARE(game.position(), before + 1);
}

// The real module, its server gone: no message, no wait, play goes on.
void SoundTest::silentWithoutServer() {
    QTemporaryDir nowhere;
    qputenv("PULSE_SERVER", ("unix:" + nowhere.filePath(QStringLiteral("native"))).toUtf8());
    static QStringList said;
    said.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { said << message; });
    qint64 longestStallMs = 0;
    {
        const QStringList folders{moduleFolder()};
        SoundedGame game([folders] { return ui::sound::SoundModule::load(folders); });
        QVERIFY(game.started());
        QVERIFY(game.sound->hasOutput());
        const StallWatch watch;
        QVERIFY(playAWhile(game));
        longestStallMs = watch.longestMs();
    }
    qInstallMessageHandler(previous);
    qunsetenv("PULSE_SERVER");
    qInfo("longest stall of the window's thread: %lld ms", longestStallMs);
    QVERIFY(longestStallMs < kLongestStallMs);
    QCOMPARE(said, QStringList());
}

// A sound server that never answers holds up nothing: the window's thread
// keeps its timers, answers are judged and the help comes and goes. With
// the sound off the server never hears from the game at all.
void SoundTest::neverWaitsForAHungServer_data() {
    QTest::addColumn<bool>("soundOn");
    QTest::newRow("sound on") << true;
    QTest::newRow("sound off") << false;
}

void SoundTest::neverWaitsForAHungServer() {
    QFETCH(bool, soundOn);
    HungServer server;
    QVERIFY(server.listening());
    {
        ui::StoredSettings settings;
        settings.setSoundOn(soundOn);
    }
    const QStringList folders{moduleFolder()};
    SoundedGame game([folders] { return ui::sound::SoundModule::load(folders); });
    QVERIFY(game.started());
    QCOMPARE(game.sound->isOn(), soundOn);
    const StallWatch watch;
    QVERIFY(playAWhile(game));
    qInfo("longest stall of the window's thread: %lld ms; connections: %d", watch.longestMs(),
          server.connections);
    QVERIFY(watch.longestMs() < kLongestStallMs);
    if (soundOn) {
        QVERIFY(game.sound->hasOutput());
        QVERIFY(server.connections > 0);
    } else {
        QVERIFY(!game.sound->hasOutput());
        QCOMPARE(server.connections, 0);
    }
}

// A module cut short would be mapped all the same and end the game with
// SIGBUS; it is passed over, and the game plays on silently.
void SoundTest::damagedModuleIsNotLoaded_data() {
    QTest::addColumn<double>("keep");
    QTest::newRow("half of it") << 0.5;
    QTest::newRow("all but its last bytes") << 0.999;
}

void SoundTest::damagedModuleIsNotLoaded() {
    QFETCH(double, keep);
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral(ARQAM_SOUND_MODULE_FILE));
    QVERIFY(QFile::copy(modulePath(), copy));
    QFile file(copy);
    QVERIFY(file.resize(qint64(double(file.size()) * keep)));
    const QStringList folders{folder.path()};
    SoundedGame game([folders] { return ui::sound::SoundModule::load(folders); });
    QVERIFY(game.started());
    QVERIFY(!game.sound->hasOutput());
    const game::Cell before = game.position();
    game.answerByHand(true);
    QCOMPARE(game.position(), before + 1);
}

// A module from another build, found where this one is installed, makes
// no output for a program whose output or sound table differs.
void SoundTest::moduleRefusesAnotherBuild_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("clips");
    QTest::addColumn<bool>("made");
    const int version = ui::sound::kSoundOutputVersion;
    const int clips = int(ui::sound::kSoundFiles.size());
    QTest::newRow("this build") << version << clips << true;
    QTest::newRow("an older output") << version - 1 << clips << false;
    QTest::newRow("a newer output") << version + 1 << clips << false;
    QTest::newRow("one clip fewer") << version << clips - 1 << false;
    QTest::newRow("one clip more") << version << clips + 1 << false;
}

void SoundTest::moduleRefusesAnotherBuild() {
    QFETCH(int, version);
    QFETCH(int, clips);
    QFETCH(bool, made);
    QLibrary module(modulePath());
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    auto create =
        reinterpret_cast<ui::sound::CreateOutput>(module.resolve(ui::sound::kCreateOutputSymbol));
    QVERIFY(create != nullptr);
    const std::unique_ptr<ui::sound::SoundOutput> output(create(version, std::size_t(clips)));
    QCOMPARE(output != nullptr, made);
}

// The sound server's library would slow the first frame: only the module
// links it.
void SoundTest::programDoesNotLinkTheSoundServer() {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {"--dynamic", QStringLiteral(ARQAM_BINARY)});
    QVERIFY(readelf.waitForFinished());
    const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
    QVERIFY2(needed.contains(QStringLiteral("libQt6Widgets")), qPrintable(needed));
    QVERIFY2(!needed.contains(QStringLiteral("libpulse")), qPrintable(needed));
    QVERIFY2(!needed.contains(QStringLiteral("Multimedia")), qPrintable(needed));
    readelf.start(QStringLiteral("readelf"),
                  {"--dynamic", moduleFolder() + "/" + QStringLiteral(ARQAM_SOUND_MODULE_FILE)});
    QVERIFY(readelf.waitForFinished());
    QVERIFY(QString::fromUtf8(readelf.readAllStandardOutput()).contains("libpulse.so"));
}

QTEST_MAIN(SoundTest)
#include "tst_sound.moc"
