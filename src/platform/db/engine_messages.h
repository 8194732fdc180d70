#pragma once

// What the user reads when the database engine refuses something: a French sentence that
// names the file and says what to do, never the engine's own English text.

#include <QString>

namespace ovane::db {

class DbError;

// The message for an SQLite result code (extended codes are understood) met on the file
// `path`: disk full, file locked by another program, read-only file, damaged file, input or
// output error, file that cannot be opened, a row the file's rules refuse (see
// constraintMessage), or a general one that quotes `engineText` as a detail. A refusal raised
// by the file's own rules (a trigger of its schema) is already written for the user: its
// `engineText` is the message.
QString engineFailureMessage(int code, const QString& path, const QString& engineText = {});

// True when the engine refused the values of a row rather than the file: a key or a value
// that exists already, an empty field that must be filled, a rule of the file's schema. The
// file is sound and the change was not stored; the other failures are the file's (locked,
// full disk, damaged, read-only...).
bool isRowRefusal(int code);

// The message for a row refused by one of the file's rules (an SQLITE_CONSTRAINT code, with
// the engine's text, which names the table and fields): what is wrong, in the teacher's words
// where the key is one she knows ("Ce numéro de matière existe déjà"), and that nothing was
// stored.
QString constraintMessage(int code, const QString& engineText);

// The refusal of a value that exists already in the fields `named` ("CLASSES.id_classe",
// several separated by commas), worded as constraintMessage words the engine's own:
// "Cette classe existe déjà : rien n'a été enregistré.". For a name the program keeps unique
// itself where the file has no key on it.
DbError duplicateKeyRefusal(const QString& named);

// The message for a database file of zero bytes, which is refused rather than opened: the
// engine would take it for a new, empty database and write one over it.
QString emptyFileMessage(const QString& path);

// True when an SQLite result code (extended codes are understood) is a refusal of the file
// itself, whatever was being written: locked, full disk, read-only, damaged, input or output
// error, cannot be opened.
bool isFileFailure(int code);

} // namespace ovane::db
