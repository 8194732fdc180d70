/*
 * Builds the version label by joining the major and minor constants with a dot.
 */
#include "shell/windows/version.h"

namespace ovane {

QString versionText() {
    return QStringLiteral("Version ") + QString::number(kMajorVersion) + QLatin1Char('.') +
           QString::number(kMinorVersion);
}

} // namespace ovane
