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
//        2     30  NomUtil   the user name, Windows-1252 (the code page of a French system),
//                          one byte a character, blank-padded
//       32     20  MotPasse  the password in its stored form (below)
//       52      2  MemPass   -1 when the login fills the password in by itself, else 0
//
// MotPasse never holds a password in clear. The password is first made into 20 characters
// (blank-padded or cut) and taken as UTF-8. The 20 bytes are one of:
//   - 20 NUL bytes: no password was ever set;
//   - the Argon2id form, which every new password gets:
//       byte  0       0x00 (a password typed in clear never starts with NUL)
//       byte  1       0x02 (this form, with the costs below)
//       bytes 2..9    a random salt of the record's own
//       bytes 10..19  the first 10 bytes of the 16-byte Argon2id digest (libsodium's
//                     crypto_pwhash, Argon2 version 1.3, 2 passes, 64 MiB, one lane) whose
//                     16-byte salt is bytes 2..9 followed by the 8 ASCII bytes "Ovane.pw";
//   - the PBKDF2 form of earlier versions: byte 0 = 0x00, byte 1 = 0x01, bytes 2..9 a salt,
//     bytes 10..19 the first 10 bytes of PBKDF2-HMAC-SHA256 (100 000 iterations) with that
//     salt. It still verifies; the login stores it in the Argon2id form once the teacher has
//     typed the password;
//   - anything else: a password written in clear by an older program, 20 Windows-1252 bytes,
//     blank-padded. It still verifies (a typed character the code page cannot hold matches
//     nothing), the login stores the password typed in the Argon2id form, and every other
//     write stores the digest of the stored characters.
struct StructPass {
    static constexpr int kSize = 54;
    static constexpr int kUserNameSize = 30;
    static constexpr int kPasswordSize = 20;
    static constexpr int kSaltSize = 8;
    static constexpr int kDigestSize = 10;
    static constexpr unsigned kArgon2Passes = 2;
    static constexpr size_t kArgon2Memory = size_t(64) * 1024 * 1024;
    static constexpr int kPbkdf2Iterations = 100000;

    // How MotPasse holds the password.
    enum class StoredForm { None, Argon2id, Pbkdf2, Clear };

    int16_t IdProf = 0;
    std::array<char, kUserNameSize> NomUtil{};
    std::array<char, kPasswordSize> MotPasse{};
    int16_t MemPass = 0;

    // The record as its 54 bytes in the file.
    QByteArray toBytes() const;
    // A record read from the file; missing bytes (past the end of the file) read as zeros.
    static StructPass fromBytes(const QByteArray& bytes);

    // Stores the name blank-padded or cut to 30 characters; a character Windows-1252 cannot
    // hold becomes "?".
    void setUserName(const QString& name);
    QString userName() const;

    StoredForm storedForm() const;
    // False while MotPasse is 20 NUL bytes (no password yet).
    bool hasPassword() const { return storedForm() != StoredForm::None; }
    // True when MotPasse holds a password written in clear by an older program.
    bool isInClear() const { return storedForm() == StoredForm::Clear; }
    // Stores `password` (padded or cut to 20 characters) in the Argon2id form with a fresh
    // salt. False, with MotPasse unchanged, when the digest cannot be computed (no memory).
    [[nodiscard]] bool setPassword(const QString& password);
    // The comparison rule: the typed text padded or cut to 20 characters equals the stored
    // password, case-sensitively. Never true without a password.
    bool verifyPassword(const QString& typed) const;
    // Stores a password held in clear in the Argon2id form, from its characters read in
    // Windows-1252 (the only text that verifies); false when there was none (or its digest
    // could not be computed).
    bool hashClearPassword();
    // After `typed` has passed verifyPassword: stores `typed` in the Argon2id form in place of
    // a password held in an earlier form (in clear, PBKDF2). False when it was in that form
    // already.
    bool renewForm(const QString& typed);
};

// A text made into the 20 characters a password is compared as: cut after the 20th
// character, or padded with blanks.
QString paddedPassword(const QString& text);

} // namespace ovane
