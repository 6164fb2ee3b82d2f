// The game's pictures, as embedded in the program.
//
// Every picture is read from the program's resources (":/assets/..."), the
// way the window loads it; the test links arqam_assets and calls no
// Q_INIT_RESOURCE(), so it also shows that linking the library is enough.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTest>

#include "Assets.h"
#include "ImageDifference.h"

#include <array>
#include <cstddef>

namespace {

using arqam::assets::kPictureFiles;
using arqam::assets::PictureFile;

// The token is a copy of this library picture.
constexpr std::size_t kTokenLibraryPicture = 3;

// A background's thumbnail is 495 x 435 twips, 33 x 29 pixels at 96 dpi; its
// small copy holds that box's device pixels at the largest device pixel
// ratio the window is drawn at.
constexpr QSize kThumbnailPixels(33, 29);
constexpr int kLargestPixelRatio = 2;
// How far, in one colour channel, the generator's shrinking may stray from
// Qt's smooth scaling of the full picture; a small copy of another
// background, or a shifted or stretched one, is far beyond it.
constexpr int kSmallCopyTolerance = 2;

// How far, on average over a picture's pixels and colour channels, its large
// copy shrunk to its size may stray from it.
constexpr double kLargeCopyTolerance = 6;

const QByteArray kPngSignature("\x89PNG\r\n\x1A\n", 8);
// The empty IEND chunk that ends a PNG: length, type and CRC.
const QByteArray kPngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);

template <std::size_t N> QStringList toPaths(const std::array<const char*, N>& paths) {
    QStringList list;
    for (const char* path : paths) {
        list << QString::fromUtf8(path);
    }
    return list;
}

QByteArray readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QImage decode(const QByteArray& bytes) {
    return QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
}

// The picture as a window of white shows it.
QImage onWhite(const QImage& image) {
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.drawImage(0, 0, image);
    return white;
}

quint16 bigEndian16(const QByteArray& b, qsizetype at) {
    return quint16((quint8(b.at(at)) << 8) | quint8(b.at(at + 1)));
}

quint32 bigEndian32(const QByteArray& b, qsizetype at) {
    return (quint32(bigEndian16(b, at)) << 16) | bigEndian16(b, at + 2);
}

// Walks the JPEG marker segments up to the first start-of-scan and returns
// the frame markers found (0xC0 for baseline, 0xC2 for progressive, ...),
// storing the SOF0 size in width and height.
QList<int> jpegFrameMarkers(const QByteArray& b, int& width, int& height) {
    QList<int> frames;
    qsizetype pos = 2;
    while (pos + 4 <= b.size() && quint8(b.at(pos)) == 0xFF) {
        const int code = quint8(b.at(pos + 1));
        if (code == 0xDA || code == 0xD9) {
            break;
        }
        const int length = bigEndian16(b, pos + 2);
        if (code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC) {
            frames << code;
            if (code == 0xC0 && pos + 9 <= b.size()) {
                height = bigEndian16(b, pos + 5);
                width = bigEndian16(b, pos + 7);
            }
        }
        pos += 2 + length;
    }
    return frames;
}

} // namespace

class TestAssets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linkingIsEnough();
    void exactlyTheseFiles();
    void everyPictureHasItsRole();

    void picture_data();
    void picture();

    void tokenIsLibraryPicture3();

    void smallCopyIsItsBackgroundShrunk_data();
    void smallCopyIsItsBackgroundShrunk();
    void largeCopyShrunkIsItsPicture_data();
    void largeCopyShrunkIsItsPicture();

    void allDiffer_data();
    void allDiffer();
};

void TestAssets::linkingIsEnough() {
    // No Q_INIT_RESOURCE() anywhere in this test.
    QVERIFY(!arqam::assets::allPictures().isEmpty());
    QCOMPARE(arqam::assets::missingPictures(), QStringList());
}

void TestAssets::exactlyTheseFiles() {
    QSet<QString> expected;
    for (const PictureFile& picture : kPictureFiles) {
        expected.insert(QString::fromLatin1(picture.file));
    }
    const QStringList entries = QDir(QStringLiteral(":/assets")).entryList(QDir::Files);
    QCOMPARE(QSet<QString>(entries.begin(), entries.end()), expected);
    QStringList fromHeader;
    for (const QString& path : arqam::assets::allPictures()) {
        fromHeader << path.mid(QStringLiteral(":/assets/").size());
    }
    QCOMPARE(QSet<QString>(fromHeader.begin(), fromHeader.end()), expected);
}

