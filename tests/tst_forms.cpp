// The forms runtime on a small window of its own: controls by name and
// index, exact coordinates, shared pictures, programmatic clicks, the
// default button, timers, and the run-time error that ends the program.
#include "ErrorOf.h"
#include "PaintCounter.h"
#include "platform/Conversions.h"
#include "platform/FormWindow.h"
#include "platform/PictureCache.h"
#include "platform/PictureMemory.h"
#include "platform/RuntimeError.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <array>
#include <cstring>
#include <optional>

using namespace platform;

namespace {

// The window that init loads before each test and that raiseInChild builds on its own.
constexpr WindowSpec kWindow{"probe", "probe", 3000, 3000, {0, 64, 64}, {}};

// Label1 is an array with elements 0 and 3 only, so element 1 is missing. Command1 is hidden and
// Command2 is the default button, Text1 takes at most two characters, and Timer1 ticks every 20
// ms.
constexpr std::array kControls{
    ControlSpec{.kind = Kind::Label,
                .name = "Label1",
                .index = 0,
                .rect = {0, 0, 600, 300},
                .caption = "a"},
    ControlSpec{.kind = Kind::Label,
                .name = "Label1",
                .index = 3,
                .rect = {0, 600, 600, 300},
                .caption = "b",
                .visible = false},
    ControlSpec{.kind = Kind::Image, .name = "Image1", .rect = {60, 90, 300, 300}},
    ControlSpec{.kind = Kind::Image, .name = "Image2", .rect = {900, 900, 300, 300}},
    ControlSpec{
        .kind = Kind::TextBox, .name = "Text1", .rect = {0, 1500, 900, 375}, .maxLength = 2},
    ControlSpec{.kind = Kind::Button,
                .name = "Command1",
                .rect = {0, 2000, 900, 375},
                .caption = "hidden",
                .visible = false},
    ControlSpec{.kind = Kind::Button,
                .name = "Command2",
                .rect = {1000, 2000, 900, 375},
                .caption = "ok",
                .isDefault = true},
    ControlSpec{.kind = Kind::Timer, .name = "Timer1", .intervalMs = 20},
};
constexpr std::array<std::span<const ControlSpec>, 1> kGroups{kControls};
// The labels and images are listed as windowless and the buttons and text box as windowed; the
// same windowed list fills both of the layout's last two places.
constexpr std::array<ControlRef, 4> kWindowless{
    {{"Label1", 0}, {"Label1", 3}, {"Image1"}, {"Image2"}}};
constexpr std::array<ControlRef, 3> kWindowed{{{"Command2"}, {"Command1"}, {"Text1"}}};
const Layout kLayout{kWindow, kGroups, kWindowless, kWindowed, kWindowed};

// Run as a child process: a real click on a button whose handler meets a
// text that is not a number. Prints the message it is shown and how often
// the timer ticked while it was shown, then the runtime ends the program.
int raiseInChild(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FormWindow window(kLayout);
    // Converting "abc" raises TypeMismatch inside the click handler, and the parent checks the
    // message for the number 13.
    window.onClick("Command2", [](auto) { textToDouble("abc"); });
    int ticks = 0;
    window.onTimer("Timer1", [&ticks] { ++ticks; });
    window.load();
    // The message stays up for a number of the closer's rounds, long enough
    // for the 20 ms timer to tick several times if it still ran.
    constexpr int kRoundsShown = 15;
    // shownAtTick holds the tick count at the first round that finds the message up. rounds counts
    // only rounds while it is up.
    int shownAtTick = -1;
    int rounds = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Until the error's message box is modal, the round does nothing.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (shownAtTick < 0) {
            shownAtTick = ticks;
        }
        // After fifteen rounds of 10 ms, about 150 ms with the box up, it prints the text and the
        // ticks since the box appeared, then accepts the box. The parent then expects the program
        // to exit with kRuntimeErrorExitCode.
        if (++rounds == kRoundsShown) {
            QTextStream(stdout) << box->text()
                                << "\nticks behind the message: " << ticks - shownAtTick
                                << Qt::endl;
            box->accept();
        }
    });
    closer.start(10);
    // Clicked once the timer has ticked, so it is known to run.
    QTimer::singleShot(
        100, [&window] { static_cast<QPushButton*>(window.widget({"Command2"}))->click(); });
    app.exec();
    return 0; // not reached: the run-time error ends the program
}

