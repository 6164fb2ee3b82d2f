// The background thumbnails of the real window, drawn from the small copies
// the asset generator makes. They must look as they did when the window
// shrank the full pictures itself, and a click on one must still show the
// full picture on the window at its natural size.
//
// ctest runs this twice: at device pixel ratio 1, reading what the X server
// shows and clicking for real, and at ratio 2 (QT_SCALE_FACTOR=2, on an
// offscreen screen that holds the window at its full size), where the window
// is read from a fresh rendering and clicked with Qt's own mouse events.
#include "ImageDifference.h"
#include "RealInput.h"
#include "ScreenPixels.h"
#include "ShownGame.h"
#include "WindowPlaces.h"

#include "Assets.h"

#include <QTest>

#include <cstddef>
#include <cstdint>

using namespace ScreenPixels;
using namespace WindowPlaces;

namespace {

// How far, in one colour channel, a thumbnail drawn from its small copy may
// stray from one drawn from its full picture; a thumbnail of another
// background, or one moved by a pixel, is far beyond it.
constexpr int kThumbnailTolerance = 2;

QImage fullBackground(int index) {
    return QImage(QString::fromUtf8(arqam::assets::kBackgroundPictures.at(std::size_t(index))));
}

QSize devicePixels(QSize logical, qreal ratio) {
    return (QSizeF(logical) * ratio).toSize();
}

// The window's pixels in an area, in device pixels: what the X server shows
// where the area is on the screen, else a rendering of the window.
QImage shown(QWidget& window, QRect area) {
    if (window.devicePixelRatioF() == 1) {
        return onScreen(window, area);
    }
    return window.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ThumbnailTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void thumbnailLooksAsBefore_data();
    void thumbnailLooksAsBefore();
    void clickShowsTheFullPicture_data();
    void clickShowsTheFullPicture();
};

void ThumbnailTest::thumbnailLooksAsBefore_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < arqam::assets::kBackgroundPictures.size(); ++i) {
        QTest::addRow("thumbnail %zu", i) << int(i);
    }
}

// Compared with the full picture shrunk smoothly to the thumbnail's device
// pixels, as the window drew it before it had small copies.
void ThumbnailTest::thumbnailLooksAsBefore() {
    QFETCH(int, index);
    ShownGame game;
    QVERIFY(game.exposed());
    const QRect box = thumbnail(index);
    const qreal ratio = game.form().devicePixelRatioF();
    const QImage before =
        ImageDifference::smoothlyScaled(fullBackground(index), devicePixels(box.size(), ratio));
    if (ratio == 1) {
        QTRY_VERIFY(screenUpToDate(game.form(), box));
    }
    const QImage now = shown(game.form(), box);
    QCOMPARE(now.size(), before.size());
    const int difference = ImageDifference::largestChannelDifference(now, before);
    qInfo("at device pixel ratio %g the thumbnail differs by at most %d in a colour channel", ratio,
          difference);
    QVERIFY2(difference <= kThumbnailTolerance, qPrintable(QString::number(difference)));
}

void ThumbnailTest::clickShowsTheFullPicture_data() {
    thumbnailLooksAsBefore_data();
}

void ThumbnailTest::clickShowsTheFullPicture() {
    QFETCH(int, index);
    ShownGame game;
    QVERIFY(game.exposed());
    const platform::ControlRef chosen = game::controls::backgroundThumbnail(std::int16_t(index));
    const QImage full = fullBackground(index);
    const qreal ratio = game.form().devicePixelRatioF();
    // Drawn at its natural size from the client area's top-left corner:
    // each picture pixel covers ratio x ratio device pixels.
    const QImage band = full.copy(kTopBand)
                            .convertToFormat(QImage::Format_RGB32)
                            .scaled(devicePixels(kTopBand.size(), ratio), Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);
    if (ratio == 1) {
        QTRY_VERIFY(screenUpToDate(game.form(), kTopBand));
    }
    QVERIFY(shown(game.form(), kTopBand) != band);

    if (ratio == 1) {
        QVERIFY(game.clickOn(thumbnail(index)));
    } else {
        QTest::mouseClick(&game.form(), Qt::LeftButton, {}, thumbnail(index).center());
    }
    // The thumbnail's own picture, shared, not a copy, and not the small copy.
    QTRY_VERIFY(game.forms().windowPicture() == game.forms().picture(chosen));
    QCOMPARE(game.forms().windowPicture()->image().size(), full.size());
    QTRY_VERIFY(shown(game.form(), kTopBand) == band);
}

QTEST_MAIN(ThumbnailTest)
#include "tst_thumbnails.moc"
