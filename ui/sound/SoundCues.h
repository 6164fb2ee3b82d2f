#pragma once

#include "SoundClips.h"

namespace game {
struct Answered;
}

// Which sounds tell what happened in play, in the order they are heard.
namespace ui::sound::SoundCues {

// The answer's chime or soft tone, the move's own sound, then the words:
// "أحسنت" or "حاول مرة أخرى"; on reaching the last cell the fanfare and
// "مبروك" in place of "أحسنت".
Clips answer(const game::Answered& story);
// A number pad key: its tick, then its number.
Clips padTap(int digit);
// Count with me: the number reached; nothing past ten.
Clips count(int number);

} // namespace ui::sound::SoundCues