constexpr QSize kPlainPictureSize(8, 6);

// Run as a child process: decodes the picture at path as the game decodes
// its pictures, then prints its size and the image plugins loaded.
int decodeInChild(int argc, char* argv[]) {
    // A QGuiApplication is enough here: decoding needs no widgets.
    QGuiApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QImage decoded = LazyImage(path, kPlainPictureSize).decoded();
    QTextStream out(stdout);
    // A successful decode prints "8x6 decoded". A null image prints its 0x0 size without the word.
    out << decoded.width() << "x" << decoded.height() << (decoded.isNull() ? "" : " decoded")
        << "\n";
    // The process's own memory map names every file it has loaded. Failing to read it exits with
    // 1, which the parent's exit-code check rejects.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return 1;
    }
    for (const QByteArray& mapping : maps.readAll().split('\n')) {
        // A mapping under an imageformats folder is a loaded image plugin. Its path is the last
        // space-separated field, and any such line breaks the parent's exact comparison.
        if (mapping.contains("/imageformats/")) {
            out << mapping.mid(mapping.lastIndexOf(' ') + 1) << "\n";
        }
    }
    return 0;
}

} // namespace

class FormsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // init and cleanup run around every test slot, so each test starts from a freshly loaded
    // window and earlier handlers and changes are gone.
    void init() {
        window_.emplace(kLayout);
        window_->load();
    }
    void cleanup() { window_.reset(); }

    void coordinatesReadBackExactly_data();
    void coordinatesReadBackExactly();
    void picturesAreShared();
    void programmaticClickRunsHiddenButtonHandler();
    void enterPressesTheEnabledDefaultButtonOnly();
    void textBoxKeepsItsMaximumLength();
    void timersTick();
    void hiddenControlsRepaintNothing();
    void badReferences_data();
    void badReferences();
    void runtimeErrorEndsTheProgramWithItsMessage();
    void scaledPicturesAreMadeOnceAndCrispAtDoubleDensity();
    void stretchedPicturesLetTheirSourceGo_data();
    void stretchedPicturesLetTheirSourceGo();
    void palettePicturesKeepTheirPaletteUnlessTransparent_data();
    void palettePicturesKeepTheirPaletteUnlessTransparent();
    void pngPicturesLoadNoImagePlugin();
    void readyPixelsAreReadInPlaceWithoutTheFile_data();
    void readyPixelsAreReadInPlaceWithoutTheFile();
    void picturesStretchedAheadMatchAndNeverWaitForEver_data();
    void picturesStretchedAheadMatchAndNeverWaitForEver();

private:
    std::optional<FormWindow> window_;
};

void FormsTest::coordinatesReadBackExactly_data() {
    QTest::addColumn<float>("value");
    QTest::newRow("whole") << 5390.0f;
    QTest::newRow("quarter") << 1234.25f;
    QTest::newRow("tenth") << 0.1f;
    QTest::newRow("negative") << -15.5f;
}

// Float coordinates, even 0.1f and negatives, read back unchanged. The untouched Label1(3) still
// reads its place from the spec, 0 and 600.
void FormsTest::coordinatesReadBackExactly() {
    QFETCH(float, value);
    window_->setLeft({"Image1"}, value);
    window_->setTop({"Image1"}, value + 1);
    QCOMPARE(window_->left({"Image1"}), value);
    QCOMPARE(window_->top({"Image1"}), value + 1);
    QCOMPARE(window_->left({"Label1", 3}), 0.0f);
    QCOMPARE(window_->top({"Label1", 3}), 600.0f);
}

// Pictures are shared pointers: copying one box's picture to another box and to the window passes
// the same pointer, which == compares.
void FormsTest::picturesAreShared() {
    const Picture image = std::make_shared<const PictureData>(QImage(4, 4, QImage::Format_ARGB32));
    window_->setPicture({"Image1"}, image);
    window_->setPicture({"Image2"}, window_->picture({"Image1"}));
    QVERIFY(window_->picture({"Image2"}) == image);
    window_->setWindowPicture(window_->picture({"Image2"}));
    QVERIFY(window_->windowPicture() == image);
}

