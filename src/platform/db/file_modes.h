#pragma once

// Owner-only modes for the database file: it holds pupils' marks and appreciations.
//
// The engine gives each side file it makes (-wal, -shm, -journal) the mode of the database
// file itself, whatever the umask, so the database file's own mode decides theirs: it must
// be right when the file is made, and narrowed before the engine opens an older, wider one.

#include <QString>

namespace ovane::db {

// The widest modes allowed: a database file and its side files, their folder.
inline constexpr unsigned kDatabaseFileMode = 0600;
inline constexpr unsigned kDataFolderMode = 0700;

enum class Narrowing {
    Unchanged, // the mode was within the limit (or the path is missing)
    Narrowed,  // permissions beyond the limit were taken away
    Failed,    // the mode was wider and could not be changed (a file of another user)
};

// Takes from `path` every permission bit outside `widest`; a narrower mode stays as it is.
Narrowing narrowMode(const QString& path, unsigned widest);

// narrowMode(kDatabaseFileMode) on the database file and on each of its side files present.
// Failed when any of them could not be narrowed.
Narrowing narrowDatabaseFileModes(const QString& path);

// Creates `path` as an empty file of mode kDatabaseFileMode (less the umask); false, with
// the system's reason, when it exists already or cannot be made.
bool createDatabaseFile(const QString& path, QString* reason = nullptr);

} // namespace ovane::db
