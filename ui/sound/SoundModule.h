#pragma once

#include "SoundOutput.h"

#include <QStringList>

#include <memory>

// Finds and loads the sound module (arqam-sound), which links the sound
// server's library so that the program itself need not. Any thread may
// load it.
namespace ui::sound::SoundModule {

// Where the program looks for it, in order: beside the program (as in the
// build folder), then where it is installed.
QStringList defaultFolders();

// The module's output, from the first folder whose module is whole, loads
// and was built with the program's own sound table; null when none is: the
// game is then silent.
std::unique_ptr<SoundOutput> load(const QStringList& folders);

} // namespace ui::sound::SoundModule
