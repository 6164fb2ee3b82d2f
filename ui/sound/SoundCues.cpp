/*
 * Turns what happened in play into the ordered list of clips the output plays: a chime or tone,
 * the move's sound, then the words.
 */
#include "SoundCues.h"

#include "ui/PlayStory.h"

namespace ui::sound::SoundCues {

namespace {

using Move = AnswerStory::Move;

Clips number(int n) {
    // A number outside 1 to kSpokenNumbers gives no clip, so a tap on 0 gives only the tick and
    // count(11) stays silent.
    if (n < 1 || n > kSpokenNumbers) {
        return {};
    }
    return {numberClip(n)};
}

} // namespace

Clips answer(const AnswerStory& story) {
    Clips clips{clipOf(story.correct ? SoundRole::Correct : SoundRole::Wrong)};
    switch (story.move) {
    case Move::HopSnakeHead:
    case Move::HopLadderFoot:
        clips.push_back(clipOf(SoundRole::Hop));
        break;
    case Move::Climb:
        clips.push_back(clipOf(SoundRole::Ladder));
        break;
    case Move::Slide:
        clips.push_back(clipOf(SoundRole::Snake));
        break;
    case Move::None:
    case Move::Step:
        break;
    }
    // On the last cell fanfare and congratulations replace praise; a correct climb to the end
    // gives Correct, Ladder, Fanfare, Congrats.
    if (story.reachedEnd) {
        clips.push_back(clipOf(SoundRole::Fanfare));
        clips.push_back(clipOf(SoundRole::Congrats));
    } else {
        clips.push_back(clipOf(story.correct ? SoundRole::Praise : SoundRole::TryAgain));
    }
    return clips;
}

Clips padTap(int digit) {
    Clips clips{clipOf(SoundRole::Tap)};
    const Clips spoken = number(digit);
    clips.insert(clips.end(), spoken.begin(), spoken.end());
    return clips;
}

Clips count(int n) {
    return number(n);
}

} // namespace ui::sound::SoundCues
