#pragma once

#include "ControlSpec.h"

#include <QFont>

#include <span>
#include <string_view>

namespace platform {

// The faces fonts are made from: one for Latin letters and digits, standing
// in for the layouts' own sans faces, then the faces tried, in order, for
// the characters it lacks.
struct Faces {
    std::string_view latin;
    std::span<const std::string_view> fallbacks;
};

// Makes the fonts made from now on draw with faces. Until then a font is
// the face the control asks for alone.
void drawWithFaces(const Faces& faces);

// The font a control asks for, made from the faces drawn with. Sizes become pixel sizes taken from
// the points at 96 dpi, so a desktop's DPI setting leaves the layout alone.
QFont fontFor(const FontSpec& spec);

// The font at a share of its pixel size, for a window drawn smaller.
QFont scaledFont(const QFont& font, qreal scale);

} // namespace platform
