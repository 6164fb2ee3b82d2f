#include "Assets.h"

#include <QFile>

namespace arqam::assets {

QStringList allPictures() {
    QStringList paths{QStringLiteral(":/assets/window_background.gif")};
    for (int i = 0; i < 9; ++i) {
        paths << QStringLiteral(":/assets/background_%1.gif").arg(i);
    }
    for (int i = 0; i < 22; ++i) {
        paths << QStringLiteral(":/assets/library_%1.gif").arg(i, 2, 10, QLatin1Char('0'));
    }
    paths << QStringLiteral(":/assets/token.gif") << QStringLiteral(":/assets/board.jpg");
    return paths;
}

QStringList missingPictures() {
    QStringList missing;
    for (const QString& path : allPictures()) {
        if (!QFile::exists(path)) {
            missing << path;
        }
    }
    return missing;
}

} // namespace arqam::assets
