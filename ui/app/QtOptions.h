#pragma once

#include <QString>
#include <QStringList>

// The options every Qt program takes (-platform, -display, -style, ...).
// The application object reads them later from argv; the game's own command
// line sets them aside so that they are neither refused nor read as its own.
namespace ui::QtOptions {

struct Split {
    QStringList gameArguments; // the program's name first, then what is left
    QString mistake;           // set when a Qt option lacks its value
};

// Splits argv as read, the program's name first. An option is written with
// one dash or two, its value as the next argument or, where Qt allows it,
// after "=".
Split setAside(const QStringList& arguments);

} // namespace ui::QtOptions