// A row of the picture table in a role that Assets.h does not name would be
// a picture the window can never show.
void TestAssets::everyPictureHasItsRole() {
    using namespace arqam::assets;
    QStringList byRole{QString::fromUtf8(kWindowBackgroundPicture)};
    byRole << toPaths(kBackgroundPictures) << toPaths(kSmallBackgroundPictures)
           << toPaths(kLibraryPictures) << QString::fromUtf8(kTokenPicture)
           << QString::fromUtf8(kBoardPicture) << QString::fromUtf8(kSpeakerOnPicture)
           << QString::fromUtf8(kSpeakerOffPicture) << toPaths(kLargeCopies);
    QStringList all = allPictures();
    byRole.sort();
    all.sort();
    QCOMPARE(byRole, all);
}

void TestAssets::picture_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("transparent");
    for (const PictureFile& picture : kPictureFiles) {
        QTest::newRow(picture.file) << QString::fromUtf8(picture.path) << QByteArray(picture.format)
                                    << QByteArray(picture.version) << picture.width
                                    << picture.height << picture.transparent;
    }
}

void TestAssets::picture() {
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, version);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, transparent);

    QByteArray bytes = readResource(path);
    QVERIFY2(!bytes.isEmpty(), "the picture is not in the program's resources");

    // Format and version bytes.
    const bool isGif = format == "gif";
    if (format == "png") {
        QCOMPARE(version, QByteArray("-"));
        QCOMPARE(bytes.left(8), kPngSignature);
        QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR")); // the first chunk
        QCOMPARE(bigEndian32(bytes, 16), quint32(width));
        QCOMPARE(bigEndian32(bytes, 20), quint32(height));
        QCOMPARE(bytes.right(kPngEnd.size()), kPngEnd);
    } else if (isGif) {
        QCOMPARE(bytes.left(6), QByteArray("GIF") + version);
        // Logical screen size, little-endian.
        QCOMPARE(int(quint8(bytes.at(6)) | (quint8(bytes.at(7)) << 8)), width);
        QCOMPARE(int(quint8(bytes.at(8)) | (quint8(bytes.at(9)) << 8)), height);
        QCOMPARE(quint8(bytes.back()), quint8(0x3B)); // trailer
    } else {
        QCOMPARE(bytes.left(4), QByteArray("\xFF\xD8\xFF\xE0", 4)); // SOI, APP0
        QCOMPARE(bytes.mid(6, 5), QByteArray("JFIF\0", 5));
        int w = 0;
        int h = 0;
        QCOMPARE(jpegFrameMarkers(bytes, w, h), QList<int>{0xC0}); // baseline only
        QCOMPARE(w, width);
        QCOMPARE(h, height);
        QCOMPARE(bytes.right(2), QByteArray("\xFF\xD9", 2)); // EOI
    }

    // Decoding: one image of the right size.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), format);
    if (isGif) {
        QCOMPARE(reader.imageCount(), 1);
    }
    QCOMPARE(reader.size(), QSize(width, height));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(width, height));
    QVERIFY2(!reader.canRead(), "more than one image");

    // Transparency.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    int clear = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = qAlpha(line[x]);
            QVERIFY2(a == 0 || a == 255, "partly transparent pixel");
            (a == 255 ? opaque : clear) += 1;
        }
    }
    if (transparent) {
        QVERIFY(image.hasAlphaChannel());
        for (const QPoint& p : {QPoint(0, 0), QPoint(width - 1, 0), QPoint(0, height - 1),
                                QPoint(width - 1, height - 1)}) {
            QVERIFY2(qAlpha(argb.pixel(p)) == 0, "a corner of the background is not transparent");
        }
        // One object on a transparent background: the object fills a good
        // part of the picture but not all of it.
        const double cover = double(opaque) / (width * height);
        QVERIFY2(cover > 0.2 && cover < 0.9,
                 qPrintable(QStringLiteral("object covers %1").arg(cover)));
    } else {
        QCOMPARE(clear, 0);
    }
}

