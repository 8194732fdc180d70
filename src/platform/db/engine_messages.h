#pragma once

// What the user reads when the database engine refuses something: a French sentence that
// names the file and says what to do, never the engine's own English text.

#include <QString>

namespace ovane::db {

// The message for an SQLite result code (extended codes are understood) met on the file
// `path`: disk full, file locked by another program, read-only file, damaged file, input or
// output error, file that cannot be opened, or a general one that quotes `engineText` as a
// detail. A refusal raised by the file's own rules (a trigger of its schema) is already
// written for the user: its `engineText` is the message.
QString engineFailureMessage(int code, const QString& path, const QString& engineText = {});

// The message for a database file of zero bytes, which is refused rather than opened: the
// engine would take it for a new, empty database and write one over it.
QString emptyFileMessage(const QString& path);

// True when an SQLite result code (extended codes are understood) is a refusal of the file
// itself, whatever was being written: locked, full disk, read-only, damaged, input or output
// error, cannot be opened.
bool isFileFailure(int code);

} // namespace ovane::db
