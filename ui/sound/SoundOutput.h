#pragma once

#include "SoundClips.h"

// What the game asks of the sound module (arqam-sound), the one part of the
// program that links Qt Multimedia: the program loads it after its first
// frame (SoundModule.h), so that those libraries never slow the start.
namespace ui::sound {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Plays the clips one after another, cutting short whatever was playing:
    // sounds never pile up behind each other. With no sound device, or a
    // clip that did not load, it is silent.
    virtual void play(const Clips& clips) = 0;
    // Stops whatever is playing.
    virtual void stop() = 0;
};

// The module's one entry point, a C function so that QLibrary finds it by
// this name; the caller owns the object it returns.
using CreateOutput = SoundOutput* (*)();
inline constexpr char kCreateOutputSymbol[] = "arqamCreateSoundOutput";

} // namespace ui::sound
