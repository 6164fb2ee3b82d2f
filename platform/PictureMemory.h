#pragma once

#include <cstdint>

// The bytes of pixels the program's pictures hold at present: decoded
// pictures and the copies stretched for painting. For memory reports; the
// holders count their pixels in and out as they come and go, from any
// thread.
namespace platform::PictureMemory {

std::int64_t held();
void add(std::int64_t bytes);
void remove(std::int64_t bytes);

} // namespace platform::PictureMemory
