#pragma once

#include "platform/FontFaces.h"

#include <array>
#include <string_view>

namespace ui {

// The faces the game draws with: a sans metric-compatible with the layout's
// own fonts for Latin letters and digits, then the faces tried, in order,
// for the characters it lacks. Naskh is the style of children's school
// books, and compact enough for the labels.
inline constexpr std::string_view kLatinFace = "Liberation Sans";
inline constexpr std::array<std::string_view, 3> kFallbackFaces{
    "Noto Naskh Arabic UI", "Noto Sans Arabic UI", "DejaVu Sans"};
inline constexpr platform::Faces kGameFaces{kLatinFace, kFallbackFaces};

} // namespace ui
