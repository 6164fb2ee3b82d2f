// Touch on the real window, as on a touch-screen computer: a tap acts as a
// click on every control a child taps, a tap on a text box selects its text
// as a click does, a long press or a drag in the answer box brings no menu
// and leaves its text ready to be replaced, and two fingers at once do
// nothing harmful.
#include "ShownGame.h"
#include "WindowPlaces.h"

#include "game/TrackTables.h"
#include "ui/PlayStory.h"
#include "ui/SpeakerButton.h"
#include "ui/StoredSettings.h"
#include "ui/sound/Sound.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace game::controls;

namespace {

// Longer than any press-and-hold a desktop or Qt would turn into a menu.
constexpr int kLongPressMs = 1500;

// The shown game with its sound (silent: no output) for the speaker toggle.
class TouchedGame : public ShownGame {
public:
    TouchedGame()
        : sound_(form(), window().story(), settings_,
                 [] { return std::unique_ptr<ui::sound::SoundOutput>(); }) {}
    bool started() {
        QSignalSpy loaded(&sound_, &ui::sound::Sound::loaded);
        return exposed() && (loaded.count() > 0 || loaded.wait());
    }
    ui::sound::Sound& sound() { return sound_; }

private:
    ui::StoredSettings settings_;
    ui::sound::Sound sound_;
};

// The one touch screen of the test: Qt keeps a device it is told of until
// the test deletes it.
QPointingDevice* gScreen = nullptr;

class Finger {
public:
    explicit Finger(QWidget& window)
        : window_(window)
        , screen_(gScreen) {}

    void tap(QPoint at) {
        QTest::touchEvent(&window_, screen_).press(0, at);
        QTest::touchEvent(&window_, screen_).release(0, at);
        QCoreApplication::processEvents();
    }
    void hold(QPoint at, int ms) {
        QTest::touchEvent(&window_, screen_).press(0, at);
        QTest::qWait(ms);
        QTest::touchEvent(&window_, screen_).release(0, at);
        QCoreApplication::processEvents();
    }
    void drag(QPoint from, QPoint to) {
        QTest::touchEvent(&window_, screen_).press(0, from);
        QTest::touchEvent(&window_, screen_).move(0, (from + to) / 2);
        QTest::touchEvent(&window_, screen_).move(0, to);
        QTest::touchEvent(&window_, screen_).release(0, to);
        QCoreApplication::processEvents();
    }
    // Two fingers down at once, then both lifted.
    void twoFingers(QPoint first, QPoint second) {
        QTest::touchEvent(&window_, screen_).press(0, first).press(1, second);
        QTest::touchEvent(&window_, screen_).release(0, first).release(1, second);
        QCoreApplication::processEvents();
    }

private:
    QWidget& window_;
    QPointingDevice* screen_;
};

using Check = std::function<bool(TouchedGame&)>;
using Prepare = std::function<void(TouchedGame&)>;

} // namespace

Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(Prepare)

class TouchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void tapIsAClick_data();
    void tapIsAClick();
    void tapOnBoxesPicturesAndSpeaker();
    void longPressAndDragInTheAnswerBox_data();
    void longPressAndDragInTheAnswerBox();
    void twoFingersDoNoHarm();

private:
    QTemporaryDir config_;
};

void TouchTest::initTestCase() {
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    gScreen = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
}

void TouchTest::cleanupTestCase() {
    delete gScreen;
    gScreen = nullptr;
}

void TouchTest::tapIsAClick_data() {
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<Check>("happened");
    const Prepare nothing = [](TouchedGame&) {};
    const Prepare rightAnswer = [](TouchedGame& game) {
        game.forms().setText(kAnswerBox, game.expected());
    };
    const Prepare finished = [](TouchedGame& game) {
        game.placeOn(game::kLastCell - 1);
        game.answerCorrectly();
    };
    QTest::newRow("pad key 3") << nothing << WindowPlaces::padKey(2)
                               << Check([](TouchedGame& game) {
                                      return game.text(kAnswerBox) == QStringLiteral("3");
                                  });
    QTest::newRow("OK") << rightAnswer << WindowPlaces::kOkPlace
                        << Check([](TouchedGame& game) { return game.position() == 2; });
    QTest::newRow("How to play") << nothing << WindowPlaces::kHowToPlayPlace
                                 << Check([](TouchedGame& game) {
                                        return game.forms().isVisible(kHelpText);
                                    });
    QTest::newRow("a background thumbnail")
        << nothing << WindowPlaces::thumbnail(3) << Check([](TouchedGame& game) {
               return game.forms().windowPicture() == game.forms().picture(backgroundThumbnail(3));
           });
    QTest::newRow("Print, to the private queue")
        << finished << WindowPlaces::kPrintPlace << Check([](TouchedGame& game) {
               return game.position() == game::kFirstCell && game.forms().isEnabled(kOkButton);
           });
    QTest::newRow("New") << finished << WindowPlaces::kNewPlace << Check([](TouchedGame& game) {
        return game.position() == game::kFirstCell && game.forms().isEnabled(kOkButton);
    });
}