// A click on a hidden button still runs its handler, and a nested click finishes before the outer
// handler goes on, giving 2, 1, 3.
void FormsTest::programmaticClickRunsHiddenButtonHandler() {
    QList<int> order;
    window_->onClick("Command1", [&order](auto) { order << 1; });
    window_->onClick("Command2", [&](auto) {
        order << 2;
        window_->click({"Command1"}); // runs to its end before this goes on
        order << 3;
    });
    window_->click({"Command2"});
    QCOMPARE(order, QList<int>({2, 1, 3}));
}

// Return in the text box presses the default Command2 once. Once it is disabled, neither Return
// nor Enter presses it, and Escape leaves the window open.
void FormsTest::enterPressesTheEnabledDefaultButtonOnly() {
    int presses = 0;
    window_->onClick("Command2", [&presses](auto) { ++presses; });
    QWidget* box = window_->widget({"Text1"});
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(presses, 1);
    window_->setEnabled({"Command2"}, false);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(presses, 1);
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(window_->isVisible());
}

// Four characters are typed, but maxLength 2 keeps only the first two.
void FormsTest::textBoxKeepsItsMaximumLength() {
    auto* box = static_cast<QLineEdit*>(window_->widget({"Text1"}));
    QTest::keyClicks(box, "1234");
    QCOMPARE(window_->text({"Text1"}), QString("12"));
}

void FormsTest::timersTick() {
    int ticks = 0;
    window_->onTimer("Timer1", [&ticks] { ++ticks; });
    // With a 20 ms interval, three ticks should come well within the five-second limit.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 5000);
}

// Waiting for exposure and then a pause lets the window's first paints finish, so the counter sees
// only what the later changes cause.
void FormsTest::hiddenControlsRepaintNothing() {
    QVERIFY(QTest::qWaitForWindowExposed(&*window_));
    window_->setVisible({"Image2"}, false);
    // Long enough for the event loop to paint whatever is asked of it.
    constexpr int kPaintWaitMs = 100;
    QTest::qWait(kPaintWaitMs);
    const PaintCounter counter(*window_);
    // Every change from here until the pause touches only the hidden Label1(3) and the hidden
    // Image2, so none of them may paint.
    window_->setCaption({"Label1", 3}, "changed");
    window_->setPicture({"Image2"},
                        std::make_shared<const PictureData>(QImage(4, 4, QImage::Format_ARGB32)));
    window_->setLeft({"Image2"}, 1200);
    window_->setTop({"Image2"}, 1200);
    window_->showDisplaced({"Image2"}, {30, 30});
    QTest::qWait(kPaintWaitMs);
    QCOMPARE(counter.paints(), 0);
    // A change to the visible Label1(0) must paint, and its painted area must cover the label's
    // box.
    window_->setCaption({"Label1", 0}, "changed");
    QTRY_VERIFY(counter.paints() > 0);
    const QRect shownLabel(0, 0, 40, 20); // its box in pixels, 15 twips each
    QVERIFY(counter.painted().contains(shownLabel));
}

void FormsTest::badReferences_data() {
    QTest::addColumn<std::function<void(Forms&)>>("call");
    QTest::addColumn<ErrorNumber>("error");
    // Index 1 of Label1 and the unknown name Label9 both raise ControlArrayElementMissing. Asking
    // a control of the wrong kind for a property raises PropertyNotSupported.
    QTest::newRow("missing element") << std::function<void(Forms&)>([](Forms& f) {
        f.caption({"Label1", 1});
    }) << ErrorNumber::ControlArrayElementMissing;
    QTest::newRow("missing control")
        << std::function<void(Forms&)>([](Forms& f) { f.setVisible({"Label9"}, true); })
        << ErrorNumber::ControlArrayElementMissing;
    QTest::newRow("caption of an image")
        << std::function<void(Forms&)>([](Forms& f) { f.caption({"Image1"}); })
        << ErrorNumber::PropertyNotSupported;
    QTest::newRow("moving a label") << std::function<void(Forms&)>([](Forms& f) {
        f.setLeft({"Label1", 0}, 5);
    }) << ErrorNumber::PropertyNotSupported;
    QTest::newRow("text of a button")
        << std::function<void(Forms&)>([](Forms& f) { f.text({"Command1"}); })
        << ErrorNumber::PropertyNotSupported;
}

