#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

// "--no-printer" as a test program's first argument: taken off the
// arguments, and the print service pointed at one that has no printer,
// before any thread asks libcups for a server. Pages then saved go to the
// documents folder of a home of the run's own, removed when it ends. True
// when it was given.
inline bool takeNoPrinterOption(int& argc, char* argv[]) {
    if (argc < 2 || std::strcmp(argv[1], "--no-printer") != 0) {
        return false;
    }
    qputenv("CUPS_SERVER", qgetenv("ARQAM_CUPS_NO_PRINTER"));
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    std::copy(argv + 2, argv + argc, argv + 1);
    --argc;
    return true;
}
