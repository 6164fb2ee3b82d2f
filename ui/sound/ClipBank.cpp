#include "ClipBank.h"

#include <QFile>

#include <cstring>

namespace ui::sound {

namespace {

// Every file has the plain 44-byte header and 16-bit mono samples at this
// rate (CheckSounds.cmake refuses any other).
constexpr qint64 kHeaderBytes = 44;
constexpr std::size_t kSamplesPerSecond = ARQAM_SOUND_RATE;
using Seconds = std::chrono::duration<double>;
// A breath between two sounds, so that the words do not run into the
// chime before them.
constexpr std::chrono::milliseconds kGap{80};
constexpr auto kGapSamples = std::size_t(Seconds(kGap).count() * kSamplesPerSecond);

Samples read(const char* path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kHeaderBytes)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    Samples samples(std::size_t(bytes.size()) / sizeof(Sample));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(Sample));
    return samples;
}

} // namespace

ClipBank::ClipBank() {
    clips_.reserve(kSoundFiles.size());
    for (const SoundFile& file : kSoundFiles) {
        clips_.push_back(read(file.path));
    }
}

Samples ClipBank::cue(const Clips& clips) const {
    Samples samples;
    for (const Clip clip : clips) {
        if (clip >= clips_.size()) {
            return {};
        }
        if (!samples.empty()) {
            samples.resize(samples.size() + kGapSamples, 0);
        }
        samples.insert(samples.end(), clips_[clip].begin(), clips_[clip].end());
    }
    return samples;
}

std::chrono::milliseconds ClipBank::lengthOf(std::size_t samples) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        Seconds(double(samples) / kSamplesPerSecond));
}

} // namespace ui::sound
