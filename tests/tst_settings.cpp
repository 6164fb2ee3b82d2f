// The settings file in every state a user's folder may hold it: what the game
// reads, that choosing never holds up the caller, what is left on disk, and
// that the next run reads the choice back.
#include "ui/StoredSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <chrono>
#include <memory>

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// Far beyond any wait a child would sit through: longer means the call hung.
// How quick the calls are is logged, not asserted.
constexpr Milliseconds kHangLimit{1000};
// Bigger than any settings file the game writes.
constexpr qint64 kSmallFile = 64;
constexpr qint64 kMegabyte = 1024 * 1024;
constexpr qint64 kHugeFile = 9 * kMegabyte;
constexpr qint64 kHugerFile = 91 * kMegabyte;

const QByteArray kSaysOff = "[sound]\non=false\n";
// Binary bytes around lines that would turn the sound off: QSettings finds
// the key, yet reports the file unreadable as settings.
const QByteArray kGarbage =
    QByteArray("\x7f\x45\x4c\x46\x02\x01\x00\xff\n", 9) + kSaysOff + QByteArray("[\x80\x81\n");

// What lies at the settings file's place before the game starts.
enum class Found {
    Nothing,       // and no folder either
    SaysOff,       // a small settings file
    LinkToItself,  // a name no one can open, root included
    Directory,     // with a file of the user's inside
    Fifo,          // opening it would wait for a writer
    Huge,          // kHugeFile bytes, saying off at the start
    Huger,         // kHugerFile bytes, the same
    Garbage,       // a small binary file
    FolderIsAFile, // so nothing can be written, root included
};

// What the file's place holds once the settings are gone.
enum class Left {
    SmallFile, // a fresh settings file with the choice
    Directory, // the directory, untouched
    Nothing,   // no file could be made
};

} // namespace

Q_DECLARE_METATYPE(Found)
Q_DECLARE_METATYPE(Left)

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Settings text at the start, the rest a hole, so that it is made at once.
void writeHuge(const QString& path, qint64 size) {
    QByteArray text = kSaysOff;
    for (int pad = 0; pad < 100; ++pad) {
        text += QByteArrayLiteral("[pad") + QByteArray::number(pad) + "]\nkey=value\n";
    }
    write(path, text);
    QVERIFY(QFile::resize(path, size));
}

// Sets the place up; the settings file's path is returned in path.
void prepare(const QDir& home, Found found, QString& path) {
    path = home.filePath(QStringLiteral("config/arqam/arqam.conf"));
    if (found == Found::FolderIsAFile) {
        write(home.filePath(QStringLiteral("config")), "not a folder");
        return;
    }
    if (found == Found::Nothing) {
        return;
    }
    QVERIFY(home.mkpath(QStringLiteral("config/arqam")));
    switch (found) {
    case Found::SaysOff:
        write(path, kSaysOff);
        break;
    case Found::LinkToItself:
        QVERIFY(QFile::link(path, path));
        break;
    case Found::Directory:
        QVERIFY(QDir(path).mkpath(QStringLiteral(".")));
        write(QDir(path).filePath(QStringLiteral("kept")), "mine");
        break;
    case Found::Fifo:
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR), 0);
        break;
    case Found::Huge:
        writeHuge(path, kHugeFile);
        break;
    case Found::Huger:
        writeHuge(path, kHugerFile);
        break;
    case Found::Garbage:
        write(path, kGarbage);
        break;
    case Found::Nothing:
    case Found::FolderIsAFile:
        break;
    }
}

template <typename Call> Milliseconds timed(Call call) {
    QElapsedTimer timer;
    timer.start();
    call();
    return std::chrono::nanoseconds(timer.nsecsElapsed());
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileStates_data();
    void fileStates();
};

void SettingsTest::fileStates_data() {
    QTest::addColumn<Found>("found");
    QTest::addColumn<bool>("readsOn");
    QTest::addColumn<Left>("left");

    QTest::newRow("missing") << Found::Nothing << true << Left::SmallFile;
    QTest::newRow("small, says off") << Found::SaysOff << false << Left::SmallFile;
    QTest::newRow("unreadable link") << Found::LinkToItself << true << Left::SmallFile;
    QTest::newRow("directory") << Found::Directory << true << Left::Directory;
    QTest::newRow("fifo") << Found::Fifo << true << Left::SmallFile;
    QTest::newRow("9 MB") << Found::Huge << true << Left::SmallFile;
    QTest::newRow("91 MB") << Found::Huger << true << Left::SmallFile;
    QTest::newRow("garbage") << Found::Garbage << true << Left::SmallFile;
    QTest::newRow("unwritable folder") << Found::FolderIsAFile << true << Left::Nothing;
}

void SettingsTest::fileStates() {
    QFETCH(Found, found);
    QFETCH(bool, readsOn);
    QFETCH(Left, left);
    const QTemporaryDir home;
    QVERIFY(home.isValid());
    QString path;
    prepare(QDir(home.path()), found, path);
    if (QTest::currentTestFailed()) {
        return;
    }

    auto settings = std::make_unique<ui::StoredSettings>(path);
    bool readOn = false;
    const Milliseconds reading = timed([&] { readOn = settings->values().soundOn; });
    // Turned twice: the last choice is the one kept.
    const bool chosen = !readsOn;
    Milliseconds choosing{};
    for (const bool on : {readsOn, chosen}) {
        choosing = std::max(choosing, timed([&] { settings->setSoundOn(on); }));
    }
    QCOMPARE(settings->values().soundOn, chosen);
    const Milliseconds closing = timed([&] { settings.reset(); });
    qInfo("values %.3f ms, slowest setSoundOn %.3f ms, destructor %.3f ms", reading.count(),
          choosing.count(), closing.count());
    QCOMPARE(readOn, readsOn);
    QVERIFY(reading < kHangLimit);
    QVERIFY(choosing < kHangLimit);
    QVERIFY(closing < kHangLimit);

    const QFileInfo place(path);
    switch (left) {
    case Left::SmallFile: {
        QVERIFY(place.isFile());
        QVERIFY(place.size() <= kSmallFile);
        const QSettings stored(path, QSettings::IniFormat);
        QCOMPARE(stored.status(), QSettings::NoError);
        QStringList keys = stored.allKeys();
        keys.sort();
        QCOMPARE(keys, (QStringList{ui::StoredSettings::kSoundOnKey,
                                    ui::StoredSettings::kFullScreenKey}));
        QCOMPARE(stored.value(ui::StoredSettings::kSoundOnKey).toBool(), chosen);
        QCOMPARE(stored.value(ui::StoredSettings::kFullScreenKey).toBool(),
                 ui::StoredSettings::Values{}.fullScreen);
        break;
    }
    case Left::Directory:
        QVERIFY(place.isDir());
        QCOMPARE(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList{QStringLiteral("kept")});
        break;
    case Left::Nothing:
        QVERIFY(!place.exists());
        break;
    }

    ui::StoredSettings nextRun(path);
    const bool kept = left == Left::SmallFile;
    QCOMPARE(nextRun.values().soundOn, kept ? chosen : ui::StoredSettings::Values{}.soundOn);
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
