/*
 * Links the play story's signals to sound cues and keeps the on/off state, the speaker button and
 * the loaded output. Nothing starts before the window's first frame: start() reads the stored
 * choice, makes the button and the Ctrl+M shortcut, then loads the output on a worker thread when
 * sound is on, or emits loaded() at once. The worker hands the output back through a queued call,
 * so output_ is set on the window's thread.
 */
#include "Sound.h"

#include "SoundCues.h"
#include "SoundModule.h"
#include "platform/FormWindow.h"
#include "ui/AfterFirstFrame.h"
#include "ui/PlayStory.h"
#include "ui/SpeakerButton.h"
#include "ui/StoredSettings.h"

#include <QShortcut>

namespace ui::sound {

Sound::Sound(platform::FormWindow& window, PlayStory& story, StoredSettings& settings,
             OutputLoader loadOutput)
    : QObject(&window)
    , window_(window)
    , settings_(settings)
    , loader_(std::move(loadOutput)) {
    afterFirstFrame(window, [this] { start(); });
    connect(&story, &PlayStory::answered, this,
            [this](const AnswerStory& answer) { play(SoundCues::answer(answer)); });
    connect(&story, &PlayStory::padTapped, this,
            [this](int digit) { play(SoundCues::padTap(digit)); });
    connect(&story, &PlayStory::pictureCounted, this,
            [this](int number) { play(SoundCues::count(number)); });
    // A new game silences a cue still playing.
    connect(&story, &PlayStory::newGame, this, [this] {
        if (output_) {
            output_->stop();
        }
    });
}

Sound::~Sound() {
    // The loading thread's lambda uses this, so it must end first.
    if (loading_.joinable()) {
        loading_.join();
    }
}

Sound::OutputLoader Sound::defaultLoader() {
    return [] { return SoundModule::load(SoundModule::defaultFolders()); };
}

void Sound::setOn(bool on) {
    if (on_ == on) {
        return;
    }
    on_ = on;
    if (button_ != nullptr) {
        button_->setChecked(on);
    }
    if (!on && output_) {
        output_->stop();
    }
    if (on) {
        // Loads the output only if no load was begun before.
        loadOutput();
    }
    settings_.setSoundOn(on);
    window_.accessibility().announce(on ? SpeakerButton::kOnState : SpeakerButton::kOffState);
}

void Sound::start() {
    on_ = settings_.values().soundOn;
    button_ = new SpeakerButton(window_);
    button_->setChecked(on_);
    connect(button_, &QAbstractButton::toggled, this, &Sound::setOn);
    button_->show();
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), &window_);
    connect(shortcut, &QShortcut::activated, this, [this] { setOn(!on_); });
    if (on_) {
        loadOutput();
    } else {
        Q_EMIT loaded();
    }
}

// Loading a library can wait on the disk: not on the window's thread. The
// output arrives back on it.
void Sound::loadOutput() {
    // A thread once started stays joinable until the destructor, so the output is loaded at most
    // once, even when sound is turned off and on again.
    if (loading_.joinable()) {
        return;
    }
    loading_ = std::thread([this] {
        // Held as shared_ptr so the queued lambda, which copies what it captures, can carry it.
        std::shared_ptr<SoundOutput> output = loader_();
        QMetaObject::invokeMethod(
            this,
            [this, output] {
                output_ = output;
                Q_EMIT loaded();
            },
            Qt::QueuedConnection);
    });
}

void Sound::play(const Clips& clips) {
    // Plays nothing while off, before the output arrives, or when loading gave null.
    if (on_ && output_ && !clips.empty()) {
        output_->play(clips);
    }
}

} // namespace ui::sound
