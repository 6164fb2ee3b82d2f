// The real program in a Wayland session, on the westons of
// tests/with-services: it shows itself as a Wayland client of its own accord
// (an X server is there too, as XWayland is), at its full size on a big
// output and drawn smaller to fit a small one, frame and all. It draws what
// it draws anywhere else, takes an answer from the keyboard, plays the
// answer's sound, and ends by Exit with nothing said on stderr.
#include "GameFixture.h"
#include "SoundRecording.h"
#include "StartedProgram.h"
#include "WestonOutput.h"
#include "WindowPlaces.h"

#include "ui/StoredSettings.h"
#include "ui/sound/Sound.h"

#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr QSize kFullSize = WindowPlaces::kClientArea.size();
// Generous: the window system answers within a second.
constexpr int kGuardMs = 10000;
// The answer box is black; its cursor, white.
constexpr int kCursorGrey = 128;
// A 10 ms frame louder than this (RMS, of full scale 32767) is sound: far
// above the null sink's silence (exactly 0), far below any of the game's
// sounds.
constexpr int kFrameSamples = kRate / 100;
constexpr double kLoudRms = 184;

// The environment a desktop session on Wayland gives the program: no
// platform named, the session's type, its compositor, and the X server of
// the tests (as XWayland would be) that the program must leave alone. Its
// settings are its own, so the sound is on.
QProcessEnvironment waylandSession(const WestonOutput& output, const QTemporaryDir& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), output.socket());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settings.path());
    return environment;
}

// A rectangle of the full-size window, on a window drawn at scale whose
// client area starts at origin.
QRect onOutput(QRect place, QPoint origin, qreal scale) {
    return {origin + (QPointF(place.topLeft()) * scale).toPoint(),
            (QSizeF(place.size()) * scale).toSize()};
}

// How many pixels of area differ between two pictures of one size.
qsizetype differences(const QImage& a, const QImage& b, QRect area) {
    qsizetype count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return count;
}

bool oneColour(const QImage& picture) {
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != first) {
                return false;
            }
        }
    }
    return true;
}

// Whether a 10 ms frame from sample `from` on holds sound.
bool loudFrom(Recording& recording, qint64 from) {
    const qint64 end = recording.read();
    for (qint64 frame = from; frame + kFrameSamples <= end; frame += kFrameSamples) {
        double sum = 0;
        for (qint64 i = frame; i < frame + kFrameSamples; ++i) {
            const double sample = recording.samples()[i];
            sum += sample * sample;
        }
        if (std::sqrt(sum / kFrameSamples) > kLoudRms) {
            return true;
        }
    }
    return false;
}

// The real program started in a Wayland session on one output, once weston
// shows its window.
class GameOnWayland {
public:
    GameOnWayland(WestonOutput& output, QProcessEnvironment environment)
        : output_(output)
        , program_(QStringLiteral(ARQAM_BINARY), std::move(environment)) {}

    // Waits for the first frame and for weston to show the window; false,
    // with the reason in *why, if either never came.
    bool shown(QString* why) {
        if (program_.waitForWindow().isEmpty()) {
            *why = QStringLiteral("no first frame (exit status %1, code %2): %3")
                       .arg(program_.process.exitStatus())
                       .arg(program_.process.exitCode())
                       .arg(program_.errors());
            return false;
        }
        const qint64 pid = program_.process.processId();
        if (!QTest::qWaitFor([&] { return (window_ = output_.windowOf(pid)).has_value(); },
                             kGuardMs)) {
            *why = QStringLiteral("weston shows no window of the program as a Wayland client");
            return false;
        }
        return true;
    }

    const WestonOutput::Window& window() const { return *window_; }
    qreal scale() const { return qreal(window_->client.width()) / kFullSize.width(); }
    QImage clientArea() const { return output_.picture().copy(window_->client); }

    // Waits until the client area shows, in the given part of the full-size
    // window, what reference shows there; the pixels that still differ
    // then, or 0.
    qsizetype waitToShow(const QImage& reference, QRect part) {
        qsizetype left = -1;
        const bool same = QTest::qWaitFor(
            [&] {
                const QImage shown = clientArea();
                left = shown.size() == reference.size() ? differences(shown, reference, part)
                                                        : part.width() * part.height();
                return left == 0;
            },
            kGuardMs);
        return same ? 0 : left;
    }

    // Waits until the empty answer box shows its blinking cursor, as it
    // does once the window has the keyboard; false if it never did.
    bool hasKeyboard() const {
        constexpr int kInset = 3;
        const QRect inside = onOutput(WindowPlaces::kAnswerBoxPlace, QPoint(), scale())
                                 .adjusted(kInset, kInset, -kInset, -kInset);
        return QTest::qWaitFor(
            [&] {
                const QImage box = clientArea().copy(inside);
                for (int y = 0; y < box.height(); ++y) {
                    for (int x = 0; x < box.width(); ++x) {
                        if (qGray(box.pixel(x, y)) > kCursorGrey) {
                            return true;
                        }
                    }
                }
                return false;
            },
            kGuardMs);
    }

