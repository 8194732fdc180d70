#include "shell/password/password_file.h"

#include "shell/core/session.h"

#include <QFileInfo>
#include <map>
#include <memory>

namespace ovane {

QString cheminFichierPass(const QString& cheminBase) {
    return cheminBase.left(qMax(0, cheminBase.size() - 3)) + QStringLiteral("scr");
}

// ---- PasswordFile

bool PasswordFile::open(const QString& path) {
    close();
    error_.clear();
    file_.setFileName(path);
    // Unbuffered: another opening of the same file must see each write at once, and this
    // one must see theirs.
    const QIODevice::OpenMode mode = QIODevice::ReadWrite | QIODevice::Unbuffered;
    const bool ok = file_.open(mode, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!ok)
        error_ = file_.errorString();
    return ok;
}

bool PasswordFile::openForReading(const QString& path) {
    close();
    error_.clear();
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
    const qint64 n = file_.size() / StructPass::Taille;
    return static_cast<int16_t>(qMin<qint64>(n, INT16_MAX));
}

bool PasswordFile::read(int numero, StructPass& enr) {
    if (!file_.isOpen() || numero < 1) {
        error_ = QStringLiteral("numéro d'enregistrement invalide");
        return false;
    }
    const qint64 debut = qint64(numero - 1) * StructPass::Taille;
    QByteArray bytes;
    if (debut < file_.size()) {
        if (!file_.seek(debut)) {
            error_ = file_.errorString();
            return false;
        }
        bytes = file_.read(StructPass::Taille);
        if (file_.error() != QFileDevice::NoError) {
            error_ = file_.errorString();
            file_.unsetError();
            return false;
        }
    }
    enr = StructPass::fromBytes(bytes);
    return true;
}

bool PasswordFile::write(int numero, const StructPass& enr) {
    if (!file_.isOpen() || numero < 1) {
        error_ = QStringLiteral("numéro d'enregistrement invalide");
        return false;
    }
    if (!file_.isWritable()) {
        error_ = QStringLiteral("fichier ouvert en lecture seule");
        return false;
    }
    StructPass aEcrire = enr;
    aEcrire.hacherMotPasseEnClair();
    const qint64 debut = qint64(numero - 1) * StructPass::Taille;
    const qint64 taille = file_.size();
    QByteArray bytes = aEcrire.toBytes();
    qint64 position = debut;
    if (taille < debut) {
        bytes.prepend(QByteArray(debut - taille, '\0'));
        position = taille;
    }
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
    int16_t n = 1;
    while (handles().count(n))
        ++n;
    return n;
}

bool ouvrirPropre(PasswordFile& f) {
    PreparerFichierPass();
    return f.open(session().FichierPass);
}

} // namespace

void PreparerFichierPass() {
    Session& s = session();
    s.LongCheminBase = QString::number(s.CheminBase.size());
    s.FichierPass = cheminFichierPass(s.CheminBase);
    s.LongEnrPass = StructPass::Taille;
}

bool OpenFichierPass() {
    PreparerFichierPass();
    auto f = std::make_unique<PasswordFile>();
    const QString& chemin = session().FichierPass;
    if (!f->open(chemin) && !f->openForReading(chemin)) {
        session().NumFichierPass = 0;
        return false;
    }
    const int16_t n = freeHandle();
    handles()[n] = std::move(f);
    session().NumFichierPass = n;
    return true;
}

PasswordFile* FichierPassOuvert() {
    const auto it = handles().find(session().NumFichierPass);
    return it == handles().end() ? nullptr : it->second.get();
}

void FermerFichierPass() {
    handles().erase(session().NumFichierPass);
}

void initialiseFichierPass(StructPass& enr, const QString& nomUtil) {
    PasswordFile* f = FichierPassOuvert();
    session().NbEnrPass = f ? f->recordCount() : 0;
    LireStructSaisie(enr, nomUtil);
    session().NumEnrPass = 1;
}

void LireStructSaisie(StructPass& enr, const QString& nomUtil) {
    enr.IdProf = session().IdProfConnecte;
    enr.setNomUtil(nomUtil);
}

void CherchEnrPass(StructPass& enr) {
    PasswordFile* f = FichierPassOuvert();
    if (!f)
        return;
    for (int n = 1; n <= session().NbEnrPass; ++n) {
        if (!f->read(n, enr))
            return;
        if (enr.IdProf == session().IdProfConnecte) {
            session().NumEnrPass = static_cast<int16_t>(n);
            return;
        }
    }
}

void LireFichierScr(StructPass& enr, const QString& nomUtil) {
    if (!OpenFichierPass())
        return;
    initialiseFichierPass(enr, nomUtil);
    PasswordFile* f = FichierPassOuvert();
    for (int n = 1; n <= session().NbEnrPass; ++n) {
        if (!f->read(n, enr))
            break;
    }
    FermerFichierPass();
}

bool LireEnrPass(int numero, StructPass& enr) {
    PreparerFichierPass();
    PasswordFile f;
    return f.openForReading(session().FichierPass) && f.read(numero, enr);
}

bool EcrireEnrPass(int numero, const StructPass& enr) {
    PasswordFile f;
    return ouvrirPropre(f) && f.write(numero, enr);
}

bool EcrireMemPass(int numero, bool coche, StructPass& enr) {
    const int16_t flag = coche ? -1 : 0;
    if (StructPass lu; LireEnrPass(numero, lu) && lu.MemPass == flag) {
        enr = lu;
        return true;
    }
    PasswordFile f;
    if (!ouvrirPropre(f) || !f.read(numero, enr))
        return false;
    enr.MemPass = flag;
    return f.write(numero, enr);
}

bool EcrireMotPasse(int numero, int16_t idProf, const QString& nom, const QString& motPasse,
                    int16_t memPass) {
    StructPass enr;
    enr.IdProf = idProf;
    enr.setNomUtil(nom);
    enr.MemPass = memPass;
    return enr.setMotPasse(motPasse) && EcrireEnrPass(numero, enr);
}

bool SupprimerFichierPass() {
    PreparerFichierPass();
    const QString chemin = session().FichierPass;
    return !QFileInfo::exists(chemin) || QFile::remove(chemin);
}

} // namespace ovane
