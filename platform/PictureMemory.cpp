/*
 * Keeps one program-wide running total of pixel bytes, atomic so holders on any thread update it
 * without a lock.
 */
#include "PictureMemory.h"

#include <atomic>

namespace platform::PictureMemory {

namespace {

std::atomic<std::int64_t> bytesHeld = 0;

} // namespace

std::int64_t held() {
    return bytesHeld;
}

void add(std::int64_t bytes) {
    bytesHeld += bytes;
}

void remove(std::int64_t bytes) {
    // Nothing clamps the total, so it stays right only if each removal matches an earlier add.
    bytesHeld -= bytes;
}

} // namespace platform::PictureMemory
