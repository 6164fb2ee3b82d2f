#pragma once

#include "SoundClips.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

// The sound module's clips, read in place from the module's own resources,
// and the one stretch of sound that a cue of clips becomes.
namespace ui::sound {

using Sample = std::int16_t;
using Samples = std::vector<Sample>;

class ClipBank {
public:
    // Knows every clip of the sound table; a clip that is not found is
    // silent.
    ClipBank();

    // The clips one after another, a breath between two; empty when any
    // clip is not one of the table's.
    Samples cue(const Clips& clips) const;

    static std::chrono::milliseconds lengthOf(std::size_t samples);

private:
    const QByteArray& bytesOf(Clip clip) const;

    // Each clip's sample bytes, by clip, found when it is first cued: even
    // finding a clip reads the length stored before its bytes, which brings
    // the pages around it into memory, and most clips wait long to be heard.
    mutable std::vector<std::optional<QByteArray>> found_;
};

} // namespace ui::sound
