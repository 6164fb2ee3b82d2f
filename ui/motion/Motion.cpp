#include "Motion.h"

#include "Celebration.h"
#include "platform/FormWindow.h"
#include "ui/PlayStory.h"

namespace ui {

bool Motion::wantedByEnvironment() {
    const QByteArray off = qgetenv(kOffVariable);
    return off.isEmpty() || off == "0";
}

Motion::Motion(platform::FormWindow& form, PlayStory& story, bool on, QObject* parent)
    : QObject(parent)
    , form_(form)
    , token_(form)
    , bounces_(form) {
    if (!on) {
        return;
    }
    connect(&story, &PlayStory::answered, this, &Motion::answered);
    connect(&story, &PlayStory::pictureCounted, this,
            [this](int, int picture) { bounces_.jump(static_cast<std::int16_t>(picture)); });
    // A button acts on the game as it stands: what it shows must stand too.
    connect(&story, &PlayStory::buttonPressing, this, [this] {
        token_.finish();
        bounces_.finish();
    });
    connect(&story, &PlayStory::newGame, this, &Motion::finish);
}

bool Motion::moving() const {
    return token_.moving() || bounces_.moving() ||
           (celebration_ != nullptr && celebration_->running());
}

void Motion::finish() {
    token_.finish();
    bounces_.finish();
    if (celebration_ != nullptr) {
        celebration_->finish();
    }
}

void Motion::answered(const AnswerStory& story) {
    token_.show(story);
    // A right answer has brought the next question; a wrong one keeps it.
    if (story.correct) {
        bounces_.popIn();
    } else {
        bounces_.shake();
    }
    if (story.reachedEnd) {
        celebrate();
    }
}

void Motion::celebrate() {
    if (celebration_ == nullptr) {
        celebration_ = new Celebration(form_);
    }
    celebration_->start();
}

} // namespace ui
