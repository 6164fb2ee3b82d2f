#include "ClipBank.h"

#include <QResource>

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

// A clip's sample bytes. The module's resources are stored as they are, so
// a clip is read in place; a compressed one is expanded here.
QByteArray read(const char* path) {
    const QResource resource(QString::fromUtf8(path));
    if (!resource.isValid() || resource.size() < kHeaderBytes) {
        return {};
    }
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()) +
                                           kHeaderBytes,
                                       resource.size() - kHeaderBytes);
    }
    return resource.uncompressedData().sliced(kHeaderBytes);
}

} // namespace

ClipBank::ClipBank()
    : found_(kSoundFiles.size()) {}

const QByteArray& ClipBank::bytesOf(Clip clip) const {
    if (!found_[clip]) {
        found_[clip] = read(kSoundFiles[clip].path);
    }
    return *found_[clip];
}

Samples ClipBank::cue(const Clips& clips) const {
    Samples samples;
    for (const Clip clip : clips) {
        if (clip >= found_.size()) {
            return {};
        }
        if (!samples.empty()) {
            samples.resize(samples.size() + kGapSamples, 0);
        }
        // The bytes in place need not be aligned for samples.
        const QByteArray& bytes = bytesOf(clip);
        const std::size_t start = samples.size();
        samples.resize(start + std::size_t(bytes.size()) / sizeof(Sample));
        std::memcpy(samples.data() + start, bytes.constData(),
                    (samples.size() - start) * sizeof(Sample));
    }
    return samples;
}

std::chrono::milliseconds ClipBank::lengthOf(std::size_t samples) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        Seconds(double(samples) / kSamplesPerSecond));
}

} // namespace ui::sound
