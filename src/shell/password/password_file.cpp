/*
 * Fixed-size record access to the password file, plus the session-wide handle table that the login
 * works through. PasswordFile maps record n to byte offset (n - 1) * 54 and opens unbuffered so
 * that separate handles see each other's writes. The free functions either use the handle kept in
 * session().NumFichierPass (OpenFichierPass, then initialiseFichierPass, CherchEnrPass or a read
 * loop, then closePasswordFile) or open a private PasswordFile for a single read or write.
 * preparePasswordFile derives FichierPass from CheminBase, so it runs before every opening.
 */
#include "shell/password/password_file.h"

#include "platform/db/file_modes.h"
#include "shell/core/session.h"

#include <QFileInfo>
#include <map>
#include <memory>

namespace ovane {

// ---- PasswordFile

namespace {

// The file holds the teachers' passwords: no one but its owner reads it. An older file made
// readable by others is narrowed before it is opened; a narrower mode stays the owner's choice.
void narrowToOwner(const QString& path) {
    db::narrowMode(path, kPasswordFileMode);
}

} // namespace

bool PasswordFile::open(const QString& path) {
    // Reopening on the same object first closes any file it held and clears the previous error.
    close();
    error_.clear();
    narrowToOwner(path);
    file_.setFileName(path);
    // Unbuffered: another opening of the same file must see each write at once, and this
    // one must see theirs.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    // The permission argument applies only when QFile creates the file; an existing file keeps the
    // mode that narrowToOwner left.
    const bool ok = file_.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!ok)
        error_ = file_.errorString();
    return ok;
}

bool PasswordFile::openForReading(const QString& path) {
    close();
    error_.clear();
    narrowToOwner(path);
    file_.setFileName(path);
    const bool ok = file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!ok)
        error_ = file_.errorString();
    return ok;
}

void PasswordFile::close() {
    if (file_.isOpen())
        file_.close();
}

int16_t PasswordFile::recordCount() const {
    if (!file_.isOpen())
        return 0;
    const qint64 n = file_.size() / StructPass::kSize;
    // The count is clamped to int16_t because the session counters are int16_t; a 162-byte file
    // gives 3, and a 170-byte file still gives 3.
    return static_cast<int16_t>(qMin<qint64>(n, INT16_MAX));
}

bool PasswordFile::read(int number, StructPass& record) {
    if (!file_.isOpen() || number < 1) {
        error_ = QStringLiteral("numéro d'enregistrement invalide");
        return false;
    }
    const qint64 start = qint64(number - 1) * StructPass::kSize;
    QByteArray bytes;
    // An offset at or past the end leaves bytes empty, so a past-the-end record is produced
    // without seeking and without error.
    if (start < file_.size()) {
        if (!file_.seek(start)) {
            error_ = file_.errorString();
            return false;
        }
        bytes = file_.read(StructPass::kSize);
        if (file_.error() != QFileDevice::NoError) {
            error_ = file_.errorString();
            // The error is cleared so that the next call on this handle does not see a stale
            // failure.
            file_.unsetError();
            return false;
        }
    }
    record = StructPass::fromBytes(bytes);
    return true;
}

bool PasswordFile::write(int number, const StructPass& record) {
    if (!file_.isOpen() || number < 1) {
        error_ = QStringLiteral("numéro d'enregistrement invalide");
        return false;
    }
    if (!file_.isWritable()) {
        error_ = QStringLiteral("fichier ouvert en lecture seule");
        return false;
    }
    StructPass toWrite = record;
    // The hashing is done on a copy, so the caller's record keeps what it held.
    toWrite.hashClearPassword();
    const qint64 start = qint64(number - 1) * StructPass::kSize;
    const qint64 size = file_.size();
    QByteArray bytes = toWrite.toBytes();
    qint64 position = start;
    // Writing record 4 into a 54-byte file: start is 162, so 108 zero bytes are prepended and the
    // write begins at 54; record 1 is kept and records 2 and 3 become zeros.
    if (size < start) {
        bytes.prepend(QByteArray(start - size, '\0'));
        position = size;
    }
    // A failing seek, a short write or a failing flush each report the file's error string and
    // then clear it.
    if (!file_.seek(position) || file_.write(bytes) != bytes.size() || !file_.flush()) {
        error_ = file_.errorString();
        file_.unsetError();
        return false;
    }
    return true;
}

// ---- The session's open-file state