void FormsTest::badReferences() {
    QFETCH(std::function<void(Forms&)>, call);
    QFETCH(ErrorNumber, error);
    // The loaded FormWindow is passed in as the Forms the row's call takes.
    QCOMPARE(errorOf([&] { call(*window_); }), std::optional(error));
}

// The same test binary is run again with the flag that main sends to raiseInChild. The error must
// end that process normally with the runtime's exit code, not crash it.
void FormsTest::runtimeErrorEndsTheProgramWithItsMessage() {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--raise-in-child"});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), kRuntimeErrorExitCode);
    const QString shown = QString::fromUtf8(child.readAllStandardOutput());
    // The message must carry the error number and its Arabic text.
    QVERIFY2(shown.contains("13") && shown.contains("عدم تطابق النوع"), qPrintable(shown));
    // Nothing changed behind the message: the timers had stopped.
    QVERIFY2(shown.contains("ticks behind the message: 0"), qPrintable(shown));
}

// A 33 by 37 box at ratio 2 needs 66 by 74 device pixels, and the pixmap keeps its alpha channel.
void FormsTest::scaledPicturesAreMadeOnceAndCrispAtDoubleDensity() {
    PictureCache cache;
    QImage full(100, 125, QImage::Format_ARGB32);
    full.fill(Qt::transparent);
    const PictureData image(full);
    const QPixmap& first = cache.scaled(image, QSize(33, 37), 2.0);
    // Scaled from the full picture to the device's own pixels.
    QCOMPARE(first.size(), QSize(66, 74));
    QCOMPARE(first.devicePixelRatio(), 2.0);
    QVERIFY(first.hasAlphaChannel());
    // Later paints reuse it; another size or picture makes a new one.
    QCOMPARE(&cache.scaled(image, QSize(33, 37), 2.0), &first);
    QCOMPARE(cache.size(), std::size_t(1));
    // A second ratio, and then a picture with one pixel changed, each add an entry, bringing the
    // count from 1 to 3.
    cache.scaled(image, QSize(33, 37), 1.0);
    QImage changed = full.copy();
    changed.setPixel(0, 0, qRgba(1, 2, 3, 255));
    cache.scaled(PictureData(changed), QSize(33, 37), 2.0);
    QCOMPARE(cache.size(), std::size_t(3));
}

void FormsTest::stretchedPicturesLetTheirSourceGo_data() {
    QTest::addColumn<bool>("decodedAhead");
    QTest::newRow("decoded by the stretch") << false;
    QTest::newRow("decoded ahead on a worker") << true;
}

void FormsTest::stretchedPicturesLetTheirSourceGo() {
    QFETCH(bool, decodedAhead);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    // A gradient, so that stretching from anything other than the full picture would show in the
    // comparisons.
    QImage source(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            source.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) % 256));
        }
    }
    QVERIFY(source.save(path));
    const auto stretchedFromFile = [&](QSize size) {
        return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // The baseline of picture memory held across the program, which every check below is measured
    // against.
    const std::int64_t before = PictureMemory::held();
    {
        const auto picture = std::make_shared<const LazyImage>(path, source.size());
        if (decodedAhead) {
            picture->decodeAhead();
            // The worker decodes asynchronously, so this waits until the full 120 by 90 RGB32
            // image, 43200 bytes, is held.
            QTRY_COMPARE(PictureMemory::held(), before + source.sizeInBytes());
        }
        // Only the stretched copy is left; another size decodes afresh.
        QCOMPARE(picture->stretched(QSize(60, 45)), stretchedFromFile(QSize(60, 45)));
        // Stretching drops the decoded image, and a second size decodes the file again and drops
        // it again.
        QCOMPARE(PictureMemory::held(), before);
        QCOMPARE(picture->stretched(QSize(30, 20)), stretchedFromFile(QSize(30, 20)));
        QCOMPARE(PictureMemory::held(), before);
        // Drawn at its natural size, it is held until let go.
        QCOMPARE(picture->image(), source);
        // image() keeps the decoded picture held, and a stretch made while it is held leaves it
        // held.
        QCOMPARE(PictureMemory::held(), before + source.sizeInBytes());
        QCOMPARE(picture->stretched(QSize(60, 45)), stretchedFromFile(QSize(60, 45)));
        QCOMPARE(PictureMemory::held(), before + source.sizeInBytes());
        picture->letGo();
        QCOMPARE(PictureMemory::held(), before);
        // decoded() returns the full image without holding it, and once the picture is destroyed
        // nothing of it is counted.
        QCOMPARE(picture->decoded(), source);
        QCOMPARE(PictureMemory::held(), before);
    }
    QCOMPARE(PictureMemory::held(), before);
}

