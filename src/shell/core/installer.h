#pragma once

#include <QString>
#include <QStringList>

namespace ovane {

// What an installation did, in French, one line per action.
struct InstallReport {
    bool ok = true; // false when something could not be made; `lines` says what
    QStringList lines;
};

// Makes a user's data folder: the folder, "Ovane.mdb" built from the schema ":/data/schema.sql",
// "Appréciations.txt" and the help file "Ovane.html" from the compiled-in data; registers the
// folder as the program's path (HKLM App Paths default value: the folder, its closing "/",
// then "Ovane.exe"); seeds HKCU "Control Panel\International" "sShortDate", "sDate",
// "sDecimal" from the user's locale. Idempotent: an existing database, phrase file, help
// file or registry value is never overwritten; an existing database of the earlier form is
// put in SQLite's own terms (db::Database::open), its rows kept. The folder, the database and
// an existing password file "Ovane.scr" are narrowed to their owner (0700, 0600, 0600). A
// registry file that is damaged or not this program's is set aside first, and a line says
// where it went.
InstallReport installDataFolder(const QString& dataFolder);

} // namespace ovane
