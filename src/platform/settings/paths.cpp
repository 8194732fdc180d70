/*
 * Derives the program's folders from the environment at each call; an unset or empty variable
 * falls through to the next choice.
 */
#include "paths.h"

#include <QDir>

namespace ovane::settings {

namespace {
QString fromEnv(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}
} // namespace

QString configHome() {
    const QString home = fromEnv("OVANE_HOME");
    if (!home.isEmpty())
        return home;
    const QString xdg = fromEnv("XDG_CONFIG_HOME");
    // OVANE_HOME names the folder itself, while XDG_CONFIG_HOME is a base under which "Ovane"
    // goes.
    if (!xdg.isEmpty())
        return xdg + QStringLiteral("/Ovane");
    return QDir::homePath() + QStringLiteral("/.config/Ovane");
}

QString dataHome() {
    const QString xdg = fromEnv("XDG_DATA_HOME");
    if (!xdg.isEmpty())
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString defaultDataFolder() {
    return dataHome() + QStringLiteral("/Ovane");
}

} // namespace ovane::settings
