// The window filling the screen: F11 and back, asked for on the command
// line or kept from the last run, asked for by the window manager (full
// screen or maximised), and fitted again when the screen changes size. The
// whole client area is drawn larger by one scale, centred, the margins in
// the window's colour, and still played with real clicks.
//
// Each case gets a desktop of its own (Xvfb and openbox); this program runs
// itself there, as a child, to show the game and check it.
#include "OwnDesktop.h"
#include "RealInput.h"
#include "ScreenPixels.h"
#include "WindowFrame.h"
#include "WindowPlaces.h"

#include "game/Controls.h"
#include "platform/FontConfiguration.h"
#include "platform/FontFaces.h"
#include "platform/ScreenFit.h"
#include "ui/FullScreenChoice.h"
#include "ui/MainWindow.h"
#include "ui/StoredSettings.h"
#include "ui/app/CommandLine.h"
#include "ui/layout/GameFaces.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cmath>

using namespace game::controls;
using namespace WindowPlaces;

namespace {

// The child's first argument, then what it does, the settings file and the
// screen's size.
constexpr const char* kOnScreen = "--on-screen";
// The window manager maps and frames the window in its own time, and the
// machine may be busy: the longest wait for the window or for an answer.
constexpr int kWaitLimitMs = 10000;
// A child's whole run, clicks and waits included.
constexpr int kChildLimitMs = 60000;
// The window's colour, in its margins.
const QColor kBackColor(0, 64, 64);
// Clicks given at the most on one key, and how long each is waited for.
constexpr int kClickTries = 3;
constexpr int kClickAnswerMs = 3000;
// A scaled rectangle lies within a pixel of its exact place.
constexpr qreal kPixelSlack = 1;

// What a child does on its desktop.
enum class Case { F11, Asked, Remembered, WindowManagerFullScreen, Maximise, ScreenChange };

const QStringList kCaseNames{"f11",         "asked",        "remembered", "wm-full-screen",
                             "wm-maximise", "screen-change"};

QRectF twipsOf(QRect pixels) {
    return {QPointF(pixels.topLeft()) * platform::kTwipsPerPixel,
            QSizeF(pixels.size()) * platform::kTwipsPerPixel};
}

Display* display() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

// Asks the window manager to add states to the window, as a pager or a
// desktop's full-screen key does.
void askWindowManager(const QWidget& window, const char* first, const char* second = nullptr) {
    Display* x = display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window.winId();
    event.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // add
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(x, first, False));
    event.xclient.data.l[2] =
        second != nullptr ? static_cast<long>(XInternAtom(x, second, False)) : 0;
    event.xclient.data.l[3] = 1; // from an application
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(x);
}

// What the window manager lets the user do with the window: its frame's
// buttons and menu.
QStringList allowedActions(const QWidget& window) {
    Display* x = display();
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    QStringList names;
    if (XGetWindowProperty(x, window.winId(), XInternAtom(x, "_NET_WM_ALLOWED_ACTIONS", False), 0,
                           64, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* name = XGetAtomName(x, atoms[i]);
            names.append(QString::fromLatin1(name));
            XFree(name);
        }
        XFree(data);
    }
    return names;
}

bool xrandr(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xrandr"), arguments);
    return process.waitForFinished(kWaitLimitMs) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The monitor setMonitor made last, if any.
QString madeMonitor;

// Makes the desktop's one monitor another size, as a laptop's screen does
// when its larger monitor is unplugged; the X screen itself keeps its size.
// Each size is a monitor of another name, as another monitor is: Qt does
// not always see a monitor of the same name change its size.
bool setMonitor(QSize size) {
    if (!madeMonitor.isEmpty()) {
        xrandr({"--delmonitor", madeMonitor});
    }
    madeMonitor = QStringLiteral("arqam-%1x%2").arg(size.width()).arg(size.height());
    return xrandr({"--setmonitor", madeMonitor,
                   QStringLiteral("%1/%2x%3/%4+0+0")
                       .arg(size.width())
                       .arg(size.width() / 4)
                       .arg(size.height())
                       .arg(size.height() / 4),
                   "screen"});
}

} // namespace

// Runs on the desktop: the game's real window with real keys and clicks.
class OnScreenTest : public QObject {
    Q_OBJECT

public:
    OnScreenTest(Case what, QString settingsPath, QSize screen)
        : case_(what)
        , settingsPath_(std::move(settingsPath))
        , screen_(screen) {}

private Q_SLOTS:
    void init();
    void cleanup();
    void shownAndPlayed();

private:
    // The window fills the screen, the client area drawn as large as it
    // holds and centred; a real click on a pad key types its number.
    void checkFilling(QSize area);
    // The window has its own size again, fitted to the screen's free area.
    void checkOwnSize();
    // True once the settings file holds the choice.
    bool keptAs(bool fullScreen);

