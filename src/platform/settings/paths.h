#pragma once

#include <QString>

namespace ovane::settings {

// The folder of the settings and registry files: $OVANE_HOME, else $XDG_CONFIG_HOME/Ovane,
// else ~/.config/Ovane. Read from the environment at every call (tests move it).
QString configHome();

// The user's base folder of data files: $XDG_DATA_HOME, else ~/.local/share.
QString dataHome();

// The default data folder of a user: dataHome() followed by "/Ovane".
QString defaultDataFolder();

} // namespace ovane::settings
