#pragma once

#include "shell/core/data_folder.h" // passwordFilePath, kPasswordFileMode
#include "shell/password/struct_pass.h"

#include <QFile>
#include <QString>
#include <cstdint>

namespace ovane {

// Random access to the 54-byte records of one password file. Records are numbered from 1;
// a record past the end reads as 54 zero bytes. Opening for writing creates a missing file
// empty with mode 0600, and every opening first narrows a wider file to 0600; no opening
// locks other openings out; every write is on disk when write() returns.
class PasswordFile {
public:
    PasswordFile() = default;
    ~PasswordFile() { close(); }
    PasswordFile(const PasswordFile&) = delete;
    PasswordFile& operator=(const PasswordFile&) = delete;

    // Opens `path` for reading and writing; false (see errorString) when it cannot.
    bool open(const QString& path);
    // Opens an existing `path` for reading only; every write then fails.
    bool openForReading(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    void close();
    QString path() const { return file_.fileName(); }
    QString errorString() const { return error_; }

    // The file length divided by 54: a partial record at the end is not counted.
    int16_t recordCount() const;
    // Reads record `number` (from 1) into `record`; false on a read error or a number below 1.
    bool read(int number, StructPass& record);
    // Writes `record` as record `number`, filling any gap before it with zeros. A password held
    // in clear is written as its digest. False on a write error.
    bool write(int number, const StructPass& record);

private:
    QFile file_;
    QString error_;
};

// ---- The open-file state of the session (FichierPass, NumFichierPass, NbEnrPass, NumEnrPass)
// The login window and its dialogs work through these; each opens and closes as it goes.

// Sets LongCheminBase, FichierPass and LongEnrPass (54) from CheminBase.
void preparePasswordFile();
// preparePasswordFile, then opens FichierPass on a new handle kept in NumFichierPass: for
// reading and writing, or for reading only when the file cannot be written (reading is
// enough for the login's check). False when the file cannot be opened at all (NumFichierPass
// is then 0).
bool OpenFichierPass();
// The file opened by OpenFichierPass, or null when none is open.
PasswordFile* openedPasswordFile();
// Closes the file opened by OpenFichierPass.
void closePasswordFile();
// NbEnrPass from the open file's length, LireStructSaisie, NumEnrPass = 1.
void initialiseFichierPass(StructPass& record, const QString& userName);
// record.IdProf = IdProfConnecte; record.NomUtil = `userName` padded or cut to 30 characters.
void LireStructSaisie(StructPass& record, const QString& userName);
// Reads records 1..NbEnrPass of the open file into `record` and stops at the first whose
// IdProf is IdProfConnecte, making it NumEnrPass; NumEnrPass stays as it was otherwise.
void CherchEnrPass(StructPass& record);
// Opens, initialises, reads every record into `record` and closes; shows nothing.
void LireFichierScr(StructPass& record, const QString& userName);

// Reads record `number` through a read-only handle of its own; false when the file cannot be
// read.
bool readPasswordRecord(int number, StructPass& record);
// Writes `record` as record `number` through a handle of its own.
bool writePasswordRecord(int number, const StructPass& record);
// The remember box: reads record `number`, sets its MemPass to -1 (`checked`) or 0 and writes
// it back, through a handle of its own. A record that holds the flag already needs no write
// (so a read-only file does not fail then). `record` is left as the file holds the record:
// with the new flag once written, with the flag it kept when the write fails (unchanged when
// the file cannot be read).
bool writeRememberFlag(int number, bool checked, StructPass& record);
// Writes record `number` = {teacherId, name, digest of password, rememberFlag}.
bool writePassword(int number, int16_t teacherId, const QString& name, const QString& password,
                   int16_t rememberFlag);
// Deletes the password file; a missing file is no error.
bool deletePasswordFile();

} // namespace ovane
