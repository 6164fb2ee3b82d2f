/*
 * Searches the given folders in order for the sound module and returns the first output a module
 * there creates.
 */
#include "SoundModule.h"

#include "ModuleFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace ui::sound::SoundModule {

QStringList defaultFolders() {
    return {QCoreApplication::applicationDirPath(), QStringLiteral(ARQAM_SOUND_MODULE_DIR)};
}

std::unique_ptr<SoundOutput> load(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral(ARQAM_SOUND_MODULE_FILE));
        // Checked before loading, since a cut-short file would be mapped and crash the program at
        // its missing end.
        if (!ModuleFile::isWhole(path)) {
            continue;
        }
        // The library stays loaded until the program ends, as the output's
        // code lives in it.
        QLibrary module(path);
        if (!module.load()) {
            continue;
        }
        if (auto create = reinterpret_cast<CreateOutput>(module.resolve(kCreateOutputSymbol))) {
            // The module returns null when built for another version or clip count; the search
            // then goes on.
            if (SoundOutput* output = create(kSoundOutputVersion, kSoundFiles.size())) {
                return std::unique_ptr<SoundOutput>(output);
            }
        }
    }
    return nullptr;
}

} // namespace ui::sound::SoundModule
