#include "FontFaces.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;

// The window's own font, used where a control names none.
constexpr FontSpec kWindowDefault{"MS Sans Serif", 12, true};

struct FaceSubstitute {
    std::string_view requested;
    std::string_view latin; // metric-compatible face for Latin letters and digits
};

constexpr std::array kSubstitutes{
    FaceSubstitute{"Arial", "Liberation Sans"},
    FaceSubstitute{"MS Sans Serif", "Liberation Sans"},
};

// Faces tried, in order, for the characters the Latin face lacks. Naskh is
// the style of children's school books, and compact enough for the labels.
constexpr std::array kArabicFaces{"Noto Naskh Arabic UI", "Noto Sans Arabic UI", "DejaVu Sans"};

} // namespace

QFont fontFor(const FontSpec& requested) {
    const FontSpec& spec = requested.family.empty() ? kWindowDefault : requested;
    QStringList families;
    for (const auto& substitute : kSubstitutes) {
        if (substitute.requested == spec.family) {
            families << QString::fromUtf8(substitute.latin.data(),
                                          static_cast<qsizetype>(substitute.latin.size()));
        }
    }
    families << QString::fromUtf8(spec.family.data(), static_cast<qsizetype>(spec.family.size()));
    for (const char* face : kArabicFaces) {
        families << QString::fromUtf8(face);
    }
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(static_cast<int>(std::lround(spec.points * kPixelsPerPoint)));
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont scaledFont(const QFont& font, qreal scale) {
    QFont scaled = font;
    scaled.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * scale))));
    return scaled;
}

} // namespace platform
