#pragma once

#include "SoundClips.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <vector>

// The sound module's clips, found once in the module's own resources, and
// the one stretch of sound that a cue of clips becomes.
namespace ui::sound {

using Sample = std::int16_t;
using Samples = std::vector<Sample>;

class ClipBank {
public:
    // Finds every clip of the sound table; a clip that is not found is
    // silent.
    ClipBank();

    // The clips one after another, a breath between two; empty when any
    // clip is not one of the table's.
    Samples cue(const Clips& clips) const;

    static std::chrono::milliseconds lengthOf(std::size_t samples);

private:
    std::vector<QByteArray> clips_; // each clip's sample bytes, by clip
};

} // namespace ui::sound
