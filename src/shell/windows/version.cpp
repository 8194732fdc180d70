#include "shell/windows/version.h"

namespace ovane {

QString texteVersion() {
    return QStringLiteral("Version ") + QString::number(kVersionMajeure) + QLatin1Char('.') +
           QString::number(kVersionMineure);
}

} // namespace ovane