    // Clicks Exit and waits for the program to end; false, with the reason
    // in *why, unless it ended as Exit ends it, saying nothing.
    bool endedByExit(QString* why) {
        if (!output_.click(
                onOutput(WindowPlaces::kExitPlace, window_->client.topLeft(), scale()).center(),
                program_.process.processId())) {
            *why = QStringLiteral("the pointer never reached the window");
            return false;
        }
        const bool ended = QTest::qWaitFor(
            [this] { return program_.process.state() == QProcess::NotRunning; }, kGuardMs);
        if (!ended || program_.process.exitStatus() != QProcess::NormalExit ||
            program_.process.exitCode() != 0) {
            *why = QStringLiteral("Exit did not end the program with code 0 (code %1), stderr:\n%2")
                       .arg(program_.process.exitCode())
                       .arg(program_.errors());
            return false;
        }
        *why = program_.errors();
        return why->isEmpty();
    }

private:
    WestonOutput& output_;
    StartedProgram program_;
    std::optional<WestonOutput::Window> window_;
};

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void showsItselfAtItsSize_data();
    void showsItselfAtItsSize();
    void takesAnAnswerAsOnX();
    void answerHeard();

private:
    // The game as this process draws it on its test platform: at start, and
    // after the first answer, right.
    QImage atStart_;
    QImage afterRightAnswer_;
    QTemporaryDir settings_;
};

void WaylandTest::initTestCase() {
    for (const char* prefix : {"ARQAM_WAYLAND", "ARQAM_SMALL_WAYLAND"}) {
        QVERIFY2(WestonOutput(QString::fromLatin1(prefix)).ready(),
                 "needs the westons of tests/with-services");
    }
    QVERIFY(settings_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings_.path()));
    GameFixture game;
    // The speaker button, as the sound shows it once loaded; nothing heard.
    ui::StoredSettings settings;
    ui::sound::Sound sound(game.window().form(), game.window().story(), settings,
                           [] { return std::unique_ptr<ui::sound::SoundOutput>(); });
    QSignalSpy loaded(&sound, &ui::sound::Sound::loaded);
    QVERIFY(loaded.wait());
    atStart_ = game.window().form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The first question is part of the layout: five pictures.
    game.answer(QStringLiteral("5"));
    afterRightAnswer_ = game.window().form().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void WaylandTest::showsItselfAtItsSize_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("drawnSmaller");
    QTest::newRow("big output") << "ARQAM_WAYLAND" << false;
    QTest::newRow("small output") << "ARQAM_SMALL_WAYLAND" << true;
}

void WaylandTest::showsItselfAtItsSize() {
    QFETCH(QString, output);
    QFETCH(bool, drawnSmaller);
    WestonOutput weston(output);
    GameOnWayland game(weston, waylandSession(weston, settings_));
    QString why;
    QVERIFY2(game.shown(&why), qPrintable(why));

    const QRect screen = weston.geometry();
    const QRect whole = game.window().whole;
    const QSize client = game.window().client.size();
    QVERIFY2(screen.contains(whole), qPrintable(QStringLiteral("window %1x%2 at %3,%4")
                                                    .arg(whole.width())
                                                    .arg(whole.height())
                                                    .arg(whole.x())
                                                    .arg(whole.y())));
    if (drawnSmaller) {
        QVERIFY2(client.width() < kFullSize.width() && client.height() < kFullSize.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(client.width()).arg(client.height())));
        // Everything shrinks alike, as much as the output needs and no more:
        // the frame touches two of its edges.
        QVERIFY(std::abs(client.height() - qRound(client.width() * qreal(kFullSize.height()) /
                                                  kFullSize.width())) <= 1);
        QVERIFY(whole.width() == screen.width() || whole.height() == screen.height());
    } else {
        QCOMPARE(client, kFullSize);
    }
    QVERIFY(!oneColour(game.clientArea()));
    QVERIFY2(game.endedByExit(&why), qPrintable(why));
}

void WaylandTest::takesAnAnswerAsOnX() {
    WestonOutput weston(QStringLiteral("ARQAM_WAYLAND"));
    GameOnWayland game(weston, waylandSession(weston, settings_));
    QString why;
    QVERIFY2(game.shown(&why), qPrintable(why));
    QCOMPARE(game.window().client.size(), kFullSize);
    // All of it, but for the answer box's blinking cursor.
    const QRegion all = QRegion(WindowPlaces::kClientArea) - WindowPlaces::kAnswerBoxPlace;
    for (const QRect& part : all) {
        QCOMPARE(game.waitToShow(atStart_, part), qsizetype(0));
    }

    QVERIFY(game.hasKeyboard());
    weston.key("5");
    weston.key("Return");
    // The token on cell 2 and the score of one right answer; the next
    // question is the timers' to choose.
    QCOMPARE(game.waitToShow(afterRightAnswer_, WindowPlaces::kBoard), qsizetype(0));
    QCOMPARE(game.waitToShow(afterRightAnswer_, WindowPlaces::kScorePanel), qsizetype(0));
    QVERIFY2(game.endedByExit(&why), qPrintable(why));
}

void WaylandTest::answerHeard() {
    WestonOutput weston(QStringLiteral("ARQAM_WAYLAND"));
    const QString server = qEnvironmentVariable("ARQAM_PULSE_SERVER");
    QVERIFY2(!server.isEmpty(), "needs the sound server of tests/with-services");
    QProcessEnvironment session = waylandSession(weston, settings_);
    session.insert(QStringLiteral("PULSE_SERVER"), server);
    Recording recording(qEnvironmentVariable("ARQAM_PULSE_SINK"), server);
    QVERIFY(recording.started());
    GameOnWayland game(weston, session);
    QString why;
    QVERIFY2(game.shown(&why), qPrintable(why));
    QVERIFY(!loudFrom(recording, 0));

    QVERIFY(game.hasKeyboard());
    const qint64 answered = recording.read();
    weston.key("5");
    weston.key("Return");
    QVERIFY(QTest::qWaitFor([&] { return loudFrom(recording, answered); }, kGuardMs));
    QVERIFY2(game.endedByExit(&why), qPrintable(why));
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
