#pragma once

#include "SoundFiles.h"

#include <cstddef>
#include <vector>

// The game's sounds by what they are for: a clip is a row of sounds.table.
namespace ui::sound {

using Clip = std::size_t;
using Clips = std::vector<Clip>;

namespace detail {

constexpr std::size_t countOf(SoundRole role) {
    std::size_t count = 0;
    for (const SoundFile& file : kSoundFiles) {
        count += file.role == role ? 1 : 0;
    }
    return count;
}

constexpr Clip firstOf(SoundRole role) {
    for (Clip clip = 0; clip < kSoundFiles.size(); ++clip) {
        if (kSoundFiles[clip].role == role) {
            return clip;
        }
    }
    return kSoundFiles.size();
}

constexpr bool numbersTogether() {
    for (Clip clip = firstOf(SoundRole::Number);
         clip < firstOf(SoundRole::Number) + countOf(SoundRole::Number); ++clip) {
        if (kSoundFiles[clip].role != SoundRole::Number) {
            return false;
        }
    }
    return true;
}

constexpr bool othersOnce() {
    for (const SoundFile& file : kSoundFiles) {
        if (file.role != SoundRole::Number && countOf(file.role) != 1) {
            return false;
        }
    }
    return true;
}

} // namespace detail

inline constexpr int kSpokenNumbers = 10;
static_assert(detail::countOf(SoundRole::Number) == kSpokenNumbers,
              "sounds.table must have the numbers one to ten");
static_assert(detail::numbersTogether(), "sounds.table must list the numbers one after another");
static_assert(detail::othersOnce(), "sounds.table must have one sound in each role but Number");

/// The one clip in a role other than Number.
constexpr Clip clipOf(SoundRole role) {
    return detail::firstOf(role);
}

/// The clip that says number, 1 to kSpokenNumbers.
constexpr Clip numberClip(int number) {
    return detail::firstOf(SoundRole::Number) + static_cast<Clip>(number - 1);
}

} // namespace ui::sound
