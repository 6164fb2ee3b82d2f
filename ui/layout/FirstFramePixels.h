#pragma once

#include "platform/Picture.h"

#include <span>

namespace ui {

// The pixels of the pictures the window's first frame shows at its full
// size on a screen of one device pixel per pixel, made when the program was
// built (readypixels.cpp), so that starting the game decodes none of them.
std::span<const platform::ReadyPixels> firstFramePixels();

} // namespace ui