// With an opaque third colour the palette is kept, Indexed8 at a quarter of RGB32's bytes. A
// transparent colour makes the held image ARGB32.
void FormsTest::palettePicturesKeepTheirPaletteUnlessTransparent_data() {
    QTest::addColumn<QRgb>("third");
    QTest::addColumn<QImage::Format>("held");
    QTest::addColumn<QImage::Format>("expandedFormat");
    QTest::newRow("opaque: a quarter of the bytes")
        << qRgb(255, 246, 196) << QImage::Format_Indexed8 << QImage::Format_RGB32;
    QTest::newRow("transparent: expanded once")
        << qRgba(0, 0, 0, 0) << QImage::Format_ARGB32 << QImage::Format_ARGB32;
}

void FormsTest::palettePicturesKeepTheirPaletteUnlessTransparent() {
    QFETCH(QRgb, third);
    QFETCH(QImage::Format, held);
    QFETCH(QImage::Format, expandedFormat);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("palette.png"));
    // A 40 by 30 picture whose pixels cycle through the three palette entries.
    QImage palette(40, 30, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(200, 160, 60), qRgb(90, 60, 10), third});
    for (int y = 0; y < palette.height(); ++y) {
        for (int x = 0; x < palette.width(); ++x) {
            palette.setPixel(x, y, static_cast<uint>((x + y) % 3));
        }
    }
    QVERIFY(palette.save(path));
    const LazyImage picture(path, palette.size());
    QCOMPARE(picture.image().format(), held);
    // Drawn, the very same pixels as the picture expanded.
    const auto drawn = [&](const QImage& image) {
        // The drawing is done onto blue, so transparent pixels show as blue in both images
        // compared.
        QImage screen(palette.size(), QImage::Format_RGB32);
        screen.fill(Qt::blue);
        QPainter painter(&screen);
        painter.drawImage(QPointF(0, 0), image);
        painter.end();
        return screen;
    };
    const QImage expanded = drawn(palette.convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(drawn(picture.image()), expanded);
    // Drawn enlarged, it is expanded once and held so; the same pixels.
    QCOMPARE(picture.decoded(LazyImage::Palette::Expanded).format(), expandedFormat);
    QCOMPARE(picture.image(LazyImage::Palette::Expanded).format(), expandedFormat);
    QCOMPARE(drawn(picture.image()), expanded);
}

void FormsTest::pngPicturesLoadNoImagePlugin() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plain.png"));
    QImage source(kPlainPictureSize, QImage::Format_RGB32);
    source.fill(qRgb(30, 120, 200));
    QVERIFY(source.save(path));
    // In a process of its own: writing the picture here loaded plugins.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--decode-in-child", path});
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitCode(), 0);
    const QString loaded = QString::fromUtf8(child.readAllStandardOutput());
    // Exactly one line is expected: the decode succeeded and no plugin path was printed.
    QCOMPARE(loaded, QStringLiteral("8x6 decoded\n"));
}

void FormsTest::readyPixelsAreReadInPlaceWithoutTheFile_data() {
    QTest::addColumn<ReadyPixels::Kind>("kind");
    QTest::newRow("as decoded, a palette picture") << ReadyPixels::Kind::Decoded;
    QTest::newRow("stretched to a box") << ReadyPixels::Kind::Stretched;
}

