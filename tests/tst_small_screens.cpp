// The window on screens too small for it: drawn smaller as a whole so that
// it and its frame fit, still played with real clicks, its game state in
// twips as it was, and its page as large as ever.
//
// Each screen size gets a desktop of its own (Xvfb and openbox); this
// program runs itself there, as a child, to show the game and check it.
#include "OwnDesktop.h"
#include "RealInput.h"
#include "ShownGame.h"
#include "WindowFrame.h"
#include "WindowPlaces.h"

#include "platform/CaptionLayout.h"
#include "platform/Control.h"
#include "platform/FontConfiguration.h"
#include "platform/FontFaces.h"
#include "platform/ScreenFit.h"
#include "ui/layout/GameFaces.h"
#include "ui/layout/MainWindowLayout.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace game::controls;
using namespace WindowPlaces;

namespace {

// The child's first argument, then whether the window must keep its full
// size there or be fitted.
constexpr const char* kOnScreen = "--on-screen";
constexpr const char* kFullSize = "full-size";
constexpr const char* kFitted = "fitted";

// A fitted window fills the screen in one direction, to this many pixels.
constexpr int kFillSlack = 2;
// The window's scale read from its width may miss its height by rounding.
constexpr int kRoundingSlack = 1;
// The window manager maps and frames the window in its own time, and the
// machine may be busy: the longest wait for the window or for an answer.
constexpr int kWaitLimitMs = 10000;
// The child's whole run, clicks and waits included.
constexpr int kChildLimitMs = 60000;

QImage page(platform::FormWindow& window) {
    QImage image(window.fullSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    window.paintPage(painter);
    return image;
}

} // namespace

// Runs on the small screen: the game's real window with real clicks.
class OnScreenTest : public QObject {
    Q_OBJECT

public:
    explicit OnScreenTest(bool fitted)
        : fitted_(fitted) {}

private Q_SLOTS:
    void wholeWindowShownAndPlayed();

private:
    bool fitted_;
};

void OnScreenTest::wholeWindowShownAndPlayed() {
    ShownGame game;
    platform::FormWindow& form = game.form();
    QVERIFY(QTest::qWaitForWindowExposed(&form, kWaitLimitMs));
    const QRect screen = form.screen()->geometry();
    const QRect full = kClientArea;
    // Framed, and once framed, fitted: frame and client area on the screen.
    // Qt must have seen the last move and resize too, since the clicks below
    // are placed where Qt believes the window is.
    QTRY_VERIFY_WITH_TIMEOUT(WindowFrame::frame(form) != WindowFrame::client(form), kWaitLimitMs);
    const bool settled = QTest::qWaitFor(
        [&] {
            return screen.contains(WindowFrame::frame(form)) &&
                   form.geometry() == WindowFrame::client(form);
        },
        kWaitLimitMs);
    const QRect frame = WindowFrame::frame(form);
    const QRect client = WindowFrame::client(form);
    qInfo("screen %dx%d: client area %dx%d at (%d, %d), frame %dx%d at (%d, %d)", screen.width(),
          screen.height(), client.width(), client.height(), client.x(), client.y(), frame.width(),
          frame.height(), frame.x(), frame.y());
    QVERIFY(settled && screen.contains(frame));
    QVERIFY(frame.contains(client));
    QCOMPARE(client.size(), form.size());

    // One scale for the whole window, filling the screen one way when fitted.
    const qreal scale = qreal(client.width()) / full.width();
    QVERIFY(qAbs(client.height() - full.height() * scale) <= kRoundingSlack);
    if (fitted_) {
        QVERIFY(scale < 1);
        QVERIFY(screen.width() - frame.width() <= kFillSlack ||
                screen.height() - frame.height() <= kFillSlack);
    } else {
        QCOMPARE(client.size(), full.size());
    }

    // A wrong answer on cell 3 steps back to cell 2.
    game.placeOn(3);
    const auto shrunk = [scale](QRect place) {
        return (QPointF(place.center()) * scale).toPoint();
    };
    QVERIFY(RealInput::click(form, shrunk(padKey(0))));
    QTRY_COMPARE_WITH_TIMEOUT(game.text(kAnswerBox), QString("1"), kWaitLimitMs);
    QVERIFY(RealInput::click(form, shrunk(kOkPlace)));
    QTRY_COMPARE_WITH_TIMEOUT(game.position(), game::Cell(2), kWaitLimitMs);
    QCOMPARE(game.caption(kQuestionsAsked), QString("1"));
    QCOMPARE(game.caption(kCorrectAnswers), QString("0"));
    // The game's coordinates are twips whatever size the screen shows.
    QCOMPARE(game.token(), GameFixture::anchorOf(2));
}

// Starts a desktop per screen size and the checks above on it.
class SmallScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shownAndPlayed_data();
    void shownAndPlayed();
    void scaleFits_data();
    void scaleFits();
    void captionsWholeAtEveryScale_data();
    void captionsWholeAtEveryScale();
    void pageKeepsItsFullSize();
};

