#include "shell/password/struct_pass.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <algorithm>
#include <cstring>
#include <sodium.h>

namespace ovane {

namespace {

constexpr char kMarqueHache = '\0';
constexpr char kMarquePbkdf2 = '\x01';
constexpr char kMarqueArgon2 = '\x02';
constexpr int kDebutSel = 2;
constexpr int kDebutEmpreinte = kDebutSel + StructPass::TailleSel;
static_assert(kDebutEmpreinte + StructPass::TailleEmpreinte == StructPass::TailleMotPasse);

// Argon2id wants a 16-byte salt and gives at least 16 bytes: the record's 8 random bytes are
// completed by a fixed text, and the digest cut to the room left in the field.
constexpr char kFinSelArgon2[] = "Ovane.pw";
static_assert(sizeof kFinSelArgon2 - 1 + StructPass::TailleSel == crypto_pwhash_SALTBYTES);
constexpr size_t kTailleArgon2 = 16;
static_assert(kTailleArgon2 >= crypto_pwhash_BYTES_MIN);
static_assert(StructPass::TailleEmpreinte <= kTailleArgon2);

void putInt16(QByteArray& out, int16_t value) {
    const auto u = static_cast<uint16_t>(value);
    out.append(static_cast<char>(u & 0xFF));
    out.append(static_cast<char>(u >> 8));
}

int16_t getInt16(const char* p) {
    const auto lo = static_cast<uint8_t>(p[0]);
    const auto hi = static_cast<uint8_t>(p[1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

// Latin-1 bytes of `texte`, one a character, "?" for a character Latin-1 cannot hold,
// blank-padded or cut to `taille`.
template <size_t N> std::array<char, N> latin1Fixe(const QString& texte) {
    std::array<char, N> out;
    out.fill(' ');
    size_t n = 0;
    for (const char32_t c : texte.toUcs4()) {
        if (n == N)
            break;
        out[n++] = c <= 0xFF ? static_cast<char>(c) : '?';
    }
    return out;
}

bool sodiumPret() {
    static const bool pret = sodium_init() >= 0;
    return pret;
}

// The Argon2id digest of `motPasse` with the record's salt `sel`, cut to TailleEmpreinte
// bytes into `out`; false when libsodium cannot compute it.
bool empreinteArgon2(const QString& motPasse, const char* sel, char* out) {
    if (!sodiumPret())
        return false;
    unsigned char selComplet[crypto_pwhash_SALTBYTES];
    std::memcpy(selComplet, sel, StructPass::TailleSel);
    std::memcpy(selComplet + StructPass::TailleSel, kFinSelArgon2, sizeof kFinSelArgon2 - 1);
    const QByteArray mot = motPasse20(motPasse).toUtf8();
    unsigned char digest[kTailleArgon2];
    if (crypto_pwhash(digest, sizeof digest, mot.constData(), mot.size(), selComplet,
                      StructPass::PassesArgon2, StructPass::MemoireArgon2,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    std::memcpy(out, digest, StructPass::TailleEmpreinte);
    sodium_memzero(digest, sizeof digest);
    return true;
}

QByteArray empreintePbkdf2(const QString& motPasse, const char* sel) {
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, motPasse20(motPasse).toUtf8(),
        QByteArray(sel, StructPass::TailleSel), StructPass::IterationsPbkdf2,
        StructPass::TailleEmpreinte);
}

} // namespace

QString motPasse20(const QString& texte) {
    const QList<uint> points = texte.toUcs4();
    if (points.size() >= StructPass::TailleMotPasse) {
        const auto debut = reinterpret_cast<const char32_t*>(points.constData());
        return QString::fromUcs4(debut, StructPass::TailleMotPasse);
    }
    return texte + QString(StructPass::TailleMotPasse - points.size(), QLatin1Char(' '));
}

QByteArray StructPass::toBytes() const {
    QByteArray out;
    out.reserve(Taille);
    putInt16(out, IdProf);
    out.append(NomUtil.data(), TailleNomUtil);
    out.append(MotPasse.data(), TailleMotPasse);
    putInt16(out, MemPass);
    return out;
}

StructPass StructPass::fromBytes(const QByteArray& bytes) {
    QByteArray b = bytes.left(Taille);
    b.append(QByteArray(Taille - b.size(), '\0'));
    StructPass enr;
    enr.IdProf = getInt16(b.constData());
    std::memcpy(enr.NomUtil.data(), b.constData() + 2, TailleNomUtil);
    std::memcpy(enr.MotPasse.data(), b.constData() + 32, TailleMotPasse);
    enr.MemPass = getInt16(b.constData() + 52);
    return enr;
}

void StructPass::setNomUtil(const QString& nom) {
    NomUtil = latin1Fixe<TailleNomUtil>(nom);
}

QString StructPass::nomUtil() const {
    return QString::fromLatin1(NomUtil.data(), TailleNomUtil);
}

StructPass::Forme StructPass::forme() const {
    if (std::all_of(MotPasse.begin(), MotPasse.end(), [](char c) { return c == '\0'; }))
        return Forme::Aucune;
    if (MotPasse[0] == kMarqueHache && MotPasse[1] == kMarqueArgon2)
        return Forme::Argon2id;
    if (MotPasse[0] == kMarqueHache && MotPasse[1] == kMarquePbkdf2)
        return Forme::Pbkdf2;
    return Forme::EnClair;
}

bool StructPass::setMotPasse(const QString& motPasse) {
    std::array<char, TailleMotPasse> nouveau{};
    nouveau[0] = kMarqueHache;
    nouveau[1] = kMarqueArgon2;
    if (!sodiumPret())
        return false;
    randombytes_buf(nouveau.data() + kDebutSel, TailleSel);
    if (!empreinteArgon2(motPasse, nouveau.data() + kDebutSel, nouveau.data() + kDebutEmpreinte))
        return false;
    MotPasse = nouveau;
    return true;
}

bool StructPass::verifieMotPasse(const QString& saisi) const {
    const char* sel = MotPasse.data() + kDebutSel;
    const char* empreinte = MotPasse.data() + kDebutEmpreinte;
    switch (forme()) {
    case Forme::Aucune:
        return false;
    case Forme::Argon2id: {
        char calcul[TailleEmpreinte];
        return empreinteArgon2(saisi, sel, calcul) &&
               sodium_memcmp(calcul, empreinte, TailleEmpreinte) == 0;
    }
    case Forme::Pbkdf2: {
        const QByteArray calcul = empreintePbkdf2(saisi, sel);
        return calcul.size() == TailleEmpreinte &&
               sodium_memcmp(calcul.constData(), empreinte, TailleEmpreinte) == 0;
    }
    case Forme::EnClair: {
        const auto typed = latin1Fixe<TailleMotPasse>(motPasse20(saisi));
        return sodium_memcmp(typed.data(), MotPasse.data(), TailleMotPasse) == 0;
    }
    }
    return false;
}

bool StructPass::hacherMotPasseEnClair() {
    return motPasseEnClair() && setMotPasse(QString::fromLatin1(MotPasse.data(), TailleMotPasse));
}

bool StructPass::renouvelerForme(const QString& saisi) {
    switch (forme()) {
    case Forme::EnClair:
        return hacherMotPasseEnClair();
    case Forme::Pbkdf2:
        return setMotPasse(saisi);
    case Forme::Aucune:
    case Forme::Argon2id:
        return false;
    }
    return false;
}

} // namespace ovane
