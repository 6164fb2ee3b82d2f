// The window drawn larger than its own size, as it is full screen on a
// large monitor, up to three device pixels per pixel: no picture may be
// enlarged from a copy with fewer pixels than its box, so every box must be
// drawn from a file at least as large as the box's device pixels, and the
// board must look as its large copy shrunk, not as its 1x file enlarged.
//
// ctest runs this at device pixel ratio 1 and again at 2 (QT_SCALE_FACTOR=2),
// where the window's scale is half the density it is drawn at.
#include "GameFixture.h"
#include "ImageDifference.h"

#include "Assets.h"
#include "platform/FormWindow.h"
#include "platform/PictureCache.h"
#include "platform/PictureLoading.h"
#include "ui/SpeakerButton.h"
#include "ui/layout/MainWindowLayout.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

// The board's box, in twips.
constexpr QRectF kBoardBox(300, 240, 8595, 6075);
// A counting box, which shows any of the library pictures.
constexpr QRectF kCountingBox(9480, 3240, 600, 700);

QString nameOf(const platform::ControlSpec& spec) {
    return QString::fromUtf8(spec.name.data(), qsizetype(spec.name.size()));
}

// The device pixels the window stretches a picture to for a box, as its
// painter does: the box in whole pixels at the window's density.
QSize deviceSizeOf(const platform::FormWindow& form, const QRectF& twips) {
    return platform::PictureCache::deviceSize(form.placeOf(twips).toRect().size(),
                                              form.devicePixelRatioF());
}

// "" if the picture is drawn at deviceSize from a file with as many pixels,
// else what is wrong, for the failure message.
QString enlarged(const QString& what, const platform::PictureData& picture, QSize deviceSize) {
    const QSize source = picture.sourceFor(deviceSize).size();
    if (source.width() >= deviceSize.width() && source.height() >= deviceSize.height()) {
        return {};
    }
    return QStringLiteral("%1 drawn %2 x %3 from %4 x %5\n")
        .arg(what)
        .arg(deviceSize.width())
        .arg(deviceSize.height())
        .arg(source.width())
        .arg(source.height());
}

// The share of the board's pixels that must be the board itself, not the
// numbers and the token drawn over it.
constexpr double kBoardItself = 0.9;
// Two pixels alike differ by at most this in each colour channel.
constexpr int kSameColour = 2;

} // namespace

class CrispPicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPictureHasThePixelsOfItsBox_data();
    void everyPictureHasThePixelsOfItsBox();
    void boardIsShrunkFromItsLargeCopy_data();
    void boardIsShrunkFromItsLargeCopy();
    void speakerIsDrawnFromEnoughPixels_data();
    void speakerIsDrawnFromEnoughPixels();
    void atFullSizeTheOwnFilesAreDrawn();

private:
    static void addDensities();
};

// The window drawn at these device pixels per pixel of its own size.
void CrispPicturesTest::addDensities() {
    QTest::addColumn<qreal>("density");
    QTest::newRow("1.75, full screen at 1920 x 1080") << 1.75;
    QTest::newRow("3, the largest") << 3.0;
}

void CrispPicturesTest::everyPictureHasThePixelsOfItsBox_data() {
    addDensities();
}

void CrispPicturesTest::everyPictureHasThePixelsOfItsBox() {
    QFETCH(qreal, density);
    GameFixture game;
    platform::FormWindow& form = game.window().form();
    form.setScale(density / form.devicePixelRatioF());
    QString failures;
    // Every image box with the picture it holds.
    for (const auto& group : ui::mainWindowLayout().controls) {
        for (const platform::ControlSpec& spec : group) {
            const platform::ControlRef box{spec.name, spec.index};
            if (spec.kind != platform::Kind::Image || !game.forms().picture(box)) {
                continue;
            }
            const QRectF twips(game.forms().left(box), game.forms().top(box), spec.rect.width,
                               spec.rect.height);
            failures += enlarged(QStringLiteral("%1(%2)").arg(nameOf(spec)).arg(spec.index),
                                 *game.forms().picture(box), deviceSizeOf(form, twips));
        }
    }
    // Every library picture in a counting box, as the questions show them.
    auto& files = platform::PictureFiles::shared();
    for (const char* path : arqam::assets::kLibraryPictures) {
        failures += enlarged(QString::fromUtf8(path), *files.picture(path),
                             deviceSizeOf(form, kCountingBox));
    }
    // The window's picture and every background chosen in its place: drawn
    // at their own size times the window's scale, from the top left.
    QStringList windowPictures{QString::fromUtf8(arqam::assets::kWindowBackgroundPicture)};
    for (const char* path : arqam::assets::kBackgroundPictures) {
        windowPictures << QString::fromUtf8(path);
    }
    for (const QString& path : windowPictures) {
        const platform::Picture picture = files.picture(path.toStdString());
        failures += enlarged(
            path, *picture,
            platform::PictureCache::deviceSize((QSizeF(picture->size()) * form.scale()).toSize(),
                                               form.devicePixelRatioF()));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures));
}

