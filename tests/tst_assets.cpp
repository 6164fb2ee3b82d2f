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
#include <QSet>
#include <QTest>

#include "Assets.h"

namespace {

struct Expected {
    const char* name;
    const char* version; // "87a", "89a" or "JFIF"
    int width;
    int height;
    bool transparent;
};

constexpr Expected kPictures[] = {
    {"window_background.gif", "89a", 960, 720, false},
    {"background_0.gif", "87a", 960, 720, false},
    {"background_1.gif", "87a", 960, 720, false},
    {"background_2.gif", "87a", 960, 720, false},
    {"background_3.gif", "87a", 960, 720, false},
    {"background_4.gif", "87a", 960, 720, false},
    {"background_5.gif", "87a", 960, 720, false},
    {"background_6.gif", "87a", 960, 720, false},
    {"background_7.gif", "87a", 960, 720, false},
    {"background_8.gif", "89a", 960, 720, false},
    {"library_00.gif", "89a", 92, 111, true},
    {"library_01.gif", "89a", 89, 116, true},
    {"library_02.gif", "89a", 148, 119, true},
    {"library_03.gif", "89a", 100, 125, true},
    {"library_04.gif", "89a", 100, 110, true},
    {"library_05.gif", "89a", 100, 92, true},
    {"library_06.gif", "89a", 100, 98, true},
    {"library_07.gif", "89a", 100, 78, true},
    {"library_08.gif", "89a", 68, 102, true},
    {"library_09.gif", "89a", 89, 111, true},
    {"library_10.gif", "89a", 100, 84, true},
    {"library_11.gif", "89a", 400, 442, true},
    {"library_12.gif", "89a", 89, 105, true},
    {"library_13.gif", "89a", 122, 205, true},
    {"library_14.gif", "89a", 336, 344, true},
    {"library_15.gif", "89a", 364, 526, true},
    {"library_16.gif", "89a", 100, 106, true},
    {"library_17.gif", "89a", 95, 115, true},
    {"library_18.gif", "89a", 87, 109, true},
    {"library_19.gif", "89a", 100, 105, true},
    {"library_20.gif", "89a", 100, 69, true},
    {"library_21.gif", "89a", 89, 115, true},
    {"token.gif", "89a", 100, 125, true},
    {"board.jpg", "JFIF", 582, 413, false},
};

QByteArray readResource(const QString& name) {
    QFile file(QStringLiteral(":/assets/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QImage decode(const QByteArray& bytes) {
    return QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32);
}

quint16 bigEndian16(const QByteArray& b, qsizetype at) {
    return quint16((quint8(b.at(at)) << 8) | quint8(b.at(at + 1)));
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

    void picture_data();
    void picture();

    void tokenIsLibraryPicture3();

    void allDiffer_data();
    void allDiffer();
};

void TestAssets::linkingIsEnough() {
    // No Q_INIT_RESOURCE() anywhere in this test.
    QCOMPARE(arqam::assets::missingPictures(), QStringList());
    QCOMPARE(arqam::assets::allPictures().size(), 34);
}

void TestAssets::exactlyTheseFiles() {
    QSet<QString> expected;
    for (const Expected& e : kPictures) {
        expected.insert(QString::fromLatin1(e.name));
    }
    const QStringList entries = QDir(QStringLiteral(":/assets")).entryList(QDir::Files);
    QCOMPARE(QSet<QString>(entries.begin(), entries.end()), expected);
    QStringList fromHeader;
    for (const QString& path : arqam::assets::allPictures()) {
        fromHeader << path.mid(QStringLiteral(":/assets/").size());
    }
    QCOMPARE(QSet<QString>(fromHeader.begin(), fromHeader.end()), expected);
}

void TestAssets::picture_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("transparent");
    for (const Expected& e : kPictures) {
        QTest::newRow(e.name) << QString::fromLatin1(e.name) << QByteArray(e.version) << e.width
                              << e.height << e.transparent;
    }
}

void TestAssets::picture() {
    QFETCH(QString, name);
    QFETCH(QByteArray, version);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, transparent);

    QByteArray bytes = readResource(name);
    QVERIFY2(!bytes.isEmpty(), "the picture is not in the program's resources");

    // Format and version bytes.
    const bool isGif = name.endsWith(QLatin1String(".gif"));
    if (isGif) {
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
    QCOMPARE(reader.format(), isGif ? QByteArray("gif") : QByteArray("jpeg"));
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
    const QByteArray token = readResource(QStringLiteral("token.gif"));
    QVERIFY(!token.isEmpty());
    QCOMPARE(token, readResource(QStringLiteral("library_03.gif")));
}

void TestAssets::allDiffer_data() {
    QTest::addColumn<QStringList>("names");
    QStringList library;
    for (int i = 0; i < 22; ++i) {
        library << QStringLiteral("library_%1.gif").arg(i, 2, 10, QLatin1Char('0'));
    }
    QStringList backgrounds{QStringLiteral("window_background.gif")};
    for (int i = 0; i < 9; ++i) {
        backgrounds << QStringLiteral("background_%1.gif").arg(i);
    }
    QTest::newRow("22 library pictures") << library;
    QTest::newRow("window background and 9 backgrounds") << backgrounds;
}

void TestAssets::allDiffer() {
    QFETCH(QStringList, names);
    QList<QByteArray> files;
    QList<QImage> images;
    for (const QString& name : names) {
        files << readResource(name);
        QVERIFY2(!files.back().isEmpty(), qPrintable(name));
        images << decode(files.back());
        QVERIFY2(!images.back().isNull(), qPrintable(name));
    }
    for (int i = 0; i < names.size(); ++i) {
        for (int j = i + 1; j < names.size(); ++j) {
            const QString pair = names.at(i) + QLatin1String(" and ") + names.at(j);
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