    Case case_;
    QString settingsPath_;
    QSize screen_;
    std::unique_ptr<ui::StoredSettings> settings_;
    std::unique_ptr<ui::MainWindow> window_;
};

void OnScreenTest::init() {
    settings_ = std::make_unique<ui::StoredSettings>(settingsPath_);
    window_ = std::make_unique<ui::MainWindow>();
    new ui::FullScreenChoice(window_->form(), *settings_, case_ == Case::Asked);
    window_->load();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form(), kWaitLimitMs));
    window_->form().activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window_->form().isActiveWindow(), kWaitLimitMs);
}

void OnScreenTest::cleanup() {
    window_.reset();
    settings_.reset();
}

bool OnScreenTest::keptAs(bool fullScreen) {
    // Written on the settings' own thread.
    return QTest::qWaitFor(
        [&] {
            const QSettings stored(settingsPath_, QSettings::IniFormat);
            return stored.contains(ui::StoredSettings::kFullScreenKey) &&
                   stored.value(ui::StoredSettings::kFullScreenKey).toBool() == fullScreen;
        },
        kWaitLimitMs);
}

void OnScreenTest::checkFilling(QSize area) {
    platform::FormWindow& form = window_->form();
    QTRY_COMPARE_WITH_TIMEOUT(form.size(), area, kWaitLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(WindowFrame::client(form).size(), area, kWaitLimitMs);
    // One scale, the largest at which the whole client area fits.
    const QSize full = kClientArea.size();
    const qreal scale =
        std::min(qreal(area.width()) / full.width(), qreal(area.height()) / full.height());
    QVERIFY2(qFuzzyCompare(form.scale(), scale), qPrintable(QString::number(form.scale())));
    const QSize drawn = platform::ScreenFit::scaledSize(full, scale);
    const QPoint origin((area.width() - drawn.width()) / 2, (area.height() - drawn.height()) / 2);
    QCOMPARE(form.origin(), origin);
    qInfo("window %dx%d: scale %.4f, client area %dx%d at (%d, %d), pad key %.1f px square (%.1f "
          "at its own size)",
          area.width(), area.height(), scale, drawn.width(), drawn.height(), origin.x(), origin.y(),
          form.placeOf(twipsOf(padKey(0))).width(), qreal(padKey(0).width()));

    // Painted controls and widgets alike stand at their places scaled.
    const QRectF key = form.placeOf(twipsOf(padKey(2)));
    const QRectF expectedKey(QPointF(padKey(2).topLeft()) * scale + QPointF(origin),
                             QSizeF(padKey(2).size()) * scale);
    QVERIFY(qAbs(key.left() - expectedKey.left()) <= kPixelSlack);
    QVERIFY(qAbs(key.top() - expectedKey.top()) <= kPixelSlack);
    QVERIFY(qAbs(key.width() - expectedKey.width()) <= kPixelSlack);
    const QRect ok = form.widget(kOkButton)->geometry();
    QCOMPARE(ok, form.placeOf(twipsOf(kOkPlace)).toRect());
    QVERIFY(qAbs(ok.width() - kOkPlace.width() * scale) <= kPixelSlack);

    // The margins, where there are any, in the window's colour; the client
    // area's top band in the picture's.
    const QPoint margin = origin.x() > 0 ? QPoint(origin.x() / 2, area.height() / 2)
                                         : QPoint(area.width() / 2, origin.y() / 2);
    if (origin != QPoint()) {
        QTRY_COMPARE_WITH_TIMEOUT(ScreenPixels::screenPixel(form, margin), kBackColor,
                                  kWaitLimitMs);
    }
    QVERIFY(ScreenPixels::screenPixel(form, origin + QPoint(drawn.width() / 2, 2)) != kBackColor);

    // A real click at the key's scaled place types its number. Under load a
    // click that meets the window while the window manager is still placing
    // it is lost: it is given again, but whatever a click types must be 3.
    QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), kWaitLimitMs);
    for (int click = 0; click < kClickTries; ++click) {
        QVERIFY(RealInput::click(form, key.center().toPoint()));
        if (QTest::qWaitFor([&] { return !form.text(kAnswerBox).isEmpty(); }, kClickAnswerMs)) {
            break;
        }
    }
    QCOMPARE(form.text(kAnswerBox), QString("3"));
    window_->form().setText(kAnswerBox, {});
}

