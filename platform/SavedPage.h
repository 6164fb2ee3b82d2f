#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Where a page goes when there is no printer: a PDF file in the user's
// documents folder, in a folder named after the program, so that a parent
// finds every saved game in one place and by the program's own name.
namespace platform::SavedPage {

// Latin, as the program is called on the menu and in a terminal: a parent
// can type it, whatever the desktop's language.
inline constexpr char kFolderName[] = "Arqam";
// The name in the file when the child gave none (UTF-8): "player".
inline constexpr char kUnnamed[] = "لاعب";
// Longest name kept in a file name, in UTF-8 bytes: the whole name, date
// and number included, stays well inside the 255 bytes file systems allow.
inline constexpr qsizetype kMaxNameBytes = 120;

// The documents folder's game folder (not created).
QString folder();

// The child's name as it can stand in a file name: no slashes, control
// characters or leading dots, at most kMaxNameBytes; kUnnamed when nothing
// is left.
QString safeName(const QString& name);

// "<safe name> <date> <hour-minute>", without the extension.
QString fileStem(const QString& name, const QDateTime& when);

// Writes the PDF into folder (made when missing) as "<stem>.pdf", or
// "<stem> (2).pdf" and on when that is taken: nothing is overwritten.
// The file's path, or empty when it could not be written.
QString save(const QByteArray& pdf, const QString& folder, const QString& stem);

} // namespace platform::SavedPage
