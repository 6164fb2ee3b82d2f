#pragma once

#include "SoundOutput.h"

#include <QObject>

#include <functional>
#include <memory>

class QSettings;

namespace platform {
class FormWindow;
}

namespace ui {
class PlayStory;
}

namespace ui::sound {

class SpeakerButton;

// The game's sound: plays what the story of play tells (SoundCues.h) while
// the speaker toggle is on. Nothing of it runs before the window's first
// frame: after it come the toggle, with the choice remembered from the last
// run, then the sound module, then its sounds. With no module, no sound
// device or no sound server the game is silent and says nothing.
class Sound : public QObject {
    Q_OBJECT

public:
    // Makes the output; by default the sound module's.
    using OutputLoader = std::function<std::unique_ptr<SoundOutput>()>;

    // The choice is kept with QSettings under this organisation and
    // application; it is the one thing the game stores.
    static const QString kSettingsName;
    static const QString kOnKey;

    Sound(platform::FormWindow& window, PlayStory& story,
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
    // The output is loaded, or failed to: nothing more happens at start.
    void loaded();

private:
    void start();
    void loadOutput();
    void play(const Clips& clips);

    platform::FormWindow& window_;
    OutputLoader loader_;
    SpeakerButton* button_ = nullptr; // owned by the window
    std::unique_ptr<SoundOutput> output_;
    bool on_ = true;
};

} // namespace ui::sound