void SmallScreensTest::shownAndPlayed_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("fitted");
    // The title bar pushes the bottom off a netbook's screen; on a small
    // monitor the number pad and Exit lie beyond the right and left.
    QTest::newRow("1024x600") << QSize(1024, 600) << true;
    QTest::newRow("800x600") << QSize(800, 600) << true;
    // An old monitor: the window at about 70 % of its size.
    QTest::newRow("640x480") << QSize(640, 480) << true;
    QTest::newRow("1280x800 keeps the full size") << QSize(1280, 800) << false;
}

void SmallScreensTest::shownAndPlayed() {
    QFETCH(QSize, screen);
    QFETCH(bool, fitted);
    OwnDesktop desktop(screen);
    QVERIFY2(desktop.ready(), "Xvfb and openbox did not start");
    const OwnDesktop::ChildRun child =
        desktop.runThisProgram({kOnScreen, fitted ? kFitted : kFullSize}, kChildLimitMs);
    QVERIFY2(child.ended, "the child did not end in time");
    QCOMPARE(child.status, QProcess::NormalExit);
    QCOMPARE(child.code, 0);
}

void SmallScreensTest::scaleFits_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<qreal>("scale");
    const QMargins openbox(1, 20, 1, 1);
    QTest::newRow("room to spare") << openbox << QSize(1280, 800) << qreal(1);
    QTest::newRow("exactly room") << openbox << QSize(917, 637) << qreal(1);
    QTest::newRow("a pixel too low") << openbox << QSize(917, 636) << qreal(615) / 616;
    QTest::newRow("a pixel too narrow") << openbox << QSize(916, 637) << qreal(914) / 915;
    QTest::newRow("no frame yet") << QMargins() << QSize(1024, 600) << qreal(600) / 616;
    QTest::newRow("screen smaller than the smallest scale")
        << openbox << QSize(100, 100) << platform::ScreenFit::kSmallestScale;
}

// The fitted client area and its frame fit in whole pixels.
void SmallScreensTest::scaleFits() {
    QFETCH(QMargins, frame);
    QFETCH(QSize, available);
    QFETCH(qreal, scale);
    const QSize full = kClientArea.size();
    const qreal fitted = platform::ScreenFit::scaleFor(full, frame, available);
    QCOMPARE(fitted, scale);
    if (fitted > platform::ScreenFit::kSmallestScale) {
        const QSize drawn = platform::ScreenFit::scaledSize(full, fitted);
        QVERIFY(drawn.grownBy(frame).width() <= available.width());
        QVERIFY(drawn.grownBy(frame).height() <= available.height());
    }
}

void SmallScreensTest::captionsWholeAtEveryScale_data() {
    QTest::addColumn<qreal>("scale");
    const QMargins openbox(1, 20, 1, 1);
    const auto fittedTo = [&](QSize screen) {
        return platform::ScreenFit::scaleFor(kClientArea.size(), openbox, screen);
    };
    QTest::newRow("full size") << qreal(1);
    QTest::newRow("1024x600") << fittedTo({1024, 600});
    QTest::newRow("800x600") << fittedTo({800, 600});
    QTest::newRow("640x480") << fittedTo({640, 480});
    QTest::newRow("half size") << qreal(0.5);
    QTest::newRow("the smallest scale") << platform::ScreenFit::kSmallestScale;
}

// Every caption the layout gives a label, the help text's three sentences
// among them, lies whole in its box at the scale the window is drawn.
void SmallScreensTest::captionsWholeAtEveryScale() {
    QFETCH(qreal, scale);
    for (const auto& group : ui::mainWindowLayout().controls) {
        for (const platform::ControlSpec& spec : group) {
            if (spec.kind != platform::Kind::Label || spec.caption.empty()) {
                continue;
            }
            const QRectF box = platform::pixelRect(spec.rect.left, spec.rect.top, spec.rect, scale);
            const QString caption =
                QString::fromUtf8(spec.caption.data(), qsizetype(spec.caption.size()));
            const platform::FittedCaption fitted(
                box, caption, platform::scaledFont(platform::fontFor(spec.font), scale),
                Qt::AlignHCenter, spec.lineBreakSpaces);
            QVERIFY2(fitted.whole(),
                     qPrintable(QString::fromUtf8(spec.name.data(), qsizetype(spec.name.size())) +
                                QLatin1Char(' ') + caption));
        }
    }
}

// Printing a window drawn small gives the page it gives at full size.
void SmallScreensTest::pageKeepsItsFullSize() {
    constexpr qreal kSmall = 0.7;
    GameFixture game;
    game.forms().setText(kNameBox, QStringLiteral("سارة"));
    platform::FormWindow& form = game.window().form();
    const QImage atFullSize = page(form);
    form.setScale(kSmall);
    QCOMPARE(form.size(), platform::ScreenFit::scaledSize(kClientArea.size(), kSmall));
    QCOMPARE(page(form), atFullSize);
}

int main(int argc, char* argv[]) {
    // As the program does, before the first font is asked for.
    platform::narrowFontsTo(ui::kGameFaces);
    platform::drawWithFaces(ui::kGameFaces);
    QApplication application(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], kOnScreen) == 0) {
        OnScreenTest test(qstrcmp(argv[2], kFitted) == 0);
        return QTest::qExec(&test, 1, argv);
    }
    SmallScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_small_screens.moc"
