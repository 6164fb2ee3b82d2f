#include "FontFaces.h"

#include "GameFaces.h"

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
    FaceSubstitute{"Arial", kLatinFace},
    FaceSubstitute{"MS Sans Serif", kLatinFace},
};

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
    for (const std::string_view face : kFallbackFaces) {
        families << QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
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
