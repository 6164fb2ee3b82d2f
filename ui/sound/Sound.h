#pragma once

#include "SoundOutput.h"

#include <QObject>

#include <functional>
#include <memory>
#include <thread>

namespace platform {
class FormWindow;
}

namespace ui {
class PlayStory;
class StoredSettings;
} // namespace ui

namespace ui::sound {

class SpeakerButton;

// The game's sound: plays what the story of play tells (SoundCues.h) while
// the speaker toggle is on. Nothing of it runs before the window's first
// frame: after it come the toggle, with the choice remembered from the last
// run, then, while the sound is on, the sound module, loaded on a thread of
// its own. With the sound off the module is not loaded and the sound server
// never hears from the game. With no module, no sound device or no sound
// server the game is silent and says nothing.
class Sound : public QObject {
    Q_OBJECT

public:
    // Makes the output, on a thread of its own; by default the sound
    // module's.
    using OutputLoader = std::function<std::unique_ptr<SoundOutput>()>;

    Sound(platform::FormWindow& window, PlayStory& story, StoredSettings& settings,
          OutputLoader loadOutput = defaultLoader());
    ~Sound() override;

    static OutputLoader defaultLoader();

    bool isOn() const { return on_; }
    // Turns the sound on or off and remembers the choice; off stops what is
    // playing.
    void setOn(bool on);
    // The toggle, once the first frame is shown; null before.
    SpeakerButton* button() const { return button_; }
    // Whether the output is loaded (it may still be silent).
    bool hasOutput() const { return output_ != nullptr; }

Q_SIGNALS:
    // The output is loaded, or failed to, or the sound is off at start:
    // nothing more happens at start.
    void loaded();

private:
    void start();
    void loadOutput();
    void play(const Clips& clips);

    platform::FormWindow& window_;
    StoredSettings& settings_;
    OutputLoader loader_;
    SpeakerButton* button_ = nullptr; // owned by the window
    std::thread loading_;
    std::shared_ptr<SoundOutput> output_; // shared with its way from the loading thread
    bool on_ = true;
};

} // namespace ui::sound
