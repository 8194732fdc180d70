#include "set_aside.h"

#include <QFile>
#include <QFileInfo>

namespace ovane::settings {

SetAsideFile setAside(const QString& path) {
    for (int n = 1; n < 1000; ++n) {
        const QString name =
            path + (n == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged-%1").arg(n));
        if (QFileInfo::exists(name))
            continue;
        // rename() refuses a name taken in the meantime rather than replace it.
        if (QFile::rename(path, name))
            return {path, name};
        if (!QFileInfo::exists(name))
            break; // not for want of a free name: the folder refuses
    }
    return {path, QString()};
}

} // namespace ovane::settings
