// Build-time check of the picture files in ui/assets (see CMakeLists.txt).
//
//   arqam_assetcheck DIR
//
// Decodes each file of the picture table (PictureFiles.h) in DIR with Qt's
// own image readers, the ones the program uses, and checks its signature and
// version (GIF, JPEG or PNG), pixel size, that it holds exactly one image, and its transparency:
// a transparent picture has a transparent background (all four corners
// transparent), any other has no transparent pixel at all.  Prints one line
// per fault, naming the file, and exits with status 1 if there was any.
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include "PictureFiles.h"

#include <cstdio>

namespace {

using arqam::assets::PictureFile;

// The fixed leading bytes that every file of a png row must begin with.
constexpr char kPngSignature[] = "\x89PNG\r\n\x1A\n";

// Returns a description of the first fault found in the file at path, or an empty string when the
// file matches its table row. The checks run in order: reading, leading bytes, decoding, image
// count, pixel size, then alpha. The first check that fails ends the run.
QString checkOne(const QString& path, const PictureFile& picture) {
    const QString format = QString::fromLatin1(picture.format);
    const QString version = QString::fromLatin1(picture.version);
    const int width = picture.width;
    const int height = picture.height;
    const bool transparent = picture.transparent;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot be read (%1)").arg(file.errorString());
    }
    QByteArray bytes = file.readAll();
    // Any format other than gif or png is held to the JFIF JPEG header: fixed leading bytes, plus
    // the five bytes at offset 6, which must be the letters JFIF and a NUL. The explicit length 5
    // keeps that NUL in the comparison.
    if (format == QLatin1String("gif")) {
        // The header must be the letters GIF followed by the row's own version text.
        if (!bytes.startsWith("GIF" + version.toLatin1())) {
            return QStringLiteral("is not a GIF%1 file").arg(version);
        }
    } else if (format == QLatin1String("png")) {
        if (!bytes.startsWith(kPngSignature)) {
            return QStringLiteral("is not a PNG file");
        }
    } else if (!bytes.startsWith("\xFF\xD8\xFF\xE0") ||
               bytes.mid(6, 5) != QByteArray("JFIF\0", 5)) {
        return QStringLiteral("is not a JFIF JPEG file");
    }

    // Decodes the bytes already read rather than reopening the file, so the header checks and the
    // decoder see the same data.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format.toLatin1());
    // With content-based choice turned off, the reader uses the format the table names.
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) {
        return QStringLiteral("cannot be decoded as %1").arg(format);
    }
    // Only gif rows are asked for a count here; every format also meets the canRead() test after
    // the first read.
    if (format == QLatin1String("gif") && reader.imageCount() != 1) {
        return QStringLiteral("holds %1 images, not one").arg(reader.imageCount());
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return QStringLiteral("cannot be decoded: %1").arg(reader.errorString());
    }
    if (image.width() != width || image.height() != height) {
        return QStringLiteral("is %1 x %2 pixels, not %3 x %4")
            .arg(image.width())
            .arg(image.height())
            .arg(width)
            .arg(height);
    }
    // If canRead() is still true after one image has been read, another image follows in the file.
    if (reader.canRead()) {
        return QStringLiteral("holds more than one image");
    }
    // ARGB32 gives every pixel an alpha channel, 255 for files without one, and stores one QRgb
    // per pixel, which the scan-line casts below rely on.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (transparent) {
        const QList<QPoint> corners{
            {0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
        for (const QPoint& p : corners) {
            if (qAlpha(argb.pixel(p)) != 0) {
                return QStringLiteral(
                           "should have a transparent background, but pixel (%1, %2) is opaque")
                    .arg(p.x())
                    .arg(p.y());
            }
        }
        // At least one pixel must have alpha 255. A picture whose pixels all sit below that, say
        // at alpha 128, is reported as entirely transparent even though none is clear.
        bool anyOpaque = false;
        for (int y = 0; y < height && !anyOpaque; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(line[x]) == 255) {
                    anyOpaque = true;
                    break;
                }
            }
        }
        if (!anyOpaque) {
            return QStringLiteral("is entirely transparent");
        }
    } else {
        // Every pixel must have alpha 255; scanning row by row, the first pixel that does not is
        // named by its coordinates.
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(line[x]) != 255) {
                    return QStringLiteral(
                               "should have no transparency, but pixel (%1, %2) is not opaque")
                        .arg(x)
                        .arg(y);
                }
            }
        }
    }
    // An empty string means no fault; main() counts a file only when the result is non-empty.
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly one argument must follow the program name. A wrong count exits with 2, kept apart
    // from the 1 that reports faulty pictures.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: arqam_assetcheck DIR\n");
        return 2;
    }
    const QString dir = args.at(1);
    int faults = 0;
    // Every row is checked even after a fault, so one run lists all the bad files.
    for (const PictureFile& picture : arqam::assets::kPictureFiles) {
        // Joins the row's plain file name to DIR, not its resource path, because the files are
        // read from disk.
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(picture.file);
        const QString fault = checkOne(path, picture);
        if (!fault.isEmpty()) {
            std::fprintf(stderr, "error: picture asset %s %s\n", qPrintable(path),
                         qPrintable(fault));
            ++faults;
        }
    }
    if (faults > 0) {
        std::fprintf(
            stderr,
            "error: %d picture asset(s) in %s do not match pictures.table. They are made by "
            "tools/assetgen:\n"
            "  /usr/bin/python3 tools/assetgen/assetgen.py build   (see tools/assetgen/README.md)\n"
            "or restore them from git.\n",
            faults, qPrintable(dir));
        return 1;
    }
    return 0;
}
