#pragma once

#include <QString>

namespace ovane {

// The password file beside the database: `databasePath` with its last three characters
// replaced by "scr" (Ovane.mdb gives Ovane.scr).
QString passwordFilePath(const QString& databasePath);

// The widest mode of the password file: its owner's alone.
inline constexpr unsigned kPasswordFileMode = 0600;

// The data folder holds pupils' marks and the teachers' passwords: the folder of
// `databasePath` is narrowed to its owner (0700), and so is the password file beside it
// (0600). A narrower mode is the owner's choice and stays; a missing password file is left
// to be made; a mode that cannot be changed (a file of another user) is left as it is.
void narrowDataFolder(const QString& databasePath);

} // namespace ovane
