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

// The layouts' sans faces, which the Latin face stands in for.
constexpr std::array<std::string_view, 2> kLatinStandIns{"Arial", "MS Sans Serif"};

// What drawWithFaces chose; nothing until it is called.
Faces drawnWith{};

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void drawWithFaces(const Faces& faces) {
    drawnWith = faces;
}

QFont fontFor(const FontSpec& requested) {
    const FontSpec& spec = requested.family.empty() ? kWindowDefault : requested;
    QStringList families;
    if (!drawnWith.latin.empty() &&
        std::ranges::find(kLatinStandIns, spec.family) != kLatinStandIns.end()) {
        families << fromUtf8(drawnWith.latin);
    }
    families << fromUtf8(spec.family);
    for (const std::string_view face : drawnWith.fallbacks) {
        families << fromUtf8(face);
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
