// The sound module, arqam-sound: the game's sounds as Qt resources of this
// library, played with QSoundEffect. The program loads it after its first
// frame (SoundModule.h); nothing else in the program links Qt Multimedia.
#include "SoundOutput.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <memory>
#include <vector>

namespace ui::sound {

namespace {

// Every file has the plain 44-byte header and 16-bit mono samples at this
// rate (CheckSounds.cmake refuses any other).
constexpr qint64 kHeaderBytes = 44;
constexpr qint64 kBytesPerSecond = ARQAM_SOUND_RATE * 2;
constexpr qint64 kMsPerSecond = 1000;
// A breath between two sounds, so that the words do not run into the
// chime before them.
constexpr int kGapMs = 80;

// What Qt Multimedia says on stderr when it finds no sound server: the game
// is silent then, as it should be, and has nothing to say about it.
const QString kNoServerWarning = QStringLiteral("PulseAudioService:");
QtMessageHandler gPreviousHandler = nullptr;

void dropNoServerWarning(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (!message.startsWith(kNoServerWarning)) {
        gPreviousHandler(type, context, message);
    }
}

// Whether there is a device to play on. The first question to Qt
// Multimedia connects to the sound server, in this thread.
bool hasDevice() {
    gPreviousHandler = qInstallMessageHandler(dropNoServerWarning);
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(gPreviousHandler);
    return found;
}

class SoundPlayer final : public SoundOutput {
public:
    SoundPlayer() {
        next_.setSingleShot(true);
        QObject::connect(&next_, &QTimer::timeout, &next_, [this] { playNext(); });
        // The sounds decode after the module has loaded, not while it does.
        QTimer::singleShot(0, &next_, [this] { loadSounds(); });
    }

    void play(const Clips& clips) override {
        stop();
        queue_ = clips;
        playNext();
    }

    void stop() override {
        next_.stop();
        queue_.clear();
        for (const Sound& sound : sounds_) {
            sound.effect->stop();
        }
    }

private:
    struct Sound {
        std::unique_ptr<QSoundEffect> effect;
        int lengthMs = 0;
    };

    // With no device every sound would fail to load, each saying so: with
    // none loaded the player is silent and quiet.
    void loadSounds() {
        if (!hasDevice()) {
            return;
        }
        for (const SoundFile& file : kSoundFiles) {
            const QString path = QString::fromUtf8(file.path);
            auto effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl(QStringLiteral("qrc") + path));
            const qint64 bytes = QFile(path).size() - kHeaderBytes;
            sounds_.push_back({std::move(effect), int(bytes * kMsPerSecond / kBytesPerSecond)});
        }
    }

    // The next clip of the queue, and a timer for the one after: a sound's
    // end is timed by its length, not by the device, which with no server
    // never says it has finished.
    void playNext() {
        if (queue_.empty() || sounds_.empty()) {
            queue_.clear();
            return;
        }
        const Sound& sound = sounds_[queue_.front()];
        queue_.erase(queue_.begin());
        sound.effect->play();
        if (!queue_.empty()) {
            next_.start(sound.lengthMs + kGapMs);
        }
    }

    QTimer next_;
    std::vector<Sound> sounds_; // by clip
    Clips queue_;               // still to play, in order
};

} // namespace

} // namespace ui::sound

extern "C" Q_DECL_EXPORT ui::sound::SoundOutput* arqamCreateSoundOutput() {
    return new ui::sound::SoundPlayer;
}
