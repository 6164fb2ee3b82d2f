#include "SavedPage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace platform::SavedPage {

namespace {

// Minutes, not seconds: what a parent reads; a second page in the same
// minute gets a number.
constexpr char kTimeFormat[] = "yyyy-MM-dd HH-mm";
constexpr char kExtension[] = ".pdf";
// Enough numbered names for any number of pages a minute; past it the
// folder is broken rather than full.
constexpr int kMaxNumber = 1000;

bool unsafe(char32_t c) {
    return c == U'/' || c == U'\\' || QChar::category(c) == QChar::Other_Control;
}

QString cutToBytes(const QString& name) {
    QString cut;
    for (const char32_t c : name.toUcs4()) {
        const QString next = cut + QString::fromUcs4(&c, 1);
        if (next.toUtf8().size() > kMaxNameBytes) {
            break;
        }
        cut = next;
    }
    return cut;
}

} // namespace

QString folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QLatin1String(kFolderName));
}

QString safeName(const QString& name) {
    QString safe;
    for (const char32_t c : name.toUcs4()) {
        safe += unsafe(c) ? QStringLiteral(" ") : QString::fromUcs4(&c, 1);
    }
    safe = safe.simplified();
    // A leading dot would hide the file.
    while (safe.startsWith(u'.')) {
        safe.remove(0, 1);
    }
    safe = cutToBytes(safe.trimmed()).trimmed();
    return safe.isEmpty() ? QString::fromUtf8(kUnnamed) : safe;
}

QString fileStem(const QString& name, const QDateTime& when) {
    return safeName(name) + u' ' + when.toString(QLatin1String(kTimeFormat));
}

QString save(const QByteArray& pdf, const QString& folder, const QString& stem) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        return {};
    }
    for (int number = 1; number <= kMaxNumber; ++number) {
        const QString name = number == 1 ? stem : QStringLiteral("%1 (%2)").arg(stem).arg(number);
        QFile file(dir.filePath(name + QLatin1String(kExtension)));
        // NewOnly: made here or not at all, even when another program
        // writes the same name at the same moment.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.write(pdf) == pdf.size() && file.flush()) {
                return file.fileName();
            }
            file.remove();
            return {};
        }
        if (!file.exists()) {
            return {};
        }
    }
    return {};
}

} // namespace platform::SavedPage
