#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace ovane {

// One record of the password file: 54 bytes, no padding, integers little-endian.
//
//   offset  width  field
//        0      2  IdProf    id_prof of the teacher (the search key)
//        2     30  NomUtil   the user name, Latin-1, one byte a character, blank-padded
//       32     20  MotPasse  the password in its stored form (below)
//       52      2  MemPass   -1 when the login fills the password in by itself, else 0
//
// MotPasse never holds a password in clear. Its 20 bytes are one of:
//   - 20 NUL bytes: no password was ever set;
//   - a digest: byte 0 = 0x00, byte 1 = 0x01 (the marker), bytes 2..9 a random salt of its
//     own, bytes 10..19 the first 10 bytes of PBKDF2-HMAC-SHA256 (100 000 iterations) of the
//     password made into 20 characters (blank-padded or cut), taken as UTF-8;
//   - anything else: a password written in clear by an older program, 20 Latin-1 bytes,
//     blank-padded. It still verifies, and every write turns it into a digest.
struct StructPass {
    static constexpr int Taille = 54;
    static constexpr int TailleNomUtil = 30;
    static constexpr int TailleMotPasse = 20;
    static constexpr int TailleSel = 8;
    static constexpr int TailleEmpreinte = 10;
    static constexpr int Iterations = 100000;

    int16_t IdProf = 0;
    std::array<char, TailleNomUtil> NomUtil{};
    std::array<char, TailleMotPasse> MotPasse{};
    int16_t MemPass = 0;

    // The record as its 54 bytes in the file.
    QByteArray toBytes() const;
    // A record read from the file; missing bytes (past the end of the file) read as zeros.
    static StructPass fromBytes(const QByteArray& bytes);

    // Stores the name blank-padded or cut to 30 characters; a character Latin-1 cannot hold
    // becomes "?".
    void setNomUtil(const QString& nom);
    QString nomUtil() const;

    // False while MotPasse is 20 NUL bytes (no password yet).
    bool aMotPasse() const;
    // True when MotPasse holds a password written in clear by an older program.
    bool motPasseEnClair() const;
    // Stores the digest of `motPasse` (padded or cut to 20 characters) with a fresh salt.
    void setMotPasse(const QString& motPasse);
    // The comparison rule: the typed text padded or cut to 20 characters equals the stored
    // password, case-sensitively. Never true without a password.
    bool verifieMotPasse(const QString& saisi) const;
    // Replaces a password held in clear by its digest; false when there was none to replace.
    bool hacherMotPasseEnClair();
};

// A text made into the 20 characters a password is compared as: cut after the 20th
// character, or padded with blanks.
QString motPasse20(const QString& texte);

} // namespace ovane
