// Writes the pixels of the pictures the game window's first frame shows, at
// the window's full size and one device pixel per pixel, as a C++ source
// file of constant tables (see FirstFramePixels.h). Each picture is decoded,
// and stretched to its box, by the very code that would do it as the window
// starts, so the tables hold the same pixels to the bit.
//
// Usage: arqam_readypixels OUTPUT.cpp
#include "platform/PictureLoading.h"
#include "ui/layout/MainWindowLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QMetaEnum>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kBytesPerSourceLine = 40;

struct Made {
    QString path;
    platform::ReadyPixels::Kind kind;
    QImage pixels;
};

// Every byte as a hex escape, so no escape runs into the next character.
void writeBytes(QTextStream& out, const uchar* bytes, qsizetype count) {
    for (qsizetype at = 0; at < count; at += kBytesPerSourceLine) {
        out << "\n    \"";
        for (qsizetype i = at; i < std::min(count, at + kBytesPerSourceLine); ++i) {
            out << "\\x" << QString::number(bytes[i], 16).rightJustified(2, u'0');
        }
        out << '"';
    }
}

void write(QTextStream& out, const std::vector<Made>& made) {
    out << "// Written by arqam_readypixels as the program is built: do not edit.\n"
           "#include \"ui/layout/FirstFramePixels.h\"\n\n"
           "#include <array>\n\n"
           "namespace ui {\n\nnamespace {\n";
    for (std::size_t i = 0; i < made.size(); ++i) {
        const QImage& pixels = made[i].pixels;
        out << "\nalignas(4) constexpr char kPixels" << i << "[] =";
        writeBytes(out, pixels.constBits(), pixels.sizeInBytes());
        out << ";\n";
        if (!pixels.colorTable().isEmpty()) {
            out << "constexpr QRgb kColors" << i << "[] = {";
            for (const QRgb color : pixels.colorTable()) {
                out << "0x" << QString::number(color, 16) << "u, ";
            }
            out << "};\n";
        }
    }
    const QMetaEnum formats = QMetaEnum::fromType<QImage::Format>();
    out << "\nconstexpr std::array<platform::ReadyPixels, " << made.size() << "> kReady{{\n";
    for (std::size_t i = 0; i < made.size(); ++i) {
        const QImage& pixels = made[i].pixels;
        out << "    {\"" << made[i].path << "\", platform::ReadyPixels::Kind::"
            << (made[i].kind == platform::ReadyPixels::Kind::Decoded ? "Decoded" : "Stretched")
            << ", " << pixels.width() << ", " << pixels.height()
            << ", QImage::" << formats.valueToKey(pixels.format()) << ", " << pixels.bytesPerLine()
            << ", kPixels" << i << ", "
            << (pixels.colorTable().isEmpty() ? QStringLiteral("{}")
                                              : QStringLiteral("kColors%1").arg(i))
            << "},\n";
    }
    out << "}};\n\n} // namespace\n\n"
           "std::span<const platform::ReadyPixels> firstFramePixels() {\n"
           "    return kReady;\n}\n\n} // namespace ui\n";
}

} // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const platform::Layout& layout = ui::mainWindowLayout();
    platform::PictureFiles& files = platform::PictureFiles::shared().know(layout.pictures);
    std::vector<Made> made;
    if (!layout.window.picture.empty()) {
        // Expanded from its palette: read in place it costs no memory of the
        // program's own, and a paint copies it rather than looking up every
        // pixel in the palette.
        const platform::Picture window = files.picture(layout.window.picture);
        made.push_back({QString::fromUtf8(layout.window.picture.data(),
                                          static_cast<qsizetype>(layout.window.picture.size())),
                        platform::ReadyPixels::Kind::Decoded,
                        window->decoded(platform::LazyImage::Palette::Expanded)});
    }
    for (const platform::FirstFrameBox& box : platform::firstFrameBoxes(layout)) {
        const platform::LazyImage& source =
            files.picture(box.picture, box.smallPicture)->sourceFor(box.box);
        const bool already = std::ranges::any_of(made, [&](const Made& m) {
            return m.path == source.path() && m.pixels.size() == box.box;
        });
        if (!already) {
            made.push_back(
                {source.path(), platform::ReadyPixels::Kind::Stretched, source.stretched(box.box)});
        }
    }
    for (const Made& m : made) {
        if (m.pixels.isNull() || m.pixels.bytesPerLine() % 4 != 0) {
            std::fprintf(stderr, "%s: cannot make %s ready\n", argv[0], qPrintable(m.path));
            return 1;
        }
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    QTextStream out(&file);
    write(out, made);
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError ? 0 : 1;
}