void OnScreenTest::checkOwnSize() {
    platform::FormWindow& form = window_->form();
    QTRY_VERIFY_WITH_TIMEOUT(!form.isFullScreen() && !form.isMaximized(), kWaitLimitMs);
    const QSize own = platform::ScreenFit::scaledSize(kClientArea.size(), form.ownScale());
    QTRY_COMPARE_WITH_TIMEOUT(form.size(), own, kWaitLimitMs);
    QTRY_COMPARE_WITH_TIMEOUT(form.scale(), form.ownScale(), kWaitLimitMs);
    QCOMPARE(form.origin(), QPoint());
    const QRect screen = form.screen()->geometry();
    QTRY_VERIFY_WITH_TIMEOUT(screen.contains(WindowFrame::frame(form)), kWaitLimitMs);
    QCOMPARE(form.widget(kOkButton)->geometry(), form.placeOf(twipsOf(kOkPlace)).toRect());
}

void OnScreenTest::shownAndPlayed() {
    platform::FormWindow& form = window_->form();
    switch (case_) {
    case Case::F11:
        QVERIFY(!form.isFullScreen());
        QVERIFY(RealInput::key("F11"));
        QTRY_VERIFY_WITH_TIMEOUT(form.isFullScreen(), kWaitLimitMs);
        checkFilling(screen_);
        QVERIFY(keptAs(true));
        // A child's Escape leaves it as it is.
        QVERIFY(RealInput::key("Escape"));
        QVERIFY(RealInput::key("Tab"));
        QTRY_VERIFY_WITH_TIMEOUT(form.focusWidget() != form.widget(kAnswerBox), kWaitLimitMs);
        QVERIFY(form.isFullScreen());
        QCOMPARE(form.size(), screen_);
        QVERIFY(RealInput::key("F11"));
        checkOwnSize();
        QVERIFY(keptAs(false));
        break;
    case Case::Asked:
        checkFilling(screen_);
        // Asked for this run only: nothing kept.
        QVERIFY(!QFile::exists(settingsPath_));
        break;
    case Case::Remembered:
        // The settings file holds the choice of an earlier run.
        QVERIFY(form.isFullScreen());
        checkFilling(screen_);
        QVERIFY(RealInput::key("F11"));
        checkOwnSize();
        QVERIFY(keptAs(false));
        break;
    case Case::WindowManagerFullScreen:
        QVERIFY(allowedActions(form).contains("_NET_WM_ACTION_FULLSCREEN"));
        askWindowManager(form, "_NET_WM_STATE_FULLSCREEN");
        QTRY_VERIFY_WITH_TIMEOUT(form.isFullScreen(), kWaitLimitMs);
        checkFilling(screen_);
        // F11 leaves what the window manager made.
        QVERIFY(RealInput::key("F11"));
        checkOwnSize();
        break;
    case Case::Maximise: {
        // What openbox's maximise button does, once the frame offers it.
        QTRY_VERIFY_WITH_TIMEOUT(allowedActions(form).contains("_NET_WM_ACTION_MAXIMIZE_HORZ"),
                                 kWaitLimitMs);
        askWindowManager(form, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
        QTRY_VERIFY_WITH_TIMEOUT(form.isMaximized(), kWaitLimitMs);
        // The screen's free area less the frame.
        QTRY_VERIFY_WITH_TIMEOUT(form.size().width() > kClientArea.width(), kWaitLimitMs);
        const QRect frame = WindowFrame::frame(form);
        const QRect available = form.screen()->availableGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(WindowFrame::frame(form).width() == available.width(),
                                 kWaitLimitMs);
        checkFilling(WindowFrame::client(form).size());
        QVERIFY(available.contains(frame));
        break;
    }
    case Case::ScreenChange: {
        // Its own size on the large screen, fitted again at once when the
        // screen shrinks under it, full screen there and back, then its own
        // size again as the screen grows.
        checkOwnSize();
        QCOMPARE(form.ownScale(), 1.0);
        const QSize small(800, 600);
        QVERIFY(setMonitor(small));
        QTRY_VERIFY_WITH_TIMEOUT(form.ownScale() < 1, kWaitLimitMs);
        checkOwnSize();
        QVERIFY(RealInput::key("F11"));
        checkFilling(small);
        QVERIFY(RealInput::key("F11"));
        checkOwnSize();
        const QSize smaller(1366, 768);
        QVERIFY(setMonitor(smaller));
        QTRY_COMPARE_WITH_TIMEOUT(form.ownScale(), 1.0, kWaitLimitMs);
        checkOwnSize();
        QVERIFY(RealInput::key("F11"));
        checkFilling(smaller);
        QVERIFY(RealInput::key("F11"));
        checkOwnSize();
        QVERIFY(xrandr({"--delmonitor", madeMonitor}));
        QTRY_COMPARE_WITH_TIMEOUT(form.ownScale(), 1.0, kWaitLimitMs);
        checkOwnSize();
        break;
    }
    }
}

// Starts a desktop per case and the checks above on it.
class FullScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void f11FillsTheScreen_data();
    void f11FillsTheScreen();
    void askedOrRemembered();
    void windowManagerAsks_data();
    void windowManagerAsks();
    void screenChangeRefits();
    void commandLineAsks_data();
    void commandLineAsks();

private:
    // Runs the checks above for one case on a desktop of the given size.
    void runOnDesktop(QSize screen, Case what);

    std::unique_ptr<QTemporaryDir> folder_;
    QString settingsPath_;
};

void FullScreenTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    settingsPath_ = folder_->filePath(QStringLiteral("arqam.conf"));
}

void FullScreenTest::cleanup() {
    folder_.reset();
}

void FullScreenTest::runOnDesktop(QSize screen, Case what) {
    OwnDesktop desktop(screen);
    QVERIFY2(desktop.ready(), "Xvfb and openbox did not start");
    const OwnDesktop::ChildRun child =
        desktop.runThisProgram({kOnScreen, kCaseNames[static_cast<int>(what)], settingsPath_,
                                QString::number(screen.width()), QString::number(screen.height())},
                               kChildLimitMs);
    QVERIFY2(child.ended, "the child did not end in time");
    QCOMPARE(child.status, QProcess::NormalExit);
    QCOMPARE(child.code, 0);
}

void FullScreenTest::f11FillsTheScreen_data() {
    QTest::addColumn<QSize>("screen");
    // A pad key 1.75 times its own size.
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1366x768") << QSize(1366, 768);
    // Smaller than the window with its frame: full screen draws it a little
    // larger than its own fitted size.
    QTest::newRow("800x600") << QSize(800, 600);
}

void FullScreenTest::f11FillsTheScreen() {
    QFETCH(QSize, screen);
    runOnDesktop(screen, Case::F11);
}

// Asked for on the command line, full screen is not kept; chosen with F11,
// it is, and the next run opens full screen.
void FullScreenTest::askedOrRemembered() {
    runOnDesktop({1366, 768}, Case::Asked);
    ui::StoredSettings(settingsPath_).setFullScreen(true);
    runOnDesktop({1366, 768}, Case::Remembered);
}

void FullScreenTest::windowManagerAsks_data() {
    QTest::addColumn<int>("what");
    QTest::newRow("full screen") << static_cast<int>(Case::WindowManagerFullScreen);
    QTest::newRow("maximised") << static_cast<int>(Case::Maximise);
}

void FullScreenTest::windowManagerAsks() {
    QFETCH(int, what);
    runOnDesktop({1920, 1080}, static_cast<Case>(what));
}

void FullScreenTest::screenChangeRefits() {
    runOnDesktop({1920, 1080}, Case::ScreenChange);
}

void FullScreenTest::commandLineAsks_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("--fullscreen") << QStringList{"--fullscreen"} << true;
    QTest::newRow("with --no-motion") << QStringList{"--no-motion", "--fullscreen"} << true;
    QTest::newRow("not asked") << QStringList{"--no-motion"} << false;
}

void FullScreenTest::commandLineAsks() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, fullScreen);
    arguments.prepend(QStringLiteral("arqam"));
    std::vector<QByteArray> bytes;
    std::vector<const char*> argv;
    for (const QString& argument : arguments) {
        bytes.push_back(argument.toLocal8Bit());
    }
    for (const QByteArray& argument : bytes) {
        argv.push_back(argument.constData());
    }
    const ui::CommandLine::Request request =
        ui::CommandLine::read(static_cast<int>(argv.size()), argv.data());
    QVERIFY(!request.exitCode);
    QCOMPARE(request.fullScreen, fullScreen);
}

int main(int argc, char* argv[]) {
    // As the program does, before the first font is asked for.
    platform::narrowFontsTo(ui::kGameFaces);
    platform::drawWithFaces(ui::kGameFaces);
    QApplication application(argc, argv);
    if (argc > 5 && qstrcmp(argv[1], kOnScreen) == 0) {
        OnScreenTest test(static_cast<Case>(kCaseNames.indexOf(QString::fromLatin1(argv[2]))),
                          QString::fromLocal8Bit(argv[3]),
                          QSize(QByteArray(argv[4]).toInt(), QByteArray(argv[5]).toInt()));
        return QTest::qExec(&test, 1, argv);
    }
    FullScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_full_screen.moc"
