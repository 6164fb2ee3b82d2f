#pragma once

#include "SoundClips.h"

#include <cstddef>

// What the game asks of the sound module (arqam-sound), the one part of the
// program that talks to the sound server: the program loads it after its
// first frame (SoundModule.h), so that those libraries never slow the start.
namespace ui::sound {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Plays the clips one after another, cutting short whatever was playing:
    // sounds never pile up behind each other. Returns at once: the sound
    // plays on a thread of the output's own, and a cue it cannot begin
    // soon is dropped, never played late. A clip not in the sound table
    // makes the whole cue silent.
    virtual void play(const Clips& clips) = 0;
    // Stops whatever is playing, also at once.
    virtual void stop() = 0;
};

// The module's one entry point, a C function so that QLibrary finds it by
// this name; the caller owns the object it returns. It returns null for a
// program built against another version of this class or another sound
// table: change the version whenever SoundOutput changes.
inline constexpr int kSoundOutputVersion = 2;
using CreateOutput = SoundOutput* (*)(int version, std::size_t clipCount);
inline constexpr char kCreateOutputSymbol[] = "arqamCreateSoundOutput";

} // namespace ui::sound