void FormsTest::readyPixelsAreReadInPlaceWithoutTheFile() {
    QFETCH(ReadyPixels::Kind, kind);
    // Two rows of three pixels, each row padded to whole 32-bit words.
    alignas(4) static constexpr char kIndexed[] = "\0\1\2\0\2\1\0\0";
    static constexpr std::array<QRgb, 3> kColors{0xffc8a03cu, 0xff5a3c0au, 0xfffff6c4u};
    alignas(4) static constexpr char kRgb32[] = "\x10\x20\x30\xff\x40\x50\x60\xff\x70\x80\x90\xff"
                                                "\xa0\xb0\xc0\xff\xd0\xe0\xf0\xff\x01\x02\x03\xff";
    const bool decoded = kind == ReadyPixels::Kind::Decoded;
    // The third and fourth values match the tables' 3 by 2 layout. The sixth is the bytes per row:
    // 4 for three one-byte indices with padding, 12 for three four-byte pixels.
    const ReadyPixels ready{":/nowhere.png",
                            kind,
                            3,
                            2,
                            decoded ? QImage::Format_Indexed8 : QImage::Format_RGB32,
                            decoded ? 4 : 12,
                            decoded ? kIndexed : kRgb32,
                            decoded ? std::span<const QRgb>(kColors) : std::span<const QRgb>()};
    const QImage expected = ready.image().copy();
    // One pixel is checked against the tables, so a wrongly laid out image fails here first.
    QCOMPARE(expected.pixel(1, 0), decoded ? kColors[1] : 0xff605040u);
    // The file is never read: it does not exist.
    const QSize natural = decoded ? QSize(3, 2) : QSize(12, 8);
    const std::int64_t before = PictureMemory::held();
    {
        const LazyImage picture(ready.path.data(), natural, {ready});
        const QImage drawn = decoded ? picture.image() : picture.stretched(QSize(3, 2));
        QCOMPARE(drawn, expected);
        // The image's bits are the ready table itself, so nothing was copied.
        QCOMPARE(drawn.constBits(), reinterpret_cast<const uchar*>(ready.bits));
        // Only the stretched kind is ready at the 3 by 2 box size.
        QCOMPARE(picture.isReadyAt(QSize(3, 2)), !decoded);
        // Read in place, they are not pixels the program holds.
        QCOMPARE(PictureMemory::held(), before);
        // Other sizes are stretched from the picture as decoded: from the ready
        // pixels if they are those, else from the file, and nothing is there.
        const QImage larger = picture.stretched(QSize(6, 4));
        if (decoded) {
            QCOMPARE(larger, expected.convertToFormat(QImage::Format_RGB32)
                                 .scaled(6, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        } else {
            // The path does not exist, so the stretch from the file is a null image.
            QVERIFY(larger.isNull());
        }
    }
    QCOMPARE(PictureMemory::held(), before);
}

void FormsTest::picturesStretchedAheadMatchAndNeverWaitForEver_data() {
    QTest::addColumn<bool>("workerFirst");
    QTest::newRow("taken by the paint at once") << false;
    QTest::newRow("taken after the worker made it") << true;
}

void FormsTest::picturesStretchedAheadMatchAndNeverWaitForEver() {
    QFETCH(bool, workerFirst);
    // Large enough that Qt shares out the stretching to its global pool,
    // left with one thread as on a single-core machine: a worker of that
    // pool waiting for the paint's stretch would leave the paint waiting too.
    QImage full(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            full.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
        }
    }
    const QSize box(500, 391);
    const QImage expected = full.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int globalThreads = QThreadPool::globalInstance()->maxThreadCount();
    // One thread in the global pool is the case where a pool worker waiting on the paint's stretch
    // could block both.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        const auto picture = std::make_shared<const LazyImage>(full);
        // prepareAhead starts the stretch to the box on a worker. stretched either takes the
        // worker's result or makes its own, and must match a plain smooth scale in either case.
        picture->prepareAhead(box);
        if (workerFirst) {
            // 50 ms gives the worker time to finish first, so stretched takes its finished copy.
            QTest::qWait(50);
        }
        QCOMPARE(picture->stretched(box), expected);
    }
    QThreadPool::globalInstance()->setMaxThreadCount(globalThreads);
}

// The first argument picks a child mode for the tests that need a process of their own. The decode
// mode also needs a path, hence argc > 2.
int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--raise-in-child") == 0) {
        return raiseInChild(argc, argv);
    }
    if (argc > 2 && std::strcmp(argv[1], "--decode-in-child") == 0) {
        return decodeInChild(argc, argv);
    }
    QApplication app(argc, argv);
    FormsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_forms.moc"