void TestAssets::tokenIsLibraryPicture3() {
    const QByteArray token = readResource(QString::fromUtf8(arqam::assets::kTokenPicture));
    QVERIFY(!token.isEmpty());
    QCOMPARE(token, readResource(QString::fromUtf8(
                        arqam::assets::kLibraryPictures.at(kTokenLibraryPicture))));
}

void TestAssets::smallCopyIsItsBackgroundShrunk_data() {
    using namespace arqam::assets;
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("small");
    for (std::size_t i = 0; i < kBackgroundPictures.size(); ++i) {
        QTest::addRow("background %zu", i) << QString::fromUtf8(kBackgroundPictures.at(i))
                                           << QString::fromUtf8(kSmallBackgroundPictures.at(i));
    }
}

// The thumbnails draw from the small copies: each must look like its full
// picture shrunk by Qt's smooth scaling, which drew them before.
void TestAssets::smallCopyIsItsBackgroundShrunk() {
    QFETCH(QString, full);
    QFETCH(QString, small);
    const QImage smallCopy = decode(readResource(small));
    QCOMPARE(smallCopy.size(), kThumbnailPixels * kLargestPixelRatio);
    const QImage shrunk =
        ImageDifference::smoothlyScaled(decode(readResource(full)), smallCopy.size());
    const int difference = ImageDifference::largestChannelDifference(smallCopy, shrunk);
    qInfo("%s differs from Qt's smooth shrinking by at most %d in a colour channel",
          qPrintable(small), difference);
    QVERIFY2(difference <= kSmallCopyTolerance,
             qPrintable(QStringLiteral("%1 differs by %2").arg(small).arg(difference)));
}

void TestAssets::largeCopyShrunkIsItsPicture_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("large");
    for (const PictureFile& picture : kPictureFiles) {
        const std::string_view large = arqam::assets::largeCopyOf(picture.path);
        if (!large.empty()) {
            QTest::newRow(picture.file) << QString::fromUtf8(picture.path)
                                        << QString::fromUtf8(large.data(), qsizetype(large.size()));
        }
    }
}

// A large copy is its picture drawn again with more pixels: shrunk to the
// picture's size, the two look alike on the whole. Each is made from the
// drawing on its own, so edges and colours reduced to a palette differ a
// little.
void TestAssets::largeCopyShrunkIsItsPicture() {
    QFETCH(QString, picture);
    QFETCH(QString, large);
    const QImage own = onWhite(decode(readResource(picture)));
    const QImage largeCopy = onWhite(decode(readResource(large)));
    QVERIFY2(largeCopy.width() > own.width() || largeCopy.height() > own.height(),
             "the large copy has no more pixels than its picture");
    const double difference = ImageDifference::meanChannelDifference(
        own, ImageDifference::smoothlyScaled(largeCopy, own.size()));
    qInfo("%s shrunk differs from %s by %.2f in a colour channel on average", qPrintable(large),
          qPrintable(picture), difference);
    QVERIFY2(difference <= kLargeCopyTolerance,
             qPrintable(QStringLiteral("%1 differs by %2").arg(large).arg(difference)));
}

void TestAssets::allDiffer_data() {
    using namespace arqam::assets;
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("library pictures") << toPaths(kLibraryPictures);
    QTest::newRow("window background and backgrounds")
        << (QStringList{QString::fromUtf8(kWindowBackgroundPicture)}
            << toPaths(kBackgroundPictures));
    QTest::newRow("small copies of the backgrounds") << toPaths(kSmallBackgroundPictures);
}

void TestAssets::allDiffer() {
    QFETCH(QStringList, paths);
    QList<QByteArray> files;
    QList<QImage> images;
    for (const QString& path : paths) {
        files << readResource(path);
        QVERIFY2(!files.back().isEmpty(), qPrintable(path));
        images << decode(files.back());
        QVERIFY2(!images.back().isNull(), qPrintable(path));
    }
    for (int i = 0; i < paths.size(); ++i) {
        for (int j = i + 1; j < paths.size(); ++j) {
            const QString pair = paths.at(i) + QLatin1String(" and ") + paths.at(j);
            QVERIFY2(files.at(i) != files.at(j),
                     qPrintable(pair + QLatin1String(" have the same bytes")));
            // Different bytes are not enough: the pictures themselves differ.
            QVERIFY2(images.at(i) != images.at(j),
                     qPrintable(pair + QLatin1String(" look the same")));
        }
    }
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
