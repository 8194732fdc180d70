#include "shell/password/struct_pass.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>

namespace ovane {

namespace {

constexpr char kMarque0 = '\0';
constexpr char kMarque1 = '\x01';
constexpr int kDebutSel = 2;
constexpr int kDebutEmpreinte = kDebutSel + StructPass::TailleSel;
static_assert(kDebutEmpreinte + StructPass::TailleEmpreinte == StructPass::TailleMotPasse);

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

QByteArray empreinte(const QString& motPasse, const char* sel) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                              motPasse20(motPasse).toUtf8(),
                                              QByteArray(sel, StructPass::TailleSel),
                                              StructPass::Iterations, StructPass::TailleEmpreinte);
}

bool egauxTempsConstant(const char* a, const char* b, int n) {
    unsigned char diff = 0;
    for (int i = 0; i < n; ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool estHache(const std::array<char, StructPass::TailleMotPasse>& m) {
    return m[0] == kMarque0 && m[1] == kMarque1;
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

bool StructPass::aMotPasse() const {
    return std::any_of(MotPasse.begin(), MotPasse.end(), [](char c) { return c != '\0'; });
}

bool StructPass::motPasseEnClair() const {
    return aMotPasse() && !estHache(MotPasse);
}

void StructPass::setMotPasse(const QString& motPasse) {
    char sel[TailleSel];
    QRandomGenerator::system()->generate(sel, sel + TailleSel);
    const QByteArray digest = empreinte(motPasse, sel);
    MotPasse[0] = kMarque0;
    MotPasse[1] = kMarque1;
    std::memcpy(MotPasse.data() + kDebutSel, sel, TailleSel);
    std::memcpy(MotPasse.data() + kDebutEmpreinte, digest.constData(), TailleEmpreinte);
}

bool StructPass::verifieMotPasse(const QString& saisi) const {
    if (!aMotPasse())
        return false;
    if (estHache(MotPasse)) {
        const QByteArray digest = empreinte(saisi, MotPasse.data() + kDebutSel);
        return digest.size() == TailleEmpreinte &&
               egauxTempsConstant(digest.constData(), MotPasse.data() + kDebutEmpreinte,
                                  TailleEmpreinte);
    }
    const auto typed = latin1Fixe<TailleMotPasse>(motPasse20(saisi));
    return egauxTempsConstant(typed.data(), MotPasse.data(), TailleMotPasse);
}

bool StructPass::hacherMotPasseEnClair() {
    if (!motPasseEnClair())
        return false;
    setMotPasse(QString::fromLatin1(MotPasse.data(), TailleMotPasse));
    return true;
}

} // namespace ovane
