// What a screen reader hears of play through the real AT-SPI bus: the
// game runs here, and tests/atspi_listen.py, a child on the same bus,
// reports the notifications Orca would speak and where the focus goes.
#include "GameFixture.h"
#include "game/Controls.h"
#include "game/TrackTables.h"
#include "ui/SpeakerButton.h"
#include "ui/StoredSettings.h"
#include "ui/app/QtArabic.h"
#include "ui/sound/Sound.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A reader speaks at once: the sentence is due well within a second.
constexpr int kHeardWithinMs = 1000;
// The listener's start and the bus's first answer take longer.
constexpr int kListenerStartMs = 20000;
const QString kAnswerBoxName = QStringLiteral("اكتب العدد");
// Said until the bus carries what the game says; late ones are not counted.
const QString kProbe = QStringLiteral("probe");
// What a reader says before each sentence: the announcement's role, in
// Arabic whatever the user's locale.
const QString kAnnouncementRole = QStringLiteral("إشعار");

} // namespace

class TestSpokenPlay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init() {
        heard_.clear();
        roles_.clear();
    }
    void answerIsSpoken_data();
    void answerIsSpoken();
    void soundToggleIsSpoken();

private:
    // Waits for the listener to report a sentence spoken.
    bool hears(const QString& sentence, int withinMs = kHeardWithinMs);
    void readListener();
    // The focus the listener saw move anywhere but to the answer box.
    QStringList focusElsewhere() const;

    QProcess listener_;
    QStringList heard_;   // spoken sentences, in order
    QStringList roles_;   // the role said before each
    QStringList focused_; // names the focus went to
    QByteArray pending_;
    bool probed_ = false; // the first probe was heard
};

void TestSpokenPlay::initTestCase() {
    // A user whose desktop speaks English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ui::QtArabic::install(*QCoreApplication::instance());
    connect(&listener_, &QProcess::readyReadStandardOutput, this, &TestSpokenPlay::readListener);
    listener_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    listener_.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(ARQAM_TESTS_DIR "/atspi_listen.py")});
    QVERIFY(listener_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(heard_.contains(QStringLiteral("ready")), kListenerStartMs);
    // The bridge learns of the new listener through the registry: until
    // then it sends nothing, so say something until it is heard.
    GameFixture game;
    QTRY_VERIFY_WITH_TIMEOUT(
        (game.window().form().accessibility().announce(kProbe), heard_.contains(kProbe)),
        kListenerStartMs);
    probed_ = true;
}

void TestSpokenPlay::cleanupTestCase() {
    listener_.kill();
    listener_.waitForFinished();
}

void TestSpokenPlay::readListener() {
    pending_ += listener_.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QStringList fields = QString::fromUtf8(pending_.left(end)).split(u'\t');
        pending_.remove(0, end + 1);
        if (fields.value(0) == QStringLiteral("focus")) {
            focused_.append(fields.value(2));
        } else {
            const QString said = fields.size() > 1 ? fields.value(1) : fields.value(0);
            if (said != kProbe || !probed_) {
                heard_.append(said);
                roles_.append(fields.value(2));
            }
        }
    }
}

bool TestSpokenPlay::hears(const QString& sentence, int withinMs) {
    if (!QTest::qWaitFor([&] { return heard_.contains(sentence); }, withinMs)) {
        qWarning() << "heard" << heard_ << "not" << sentence;
        return false;
    }
    return true;
}

QStringList TestSpokenPlay::focusElsewhere() const {
    QStringList elsewhere;
    for (const QString& name : focused_) {
        if (name != kAnswerBoxName) {
            elsewhere.append(name);
        }
    }
    return elsewhere;
}

void TestSpokenPlay::answerIsSpoken_data() {
    QTest::addColumn<game::Cell>("from");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("sentence");
    using namespace game;
    QTest::newRow("wrong on the first cell")
        << kFirstCell << false << "إجابة خاطئة. الخانة 1. النتيجة 0 من 1.";
    QTest::newRow("right, a step")
        << kFirstCell << true << "إجابة صحيحة. الخانة 2. النتيجة 1 من 1.";
    QTest::newRow("right, up a ladder") << Cell(kLadders[0].foot - 1) << true
                                        << "إجابة صحيحة. الخانة 14، صعدت السلم. النتيجة 1 من 1.";
    QTest::newRow("wrong, down a snake")
        << kSnakeSlides[0].from << false
        << "إجابة خاطئة. الخانة 4، نزلت مع الثعبان. النتيجة 0 من 1.";
    QTest::newRow("right, over a snake's head")
        << Cell(kSnakeHeadSkips[0].head - 1) << true
        << "إجابة صحيحة. الخانة 16، تجاوزت رأس الثعبان. النتيجة 1 من 1.";
    QTest::newRow("wrong, past a ladder's foot")
        << kLadderDenials[0].from << false
        << "إجابة خاطئة. الخانة 7، تجاوزت السلم. النتيجة 0 من 1.";
    QTest::newRow("the last cell")
        << Cell(kLastCell - 1) << true
        << "إجابة صحيحة. وصلت إلى الخانة 70، انتهت اللعبة. النتيجة 1 من 1. "
           "اضغط طباعة أو جديد.";
}

void TestSpokenPlay::answerIsSpoken() {
    QFETCH(game::Cell, from);
    QFETCH(bool, correct);
    QFETCH(QString, sentence);
    GameFixture game;
    QWidget* answerBox = game.window().form().widget(game::controls::kAnswerBox);
    game.window().form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.window().form()));
    QTRY_COMPARE(QApplication::focusWidget(), answerBox);
    game.placeOn(from);
    game.answerByHand(correct);
    QVERIFY(hears(sentence));
    QCOMPARE(heard_.size(), 1);
    QCOMPARE(roles_, QStringList{kAnnouncementRole});
    QCOMPARE(QApplication::focusWidget(), answerBox);
    QCOMPARE(focusElsewhere(), QStringList());
}

void TestSpokenPlay::soundToggleIsSpoken() {
    QTemporaryDir settingsFolder;
    QVERIFY(settingsFolder.isValid());
    ui::StoredSettings settings(settingsFolder.filePath(QStringLiteral("settings.ini")));
    GameFixture game;
    ui::sound::Sound sound(game.window().form(), game.window().story(), settings,
                           [] { return std::unique_ptr<ui::sound::SoundOutput>(); });
    QSignalSpy loaded(&sound, &ui::sound::Sound::loaded);
    QVERIFY(loaded.wait());
    QWidget* answerBox = game.window().form().widget(game::controls::kAnswerBox);
    game.window().form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.window().form()));
    QTRY_COMPARE(QApplication::focusWidget(), answerBox);

    QTest::keyClick(answerBox, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(hears(ui::sound::SpeakerButton::kOffState));
    QTest::keyClick(answerBox, Qt::Key_M, Qt::ControlModifier);
    QVERIFY(hears(ui::sound::SpeakerButton::kOnState));
    heard_.clear();
    sound.button()->click();
    QVERIFY(hears(ui::sound::SpeakerButton::kOffState));
    QCOMPARE(heard_.size(), 1);
    QCOMPARE(QApplication::focusWidget(), answerBox);
    QCOMPARE(focusElsewhere(), QStringList());
}

QTEST_MAIN(TestSpokenPlay)
#include "tst_spoken_play.moc"
