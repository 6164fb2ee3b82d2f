#pragma once

#include "FontFaces.h"

namespace platform {

// Narrows the fonts the program sees to faces, before the
// first font is used. Each new font size makes the font library match the
// request against every installed font and run every system rule: with a
// dozen sizes on the window that was a third of the start-up. The system's
// rendering choices (hinting, antialiasing, sub-pixel order) and the user's
// own configuration still apply, so text looks as in other programs.
//
// Leaves everything as it is where FONTCONFIG_FILE chooses a configuration,
// where the machine lacks one of the faces, or where there is no fontconfig.
void narrowFontsTo(const Faces& faces);

} // namespace platform
