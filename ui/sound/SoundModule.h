#pragma once

#include "SoundOutput.h"

#include <QStringList>

#include <memory>

// Finds and loads the sound module (arqam-sound), which links Qt Multimedia
// so that the program itself need not.
namespace ui::sound::SoundModule {

// Where the program looks for it, in order: beside the program (as in the
// build folder), then where it is installed.
QStringList defaultFolders();

// The module's output, from the first folder that has a module that loads;
// null when none does: the game is then silent.
std::unique_ptr<SoundOutput> load(const QStringList& folders);

} // namespace ui::sound::SoundModule
