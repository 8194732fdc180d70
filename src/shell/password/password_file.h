#pragma once

#include "shell/password/struct_pass.h"

#include <QFile>
#include <QString>
#include <cstdint>

namespace ovane {

// The password file beside the database: `cheminBase` with its last three characters
// replaced by "scr" (Ovane.mdb gives Ovane.scr).
QString cheminFichierPass(const QString& cheminBase);

// Random access to the 54-byte records of one password file. Records are numbered from 1;
// a record past the end reads as 54 zero bytes. Opening for writing creates a missing file
// empty with mode 0600; no opening locks other openings out; every write is on disk when
// write() returns.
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
    // Reads record `numero` (from 1) into `enr`; false on a read error or a number below 1.
    bool read(int numero, StructPass& enr);
    // Writes `enr` as record `numero`, filling any gap before it with zeros. A password held
    // in clear is written as its digest. False on a write error.
    bool write(int numero, const StructPass& enr);

private:
    QFile file_;
    QString error_;
};

// ---- The open-file state of the session (FichierPass, NumFichierPass, NbEnrPass, NumEnrPass)
// The login window and its dialogs work through these; each opens and closes as it goes.

// Sets LongCheminBase, FichierPass and LongEnrPass (54) from CheminBase.
void PreparerFichierPass();
// PreparerFichierPass, then opens FichierPass on a new handle kept in NumFichierPass: for
// reading and writing, or for reading only when the file cannot be written (reading is
// enough for the login's check). False when the file cannot be opened at all (NumFichierPass
// is then 0).
bool OpenFichierPass();
// The file opened by OpenFichierPass, or null when none is open.
PasswordFile* FichierPassOuvert();
// Closes the file opened by OpenFichierPass.
void FermerFichierPass();
// NbEnrPass from the open file's length, LireStructSaisie, NumEnrPass = 1.
void initialiseFichierPass(StructPass& enr, const QString& nomUtil);
// enr.IdProf = IdProfConnecte; enr.NomUtil = `nomUtil` padded or cut to 30 characters.
void LireStructSaisie(StructPass& enr, const QString& nomUtil);
// Reads records 1..NbEnrPass of the open file into `enr` and stops at the first whose
// IdProf is IdProfConnecte, making it NumEnrPass; NumEnrPass stays as it was otherwise.
void CherchEnrPass(StructPass& enr);
// Opens, initialises, reads every record into `enr` and closes; shows nothing.
void LireFichierScr(StructPass& enr, const QString& nomUtil);

// Reads record `numero` through a read-only handle of its own; false when the file cannot be
// read.
bool LireEnrPass(int numero, StructPass& enr);
// Writes `enr` as record `numero` through a handle of its own.
bool EcrireEnrPass(int numero, const StructPass& enr);
// The remember box: reads record `numero` into `enr`, sets its MemPass to -1 (`coche`) or 0
// and writes it back, through a handle of its own. A record that holds the flag already
// needs no write (so a read-only file does not fail then).
bool EcrireMemPass(int numero, bool coche, StructPass& enr);
// Writes record `numero` = {idProf, nom, digest of motPasse, memPass}.
bool EcrireMotPasse(int numero, int16_t idProf, const QString& nom, const QString& motPasse,
                    int16_t memPass);
// Deletes the password file; a missing file is no error.
bool SupprimerFichierPass();

} // namespace ovane
