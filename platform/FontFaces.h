#pragma once

#include "ControlSpec.h"

#include <QFont>

namespace platform {

// The font a control asks for, made from faces this machine has: a
// metric-compatible sans for Latin and digits, a clean Arabic face for
// Arabic. Sizes become pixel sizes taken from the points at 96 dpi, so a
// desktop's DPI setting leaves the layout alone.
QFont fontFor(const FontSpec& spec);

// The font at a share of its pixel size, for a window drawn smaller.
QFont scaledFont(const QFont& font, qreal scale);

} // namespace platform