void CrispPicturesTest::boardIsShrunkFromItsLargeCopy_data() {
    addDensities();
}

// What the window shows of the board, against the board's large copy shrunk
// and its 1x file enlarged to the same device pixels: the numbers and the
// token drawn over it differ from both alike.
void CrispPicturesTest::boardIsShrunkFromItsLargeCopy() {
    QFETCH(qreal, density);
    GameFixture game;
    platform::FormWindow& form = game.window().form();
    form.setScale(density / form.devicePixelRatioF());
    const QRect box = form.placeOf(kBoardBox).toRect();
    const QImage shown = form.grab(box).toImage();
    const QSize device = platform::PictureCache::deviceSize(box.size(), form.devicePixelRatioF());
    QCOMPARE(shown.size(), device);
    const QString large =
        QString::fromUtf8(arqam::assets::largeCopyOf(arqam::assets::kBoardPicture));
    QVERIFY(!large.isEmpty());
    const double fromLarge = ImageDifference::shareWithin(
        kSameColour, shown, ImageDifference::smoothlyScaled(QImage(large), device));
    const double fromOwn = ImageDifference::shareWithin(
        kSameColour, shown,
        ImageDifference::smoothlyScaled(QImage(QString::fromUtf8(arqam::assets::kBoardPicture)),
                                        device));
    qInfo("the board drawn %d x %d: %.3f of its pixels are its large copy shrunk, %.3f its own "
          "file enlarged",
          device.width(), device.height(), fromLarge, fromOwn);
    QVERIFY2(fromLarge >= kBoardItself && fromLarge > fromOwn,
             "the board is enlarged from its own file");
}

void CrispPicturesTest::speakerIsDrawnFromEnoughPixels_data() {
    addDensities();
}

// The sound toggle is a button of its own, which draws its picture with a
// painter: it must show the very pixels of that painting from the smallest
// of its files with as many pixels as it has device pixels.
void CrispPicturesTest::speakerIsDrawnFromEnoughPixels() {
    QFETCH(qreal, density);
    GameFixture game;
    platform::FormWindow& form = game.window().form();
    // The one the sound makes when it starts, without the sound.
    ui::sound::SpeakerButton speaker(form);
    form.setScale(density / form.devicePixelRatioF());
    const QImage shown = speaker.grab().toImage();
    const std::string_view large = arqam::assets::largeCopyOf(arqam::assets::kSpeakerOnPicture);
    QVERIFY(!large.empty());
    const QPixmap own(QString::fromUtf8(arqam::assets::kSpeakerOnPicture));
    const QPixmap source = shown.width() <= own.width()
                               ? own
                               : QPixmap(QString::fromUtf8(large.data(), qsizetype(large.size())));
    QVERIFY(source.width() >= shown.width() && source.height() >= shown.height());
    QImage painted(shown.size(), QImage::Format_RGB32);
    painted.setDevicePixelRatio(shown.devicePixelRatio());
    QPainter painter(&painted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(QPoint(), speaker.size()), source);
    painter.end();
    QCOMPARE(ImageDifference::shareWithin(kSameColour, shown, painted), 1.0);
}

// At one device pixel per pixel the window draws from the files it always
// drew from, never from a large copy.
void CrispPicturesTest::atFullSizeTheOwnFilesAreDrawn() {
    GameFixture game;
    platform::FormWindow& form = game.window().form();
    form.setScale(1 / form.devicePixelRatioF());
    QString wrong;
    for (const auto& group : ui::mainWindowLayout().controls) {
        for (const platform::ControlSpec& spec : group) {
            const platform::ControlRef box{spec.name, spec.index};
            if (spec.kind != platform::Kind::Image || !game.forms().picture(box)) {
                continue;
            }
            const platform::PictureData& picture = *game.forms().picture(box);
            const QRectF twips(game.forms().left(box), game.forms().top(box), spec.rect.width,
                               spec.rect.height);
            if (picture.sourceFor(deviceSizeOf(form, twips)).size().width() >
                picture.size().width()) {
                wrong += QStringLiteral("%1(%2) ").arg(nameOf(spec)).arg(spec.index);
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + QStringLiteral("drawn from large copies")));
}

QTEST_MAIN(CrispPicturesTest)

#include "tst_crisp_pictures.moc"
