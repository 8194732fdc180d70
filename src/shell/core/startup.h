#pragma once

#include <QString>
#include <functional>

namespace ovane {

enum class StartupStatus {
    Ok,            // the database is open and has a teacher; the login may follow
    NotInstalled,  // no registered path; the message has been shown
    DatabaseError, // the database cannot be opened or read; the message has been shown
};

// The registry key whose default value holds the program's registered path.
inline const QString kAppPathsKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Ovane.exe");

// The first steps of the program's start: checks the registry and settings files (a damaged
// one is set aside, never written over: a damaged settings file is named in a message with
// where it was put, and the start goes on with the default settings), forces the regional formats,
// sets FlagMonoposte, reads the registered path (HKLM App Paths default value) and cuts its last
// nine characters to get the folder, sets CheminBase = folder + "Ovane.mdb", opens the database and
// the table "professeurs" and, when it holds no row, calls `firstUse` (the first-use form, shown
// modally); then DateJour = today and GroupeCourant = "a". From here on a wait for a lock on the
// database shows the hourglass. No registered path, or one shorter than nine characters: message
// "Ovane n'est pas installé pour cet utilisateur : lancez ovane-setup." (or, when the registry file
// was damaged and set aside, a message that names it and where it was put) and NotInstalled. A
// database that cannot be opened (missing, empty, locked, read-only, damaged) or lacks one of the
// six tables: a message naming the file (and the table) and what to do, and DatabaseError; the file
// is checked before anything of it changes, so that a refused file keeps every byte and its mode.
// An accepted file, its folder and the password file beside it are narrowed to their owner.
// The caller ends the program with a non-zero status on both.
StartupStatus startSession(const std::function<void()>& firstUse);

} // namespace ovane
