/*
 * Lists the resource path of every row of the picture table, in table order, and reports which of
 * those paths the running program's resources lack.
 */
#include "Assets.h"

#include <QFile>

namespace arqam::assets {

QStringList allPictures() {
    QStringList paths;
    for (const PictureFile& picture : kPictureFiles) {
        paths << QString::fromUtf8(picture.path);
    }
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