namespace {

// Files opened by OpenFichierPass, by handle number (the NumFichierPass of the session).
std::map<int16_t, std::unique_ptr<PasswordFile>>& handles() {
    static std::map<int16_t, std::unique_ptr<PasswordFile>> h;
    return h;
}

int16_t freeHandle() {
    // The lowest free number counting from 1, so 0 never names an open file and can mean none.
    int16_t n = 1;
    while (handles().count(n))
        ++n;
    return n;
}

bool openOwn(PasswordFile& f) {
    preparePasswordFile();
    return f.open(session().FichierPass);
}

} // namespace

void preparePasswordFile() {
    Session& s = session();
    // LongCheminBase holds the length of CheminBase written as a decimal string.
    s.LongCheminBase = QString::number(s.CheminBase.size());
    s.FichierPass = passwordFilePath(s.CheminBase);
    s.LongEnrPass = StructPass::kSize;
}

bool OpenFichierPass() {
    preparePasswordFile();
    auto f = std::make_unique<PasswordFile>();
    const QString& path = session().FichierPass;
    if (!f->open(path) && !f->openForReading(path)) {
        session().NumFichierPass = 0;
        return false;
    }
    const int16_t n = freeHandle();
    handles()[n] = std::move(f);
    session().NumFichierPass = n;
    return true;
}

PasswordFile* openedPasswordFile() {
    const auto it = handles().find(session().NumFichierPass);
    return it == handles().end() ? nullptr : it->second.get();
}

void closePasswordFile() {
    // Erasing the entry destroys the PasswordFile, whose destructor closes the file;
    // NumFichierPass keeps its old value.
    handles().erase(session().NumFichierPass);
}

void initialiseFichierPass(StructPass& record, const QString& userName) {
    PasswordFile* f = openedPasswordFile();
    session().NbEnrPass = f ? f->recordCount() : 0;
    LireStructSaisie(record, userName);
    // NumEnrPass starts at record 1, and CherchEnrPass moves it only when it finds the teacher.
    session().NumEnrPass = 1;
}

void LireStructSaisie(StructPass& record, const QString& userName) {
    record.IdProf = session().IdProfConnecte;
    record.setUserName(userName);
}

void CherchEnrPass(StructPass& record) {
    PasswordFile* f = openedPasswordFile();
    if (!f)
        return;
    // With no match, record ends up holding the last record read, not the teacher's.
    for (int n = 1; n <= session().NbEnrPass; ++n) {
        if (!f->read(n, record))
            return;
        if (record.IdProf == session().IdProfConnecte) {
            session().NumEnrPass = static_cast<int16_t>(n);
            return;
        }
    }
}

void LireFichierScr(StructPass& record, const QString& userName) {
    if (!OpenFichierPass())
        return;
    initialiseFichierPass(record, userName);
    PasswordFile* f = openedPasswordFile();
    // The loop only reads, so record is left holding the file's last record, or the one at which a
    // read failed.
    for (int n = 1; n <= session().NbEnrPass; ++n) {
        if (!f->read(n, record))
            break;
    }
    closePasswordFile();
}

bool readPasswordRecord(int number, StructPass& record) {
    preparePasswordFile();
    PasswordFile f;
    return f.openForReading(session().FichierPass) && f.read(number, record);
}

bool writePasswordRecord(int number, const StructPass& record) {
    PasswordFile f;
    return openOwn(f) && f.write(number, record);
}

bool writeRememberFlag(int number, bool checked, StructPass& record) {
    // The flag is stored as -1 for checked and 0 for unchecked.
    const int16_t flag = checked ? -1 : 0;
    StructPass stored;
    if (readPasswordRecord(number, stored)) {
        record = stored;
        if (stored.MemPass == flag)
            return true;
    }
    PasswordFile f;
    // The record is read again through the writable handle, so the flag is set on the record as it
    // now stands, not on the earlier copy.
    if (!openOwn(f) || !f.read(number, stored))
        return false;
    record = stored;
    StructPass flagged = stored;
    flagged.MemPass = flag;
    if (!f.write(number, flagged))
        return false;
    // Read back: a write stores a password held in clear as its digest.
    if (!f.read(number, record))
        record = flagged;
    return true;
}

bool writePassword(int number, int16_t teacherId, const QString& name, const QString& password,
                   int16_t rememberFlag) {
    StructPass record;
    record.IdProf = teacherId;
    record.setUserName(name);
    record.MemPass = rememberFlag;
    // When setPassword fails, nothing is written and the file is never opened.
    return record.setPassword(password) && writePasswordRecord(number, record);
}

bool deletePasswordFile() {
    preparePasswordFile();
    const QString path = session().FichierPass;
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace ovane
