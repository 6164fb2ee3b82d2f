#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace ui {

// The one file the game keeps between runs: the player's choices. It is
// read once, when first asked, and written on a thread of its own, so that
// a slow disk or a strange file never holds up the window. A file that is
// not a small settings file (too big, not a plain file, not readable as
// settings) is ignored and replaced at the next write.
class StoredSettings {
public:
    struct Values {
        bool soundOn = true;
        bool fullScreen = false;
    };

    // arqam/arqam.conf under the user's configuration folder.
    static QString defaultPath();
    // The choices' keys as QSettings names them: section/name.
    static const QString kSoundOnKey;
    static const QString kFullScreenKey;

    explicit StoredSettings(QString path = defaultPath());
    // Lets the last write finish, so no choice is lost.
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    const Values& values();
    void setSoundOn(bool on);
    void setFullScreen(bool fullScreen);

private:
    void save();
    void writeAll();

    QString path_;
    std::optional<Values> values_;

    std::thread writer_;
    std::mutex mutex_; // guards the two below
    std::condition_variable wake_;
    std::optional<QByteArray> toWrite_;
    bool quit_ = false;
};

} // namespace ui