void TouchTest::tapIsAClick() {
    QFETCH(Prepare, prepare);
    QFETCH(QRect, place);
    QFETCH(Check, happened);
    TouchedGame game;
    QVERIFY(game.started());
    prepare(game);
    QVERIFY(!happened(game));
    Finger(game.form()).tap(place.center());
    QTRY_VERIFY(happened(game));
}

// A tap on a box selects its text and gives it the focus; a tap on a
// counting picture counts it; a tap on the speaker turns the sound off.
void TouchTest::tapOnBoxesPicturesAndSpeaker() {
    TouchedGame game;
    QVERIFY(game.started());
    Finger finger(game.form());
    for (const auto& [box, place] : {std::pair{kAnswerBox, WindowPlaces::kAnswerBoxPlace},
                                     std::pair{kNameBox, WindowPlaces::kNameBoxPlace}}) {
        game.forms().setText(box, QStringLiteral("42"));
        finger.tap(place.center());
        auto* edit = qobject_cast<QLineEdit*>(game.form().widget(box));
        QTRY_COMPARE(edit->selectedText(), QStringLiteral("42"));
        QCOMPARE(game.form().focusWidget(), edit);
    }
    QSignalSpy counted(&game.window().story(), &ui::PlayStory::pictureCounted);
    finger.tap(WindowPlaces::countingPicture(0).center());
    QTRY_COMPARE(counted.count(), 1);
    QVERIFY(game.sound().isOn());
    finger.tap(game.sound().button()->geometry().center());
    QTRY_VERIFY(!game.sound().isOn());
}

void TouchTest::longPressAndDragInTheAnswerBox_data() {
    QTest::addColumn<bool>("drag");
    QTest::newRow("a long press") << false;
    QTest::newRow("a drag across the box") << true;
}

void TouchTest::longPressAndDragInTheAnswerBox() {
    QFETCH(bool, drag);
    TouchedGame game;
    QVERIFY(game.started());
    game.forms().setText(kAnswerBox, QStringLiteral("42"));
    Finger finger(game.form());
    const QRect box = WindowPlaces::kAnswerBoxPlace;
    if (drag) {
        finger.drag(QPoint(box.left() + 3, box.center().y()),
                    QPoint(box.right() - 3, box.center().y()));
    } else {
        finger.hold(box.center(), kLongPressMs);
    }
    QTest::qWait(100);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    auto* edit = qobject_cast<QLineEdit*>(game.form().widget(kAnswerBox));
    QCOMPARE(edit->selectedText(), QStringLiteral("42"));
    // The next tap on the pad replaces it, as for a child who tapped the box.
    finger.tap(WindowPlaces::padKey(6).center());
    QTRY_COMPARE(game.text(kAnswerBox), QStringLiteral("7"));
}

// Two fingers on two pad keys, and on the board: at most one key is taken,
// the token stays, and the game goes on.
void TouchTest::twoFingersDoNoHarm() {
    TouchedGame game;
    QVERIFY(game.started());
    Finger finger(game.form());
    finger.twoFingers(WindowPlaces::padKey(0).center(), WindowPlaces::padKey(4).center());
    const QString typed = game.text(kAnswerBox);
    QVERIFY2(typed.isEmpty() || typed == QStringLiteral("1") || typed == QStringLiteral("5"),
             qPrintable(typed));
    finger.twoFingers(WindowPlaces::kBoard.topLeft() + QPoint(40, 40),
                      WindowPlaces::kBoard.center());
    QCOMPARE(game.position(), game::kFirstCell);
    game.forms().setText(kAnswerBox, game.expected());
    finger.tap(WindowPlaces::kOkPlace.center());
    QTRY_COMPARE(game.position(), game::Cell(2));
}

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
