#include "shell/password/struct_pass.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <optional>
#include <sodium.h>

namespace ovane {

namespace {

constexpr char kHashedMark = '\0';
constexpr char kPbkdf2Mark = '\x01';
constexpr char kArgon2Mark = '\x02';
constexpr int kSaltStart = 2;
constexpr int kDigestStart = kSaltStart + StructPass::kSaltSize;
static_assert(kDigestStart + StructPass::kDigestSize == StructPass::kPasswordSize);

// Argon2id wants a 16-byte salt and gives at least 16 bytes: the record's 8 random bytes are
// completed by a fixed text, and the digest cut to the room left in the field.
constexpr char kArgon2SaltEnd[] = "Ovane.pw";
static_assert(sizeof kArgon2SaltEnd - 1 + StructPass::kSaltSize == crypto_pwhash_SALTBYTES);
constexpr size_t kArgon2DigestSize = 16;
static_assert(kArgon2DigestSize >= crypto_pwhash_BYTES_MIN);
static_assert(StructPass::kDigestSize <= kArgon2DigestSize);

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

// The code page of a French system, in which the file's texts are held one byte a character.
constexpr const char* kCodePage = "windows-1252";

// The Windows-1252 byte of the character `c`, or none when the code page cannot hold it.
std::optional<char> windows1252Byte(char32_t c) {
    if (c < 0x80)
        return static_cast<char>(c);
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(QString::fromUcs4(&c, 1));
    if (!encoder.isValid() || encoder.hasError() || bytes.size() != 1)
        return std::nullopt;
    return bytes.at(0);
}

// The Windows-1252 bytes of `text`, blank-padded or cut to N characters; a character the code
// page cannot hold becomes `unheld`, or makes the whole text none when `unheld` is none.
template <size_t N>
std::optional<std::array<char, N>> fixedWindows1252(const QString& text,
                                                    std::optional<char> unheld) {
    std::array<char, N> out;
    out.fill(' ');
    size_t n = 0;
    for (const char32_t c : text.toUcs4()) {
        if (n == N)
            break;
        const std::optional<char> byte = windows1252Byte(c);
        if (!byte && !unheld)
            return std::nullopt;
        out[n++] = byte ? *byte : *unheld;
    }
    return out;
}

// The text of Windows-1252 bytes; none when Qt has no converter for the code page.
std::optional<QString> fromWindows1252(const char* bytes, int size) {
    QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    return QString(decoder.decode(QByteArrayView(bytes, size)));
}

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The Argon2id digest of `password` with the record's salt `salt`, cut to kDigestSize
// bytes into `out`; false when libsodium cannot compute it.
bool argon2Digest(const QString& password, const char* salt, char* out) {
    if (!sodiumReady())
        return false;
    unsigned char fullSalt[crypto_pwhash_SALTBYTES];
    std::memcpy(fullSalt, salt, StructPass::kSaltSize);
    std::memcpy(fullSalt + StructPass::kSaltSize, kArgon2SaltEnd, sizeof kArgon2SaltEnd - 1);
    const QByteArray bytes = paddedPassword(password).toUtf8();
    unsigned char digest[kArgon2DigestSize];
    if (crypto_pwhash(digest, sizeof digest, bytes.constData(), bytes.size(), fullSalt,
                      StructPass::kArgon2Passes, StructPass::kArgon2Memory,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return false;
    std::memcpy(out, digest, StructPass::kDigestSize);
    sodium_memzero(digest, sizeof digest);
    return true;
}

QByteArray pbkdf2Digest(const QString& password, const char* salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, paddedPassword(password).toUtf8(),
        QByteArray(salt, StructPass::kSaltSize), StructPass::kPbkdf2Iterations,
        StructPass::kDigestSize);
}

} // namespace

QString paddedPassword(const QString& text) {
    const QList<uint> points = text.toUcs4();
    if (points.size() >= StructPass::kPasswordSize) {
        const auto start = reinterpret_cast<const char32_t*>(points.constData());
        return QString::fromUcs4(start, StructPass::kPasswordSize);
    }
    return text + QString(StructPass::kPasswordSize - points.size(), QLatin1Char(' '));
}

QByteArray StructPass::toBytes() const {
    QByteArray out;
    out.reserve(kSize);
    putInt16(out, IdProf);
    out.append(NomUtil.data(), kUserNameSize);
    out.append(MotPasse.data(), kPasswordSize);
    putInt16(out, MemPass);
    return out;
}

StructPass StructPass::fromBytes(const QByteArray& bytes) {
    QByteArray b = bytes.left(kSize);
    b.append(QByteArray(kSize - b.size(), '\0'));
    StructPass record;
    record.IdProf = getInt16(b.constData());
    std::memcpy(record.NomUtil.data(), b.constData() + 2, kUserNameSize);
    std::memcpy(record.MotPasse.data(), b.constData() + 32, kPasswordSize);
    record.MemPass = getInt16(b.constData() + 52);
    return record;
}

void StructPass::setUserName(const QString& name) {
    NomUtil = *fixedWindows1252<kUserNameSize>(name, '?');
}

QString StructPass::userName() const {
    return fromWindows1252(NomUtil.data(), kUserNameSize)
        .value_or(QString::fromLatin1(NomUtil.data(), kUserNameSize));
}

StructPass::StoredForm StructPass::storedForm() const {
    if (std::all_of(MotPasse.begin(), MotPasse.end(), [](char c) { return c == '\0'; }))
        return StoredForm::None;
    if (MotPasse[0] == kHashedMark && MotPasse[1] == kArgon2Mark)
        return StoredForm::Argon2id;
    if (MotPasse[0] == kHashedMark && MotPasse[1] == kPbkdf2Mark)
        return StoredForm::Pbkdf2;
    return StoredForm::Clear;
}

bool StructPass::setPassword(const QString& password) {
    std::array<char, kPasswordSize> fresh{};
    fresh[0] = kHashedMark;
    fresh[1] = kArgon2Mark;
    if (!sodiumReady())
        return false;
    randombytes_buf(fresh.data() + kSaltStart, kSaltSize);
    if (!argon2Digest(password, fresh.data() + kSaltStart, fresh.data() + kDigestStart))
        return false;
    MotPasse = fresh;
    return true;
}

bool StructPass::verifyPassword(const QString& typed) const {
    const char* salt = MotPasse.data() + kSaltStart;
    const char* storedDigest = MotPasse.data() + kDigestStart;
    switch (storedForm()) {
    case StoredForm::None:
        return false;
    case StoredForm::Argon2id: {
        char computed[kDigestSize];
        return argon2Digest(typed, salt, computed) &&
               sodium_memcmp(computed, storedDigest, kDigestSize) == 0;
    }
    case StoredForm::Pbkdf2: {
        const QByteArray computed = pbkdf2Digest(typed, salt);
        return computed.size() == kDigestSize &&
               sodium_memcmp(computed.constData(), storedDigest, kDigestSize) == 0;
    }
    case StoredForm::Clear: {
        // A character the code page cannot hold was never stored: no match.
        const auto typedBytes = fixedWindows1252<kPasswordSize>(paddedPassword(typed), {});
        return typedBytes && sodium_memcmp(typedBytes->data(), MotPasse.data(), kPasswordSize) == 0;
    }
    }
    return false;
}

bool StructPass::hashClearPassword() {
    if (!isInClear())
        return false;
    const std::optional<QString> password = fromWindows1252(MotPasse.data(), kPasswordSize);
    return password && setPassword(*password);
}

bool StructPass::renewForm(const QString& typed) {
    switch (storedForm()) {
    case StoredForm::Clear:
    case StoredForm::Pbkdf2:
        return setPassword(typed);
    case StoredForm::None:
    case StoredForm::Argon2id:
        return false;
    }
    return false;
}

} // namespace ovane
