#include "Sound.h"

#include "PlayStory.h"
#include "SoundCues.h"
#include "SoundModule.h"
#include "SpeakerButton.h"
#include "platform/FormWindow.h"
#include "ui/AfterFirstFrame.h"

#include <QSettings>
#include <QShortcut>
#include <QTimer>

namespace ui::sound {

const QString Sound::kSettingsName = QStringLiteral("arqam");
const QString Sound::kOnKey = QStringLiteral("sound/on");

Sound::Sound(platform::FormWindow& window, PlayStory& story, OutputLoader loadOutput)
    : QObject(&window)
    , window_(window)
    , loader_(std::move(loadOutput)) {
    afterFirstFrame(window, [this] { start(); });
    connect(&story, &PlayStory::answered, this,
            [this](const AnswerStory& answer) { play(SoundCues::answer(answer)); });
    connect(&story, &PlayStory::padTapped, this,
            [this](int digit) { play(SoundCues::padTap(digit)); });
    connect(&story, &PlayStory::pictureCounted, this,
            [this](int number) { play(SoundCues::count(number)); });
    connect(&story, &PlayStory::newGame, this, [this] {
        if (output_) {
            output_->stop();
        }
    });
}

Sound::~Sound() = default;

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
    QSettings stored(kSettingsName, kSettingsName);
    stored.setValue(kOnKey, on);
    stored.sync();
}

void Sound::start() {
    on_ = QSettings(kSettingsName, kSettingsName).value(kOnKey, true).toBool();
    button_ = new SpeakerButton(window_);
    button_->setChecked(on_);
    connect(button_, &QAbstractButton::toggled, this, &Sound::setOn);
    button_->show();
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_M), &window_);
    connect(shortcut, &QShortcut::activated, this, [this] { setOn(!on_); });
    QTimer::singleShot(0, this, &Sound::loadOutput);
}

void Sound::loadOutput() {
    output_ = loader_();
    Q_EMIT loaded();
}

void Sound::play(const Clips& clips) {
    if (on_ && output_ && !clips.empty()) {
        output_->play(clips);
    }
}

} // namespace ui::sound
