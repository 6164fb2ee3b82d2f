#include "Assets.h"

#include <QFile>

namespace arqam::assets {

QStringList allPictures() {
    QStringList paths{QString::fromUtf8(kWindowBackgroundPicture)};
    for (const char* path : kBackgroundPictures) {
        paths << QString::fromUtf8(path);
    }
    for (const char* path : kLibraryPictures) {
        paths << QString::fromUtf8(path);
    }
    paths << QString::fromUtf8(kTokenPicture) << QString::fromUtf8(kBoardPicture);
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
