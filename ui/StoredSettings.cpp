#include "StoredSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include <system_error>

namespace ui {

namespace {

// Far more than the game ever writes: anything bigger is no file of ours.
constexpr qint64 kLargestFile = 4096;
const QString kFolder = QStringLiteral("arqam");
const QString kFileName = QStringLiteral("arqam.conf");
const QString kSoundSection = QStringLiteral("sound");
const QString kSoundOnName = QStringLiteral("on");
const QString kWindowSection = QStringLiteral("window");
const QString kFullScreenName = QStringLiteral("fullscreen");

QString written(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

const QString StoredSettings::kSoundOnKey = kSoundSection + QLatin1Char('/') + kSoundOnName;
const QString StoredSettings::kFullScreenKey = kWindowSection + QLatin1Char('/') + kFullScreenName;

QString StoredSettings::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kFolder + QLatin1Char('/') + kFileName);
}

StoredSettings::StoredSettings(QString path)
    : path_(std::move(path)) {}

StoredSettings::~StoredSettings() {
    if (writer_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        writer_.join();
    }
}

const StoredSettings::Values& StoredSettings::values() {
    if (values_) {
        return *values_;
    }
    values_.emplace();
    const QFileInfo file(path_);
    if (file.isFile() && file.size() <= kLargestFile) {
        const QSettings stored(path_, QSettings::IniFormat);
        if (stored.status() == QSettings::NoError) {
            values_->soundOn = stored.value(kSoundOnKey, values_->soundOn).toBool();
            values_->fullScreen = stored.value(kFullScreenKey, values_->fullScreen).toBool();
        }
    }
    return *values_;
}

void StoredSettings::setSoundOn(bool on) {
    values();
    values_->soundOn = on;
    save();
}

void StoredSettings::setFullScreen(bool fullScreen) {
    values();
    values_->fullScreen = fullScreen;
    save();
}

// The whole file anew, as the settings reader reads it: whatever was there
// before is replaced.
void StoredSettings::save() {
    const QByteArray text = QStringLiteral("[%1]\n%2=%3\n\n[%4]\n%5=%6\n")
                                .arg(kSoundSection, kSoundOnName, written(values_->soundOn),
                                     kWindowSection, kFullScreenName, written(values_->fullScreen))
                                .toUtf8();
    {
        const std::lock_guard lock(mutex_);
        toWrite_ = text;
    }
    if (!writer_.joinable()) {
        try {
            writer_ = std::thread([this] { writeAll(); });
        } catch (const std::system_error&) {
            // No thread to write it: the choice lasts this run, and the next
            // choice tries again. A click must not end the game.
            return;
        }
    }
    wake_.notify_one();
}

void StoredSettings::writeAll() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return quit_ || toWrite_; });
        if (!toWrite_) {
            return;
        }
        const QByteArray text = *std::exchange(toWrite_, std::nullopt);
        lock.unlock();
        // A folder or anything else in the file's place is left as it is:
        // the choice then lasts only this run.
        QDir().mkpath(QFileInfo(path_).path());
        QSaveFile file(path_);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text);
            file.commit();
        }
        lock.lock();
    }
}

} // namespace ui
