#pragma once

#include "Bounces.h"
#include "TokenMotion.h"

#include <QObject>

namespace platform {
class FormWindow;
}

namespace ui {

class Celebration;
class PlayStory;

// What moves in play, told by the story: the token travels, the question's
// pictures and the answer box bounce, the end of the track is celebrated.
// Nothing waits for it: a button pressed finishes every move at once, and
// nothing is made or started before the first answer.
class Motion : public QObject {
    Q_OBJECT

public:
    // Set to 1, this variable turns motion off, as the --no-motion option
    // does: for tests and slow machines.
    static constexpr char kOffVariable[] = "ARQAM_NO_MOTION";
    static bool wantedByEnvironment();

    // With on false nothing ever moves.
    Motion(platform::FormWindow& form, PlayStory& story, bool on, QObject* parent = nullptr);

    // Whether anything is still moving, and making it all stand still.
    bool moving() const;
    void finish();

    TokenMotion& token() { return token_; }
    // Null until the first end of the track.
    Celebration* celebration() const { return celebration_; }

private:
    void answered(const AnswerStory& story);
    void celebrate();

    platform::FormWindow& form_;
    TokenMotion token_;
    Bounces bounces_;
    Celebration* celebration_ = nullptr; // a child of the window
};

} // namespace ui
