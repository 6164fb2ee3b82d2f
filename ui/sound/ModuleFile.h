#pragma once

#include <QString>

// A shared object's file as the loader will map it. A file cut short (an
// interrupted copy, a full disk) would be mapped all the same and end the
// program with SIGBUS at the first touch of its missing end.
namespace ui::sound::ModuleFile {

// Whether the file is an ELF shared object of this machine's kind that
// holds every part its own headers promise.
bool isWhole(const QString& path);

} // namespace ui::sound::ModuleFile
