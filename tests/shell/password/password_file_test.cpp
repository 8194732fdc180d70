/*
 * Tests the 54-byte password record StructPass, and the password-file functions around it, with no
 * window involved. It covers the record's layout and text encoding, how a typed password is
 * compared against the clear, PBKDF2 and Argon2id forms, and how a record is renewed into the
 * Argon2id form. PasswordFileTest points the session's CheminBase at a path in a temporary
 * directory, so every file function works on the .scr file beside it, which scr() names. The later
 * tests go through PasswordFile and the session-level functions: file modes, record counts,
 * padding past the end, shared openings and a missing directory.
 */
#include "shell/core/session.h"
#include "shell/password/password_file.h"
#include "support/file_helpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sodium.h>

using namespace ovane;

namespace {

// Builds by hand a record in the clear form: the id little-endian in bytes 0-1, DUPONT
// blank-padded to 30 bytes, the password as plain bytes blank-padded and cut to 20, and the flag
// little-endian in bytes 52-53. For id 3 the first two bytes are 03 00.
QByteArray clearRecord(int16_t id, const QByteArray& password, int16_t mem) {
    QByteArray b;
    b.append(char(id & 0xFF)).append(char((id >> 8) & 0xFF));
    b.append(QByteArray("DUPONT").leftJustified(30, ' '));
    b.append(password.leftJustified(20, ' ', true));
    b.append(char(mem & 0xFF)).append(char((mem >> 8) & 0xFF));
    return b;
}

// A record whose MotPasse field holds these 20 bytes as they stand.
QByteArray recordWith(int16_t id, const QByteArray& password, int16_t mem) {
    // Keeps the 32 bytes of id and name and the 2 bytes of flag from a clear record, and puts the
    // given 20 bytes between them, so the result is 32 + 20 + 2 = 54 bytes.
    return clearRecord(id, QByteArray(), mem).left(32) + password +
           clearRecord(id, QByteArray(), mem).mid(52);
}

// "Ancien" in the PBKDF2 form of earlier versions (marker 00 01, an 8-byte salt, the first
// 10 bytes of PBKDF2-HMAC-SHA256 over 100 000 iterations of the blank-padded password).
const QByteArray kEarlierPbkdf2("\x00\x01\x5a\x1c\x93\x07\xe4\x2b\x6f\xd8"
                                "\x78\xdc\xbe\x69\xde\x77\x71\x89\x0a\x2c",
                                20);

class PasswordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSession();
        ASSERT_TRUE(dir.isValid());
        // Only the path is used, to derive the password file's path, so the database file need not
        // exist.
        session().CheminBase = dir.filePath("Ovane.mdb");
    }
    // The path that preparePasswordFile derives from CheminBase, as the path test checks.
    QString scr() const { return dir.filePath("Ovane.scr"); }
    QTemporaryDir dir;
};

} // namespace

TEST(StructPassTest, LayoutOffsetsAndSize) {
    StructPass record;
    // -2 as a 16-bit value is 0xFFFE, stored low byte first.
    record.IdProf = -2; // FE FF
    record.setUserName(QStringLiteral("DUPONT"));
    record.MemPass = -1;
    const QByteArray b = record.toBytes();
    ASSERT_EQ(b.size(), 54);
    EXPECT_EQ(b.mid(0, 2), QByteArray("\xFE\xFF", 2));
    EXPECT_EQ(b.mid(2, 30), QByteArray("DUPONT").leftJustified(30, ' '));
    EXPECT_EQ(b.mid(32, 20), QByteArray(20, '\0')) << "no password yet is 20 NUL bytes";
    EXPECT_EQ(b.mid(52, 2), QByteArray("\xFF\xFF", 2));

    record.IdProf = 0x1234;
    ASSERT_TRUE(record.setPassword(QStringLiteral("abc")));
    // Bytes written and read back give the same bytes again, so no field is lost in the round
    // trip.
    const StructPass back = StructPass::fromBytes(record.toBytes());
    EXPECT_EQ(back.IdProf, 0x1234);
    EXPECT_EQ(back.toBytes(), record.toBytes());
    // 0x1234 is stored low byte first, as 34 12.
    EXPECT_EQ(record.toBytes().mid(0, 2), QByteArray("\x34\x12", 2)) << "little-endian";
    EXPECT_TRUE(back.verifyPassword(QStringLiteral("abc")));
}

TEST(StructPassTest, ShortInputReadsAsZeros) {
    // An empty input reads as all zeros: id 0, flag 0 and 20 NUL bytes of password, which count as
    // no password.
    const StructPass record = StructPass::fromBytes(QByteArray());
    EXPECT_EQ(record.IdProf, 0);
    EXPECT_EQ(record.MemPass, 0);
    EXPECT_FALSE(record.hasPassword());
    EXPECT_EQ(record.toBytes(), QByteArray(54, '\0'));
    // A record with no password verifies neither an empty text nor 20 NUL characters.
    EXPECT_FALSE(record.verifyPassword(QString()));
    EXPECT_FALSE(record.verifyPassword(QString(20, QChar(0))));
}

TEST(StructPassTest, NomUtilIsWindows1252OneByteACharacter) {
    // Names are written one byte per character in Windows-1252: É becomes C9, Œ becomes 8C and €
    // becomes 80. A Greek letter, a snowman or a character beyond the BMP each become one "?". A
    // name longer than 30 characters is cut, and a shorter one is blank-padded.
    struct Case {
        QString name;
        QByteArray expected;
    } cases[] = {
        {QStringLiteral("Émile"), QByteArray("\xC9mile").leftJustified(30, ' ')},
        {QStringLiteral("Œuvre €"), QByteArray("\x8Cuvre \x80").leftJustified(30, ' ')},
        {QStringLiteral("Δx ☃"), QByteArray("?x ?").leftJustified(30, ' ')},
        {QString::fromUcs4(U"\U0001F600x", 2), QByteArray("?x").leftJustified(30, ' ')},
        {QString(35, QLatin1Char('A')), QByteArray(30, 'A')},
        {QString(), QByteArray(30, ' ')},
    };
    for (const Case& c : cases) {
        StructPass record;
        record.setUserName(c.name);
        EXPECT_EQ(record.toBytes().mid(2, 30), c.expected) << c.name.toStdString();
    }
    StructPass record;
    record.setUserName(QStringLiteral("Œuvre €"));
    // userName decodes all 30 bytes, trailing blanks included, so callers trim it.
    EXPECT_EQ(record.userName(), QStringLiteral("Œuvre €").leftJustified(30, ' '));
}

// A password an older program wrote in clear holds its characters in the code page of a
// French system, Windows-1252: the typed text is compared in that code page. Renewed, in
// either way, the record then verifies what the teacher types.
TEST(StructPassTest, ClearPasswordsAreComparedInWindows1252) {
    // Each stored byte of a clear record is read as its Windows-1252 character: 9C is œ, 80 is €
    // and 92 is the right quote, while E9 and E8 read as é and è in either code page. Trailing
    // blanks on either side are ignored.
    struct Case {
        QByteArray stored;
        QString typed;
        bool passes;
    } cases[] = {
        {"s\x9Cur", QStringLiteral("sœur"), true},
        {"\x80uro", QStringLiteral("€uro"), true},
        {"l\x92\xE9t\xE9", QStringLiteral("l\u2019été"), true},
        {"\xE9l\xE8ve", QStringLiteral("élève"), true}, // the same bytes in Latin-1
        {"Azerty  ", QStringLiteral("Azerty"), true},
        {"Azerty", QStringLiteral("Azerty     "), true},
        {"s?ur", QStringLiteral("s?ur"), true},
        // The byte read as Latin-1 is a control character no keyboard types.
        {"s\x9Cur", QStringLiteral("s\u009Cur"), false},
        {"l\x92\xE9t\xE9", QStringLiteral("l'été"), false},
        {"\xE9l\xE8ve", QStringLiteral("Élève"), false},
        // A character the code page cannot hold was never stored: it matches nothing, not
        // even the "?" a conversion would have made of it.
        {"s?ur", QStringLiteral("s☃ur"), false},
        {"?", QStringLiteral("Δ"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const StructPass record = StructPass::fromBytes(clearRecord(3, c.stored, 0));
        ASSERT_TRUE(record.isInClear());
        EXPECT_EQ(record.verifyPassword(c.typed), c.passes);
        // A failing case has no matching text to renew with.
        if (!c.passes)
            continue;
        StructPass renewed = record;
        // renewForm replaces the clear text with a digest of the typed text. hashClearPassword
        // instead hashes the stored bytes as decoded. Both records must then verify the same typed
        // text.
        ASSERT_TRUE(renewed.renewForm(c.typed));
        EXPECT_FALSE(renewed.isInClear());
        EXPECT_TRUE(renewed.verifyPassword(c.typed));
        StructPass hashed = record;
        ASSERT_TRUE(hashed.hashClearPassword());
        EXPECT_TRUE(hashed.verifyPassword(c.typed)) << "the stored characters, decoded";
    }
}

TEST(StructPassTest, ComparisonRule) {
    // 25 characters, more than the 20 a record holds. Only the first 20 count: any text that
    // starts with them passes, and their first 19 alone fail.
    const QString long25 = QStringLiteral("abcdefghijklmnopqrstUVWXY");
    struct Case {
        QString stored;
        QString typed;
        bool passes;
    } cases[] = {
        {"secret", "secret", true},
        {"secret", "secret     ", true},
        {"secret   ", "secret", true},
        {"secret", "Secret", false},
        {"secret", "secre", false},
        {"secret", " secret", false},
        {"secret", "", false},
        {long25, long25, true},
        {long25, long25.left(20), true},
        {long25, long25.left(20) + "zzz", true},
        {long25, long25.left(19), false},
        {"", "", true},
        {"", "    ", true},
        {"", "x", false},
        {"   ", "", true},
        {"élève", "élève", true},
        {"élève", "eleve", false},
    };
    std::map<QString, StructPass> records; // one digest per stored password keeps it quick
    for (const Case& c : cases) {
        // try_emplace creates a record only for a stored text not seen before, and fresh says
        // whether setPassword still has to run.
        auto [it, fresh] = records.try_emplace(c.stored);
        if (fresh) {
            ASSERT_TRUE(it->second.setPassword(c.stored));
        }
        const StructPass& record = it->second;
        EXPECT_TRUE(record.hasPassword());
        EXPECT_FALSE(record.isInClear());
        EXPECT_EQ(record.verifyPassword(c.typed), c.passes)
            << "stored '" << c.stored.toStdString() << "' typed '" << c.typed.toStdString() << "'";
    }
}

TEST(StructPassTest, Argon2idLayoutSaltPerRecordAndNoClearText) {
    StructPass a, b;
    ASSERT_TRUE(a.setPassword(QStringLiteral("MotSecret")));
    ASSERT_TRUE(b.setPassword(QStringLiteral("MotSecret")));
    // The first two bytes mark the form: 00 02 for Argon2id, where the earlier PBKDF2 form has 00
    // 01.
    EXPECT_EQ(a.MotPasse[0], '\0');
    EXPECT_EQ(a.MotPasse[1], '\x02');
    // The same password gives different bytes because the 8 salt bytes differ per record.
    EXPECT_NE(QByteArray(a.MotPasse.data(), 20), QByteArray(b.MotPasse.data(), 20))
        << "each record has its own salt";
    EXPECT_FALSE(a.toBytes().contains("MotSecret"));
    EXPECT_FALSE(a.toBytes().contains("Mot"));

    // The digest as the header describes it, computed here by libsodium itself.
    const auto* m = reinterpret_cast<const unsigned char*>(a.MotPasse.data());
    // The 16-byte libsodium salt is the record's bytes 2-9 followed by a fixed 8-byte text.
    unsigned char salt[crypto_pwhash_SALTBYTES];
    std::memcpy(salt, m + 2, 8);
    std::memcpy(salt + 8, "Ovane.pw", 8);
    // The password is blank-padded to 20 bytes before hashing, which is why trailing blanks never
    // change a check.
    const QByteArray password = QByteArray("MotSecret").leftJustified(20, ' ');
    unsigned char digest[16];
    // Argon2id with 2 passes and 64 MiB produces a 16-byte digest. The record keeps its first 10
    // bytes in field bytes 10-19, after the 2 marker bytes and the 8 salt bytes.
    ASSERT_EQ(crypto_pwhash(digest, sizeof digest, password.constData(), password.size(), salt, 2,
                            64u << 20, crypto_pwhash_ALG_ARGON2ID13),
              0);
    EXPECT_EQ(QByteArray(a.MotPasse.data() + 10, 10),
              QByteArray(reinterpret_cast<const char*>(digest), 10));
}

// The costs of the digest are fixed, and at least those recommended for Argon2id (19 MiB,
// 2 passes): the digest is the one those costs give, and no cheaper computation gives it.
// How long a check takes is measured by bench_password_bench.
TEST(StructPassTest, Argon2idCostsAreFixedAndMemoryHard) {
    // 64 × 1024 × 1024 = 67 108 864 bytes, the same number as the 64u << 20 used below.
    static_assert(StructPass::kArgon2Memory == 64u * 1024 * 1024);
    static_assert(StructPass::kArgon2Passes == 2);
    static_assert(StructPass::kArgon2Memory >= crypto_pwhash_MEMLIMIT_INTERACTIVE);
    static_assert(StructPass::kArgon2Passes >= crypto_pwhash_OPSLIMIT_INTERACTIVE);
    StructPass record;
    ASSERT_TRUE(record.setPassword(QStringLiteral("x")));
    unsigned char salt[crypto_pwhash_SALTBYTES];
    std::memcpy(salt, record.MotPasse.data() + 2, 8);
    std::memcpy(salt + 8, "Ovane.pw", 8);
    const QByteArray password = QByteArray("x").leftJustified(20, ' ');
    const QByteArray stored(record.MotPasse.data() + 10, 10);
    // Recomputes the digest over the record's own salt and padded password with the costs given,
    // so the digest can be compared against other costs.
    auto digest = [&](unsigned long long passes, size_t memory) {
        unsigned char out[16];
        EXPECT_EQ(crypto_pwhash(out, sizeof out, password.constData(), password.size(), salt,
                                passes, memory, crypto_pwhash_ALG_ARGON2ID13),
                  0);
        return QByteArray(reinterpret_cast<const char*>(out), 10);
    };
    EXPECT_EQ(digest(2, 64u << 20), stored);
    EXPECT_NE(digest(2, 32u << 20), stored) << "half the memory gives another digest";
    EXPECT_NE(digest(1, 64u << 20), stored) << "one pass gives another digest";
}

TEST(StructPassTest, AnEarlierPbkdf2RecordVerifiesAndIsRenewedWithTheTypedPassword) {
    // Flag -1 sits in bytes 52-53 and must survive the renewal below.
    StructPass record = StructPass::fromBytes(recordWith(3, kEarlierPbkdf2, -1));
    EXPECT_TRUE(record.hasPassword());
    EXPECT_FALSE(record.isInClear());
    // Trailing blanks pass, but case counts: "ancien" fails.
    EXPECT_TRUE(record.verifyPassword(QStringLiteral("Ancien  ")));
    EXPECT_FALSE(record.verifyPassword(QStringLiteral("ancien")));
    EXPECT_FALSE(record.hashClearPassword()) << "a digest has no clear text to hash";

    const QByteArray before = record.toBytes();
    // The typed text becomes an Argon2id digest. Id, name and flag are kept, and a second call
    // returns false once the record is already in that form.
    EXPECT_TRUE(record.renewForm(QStringLiteral("Ancien")));
    const QByteArray after = record.toBytes();
    EXPECT_EQ(after.mid(32, 2), QByteArray("\x00\x02", 2));
    EXPECT_EQ(after.left(32), before.left(32)) << "id and name kept";
    EXPECT_EQ(after.mid(52), before.mid(52)) << "remember flag kept";
    EXPECT_TRUE(record.verifyPassword(QStringLiteral("Ancien")));
    EXPECT_FALSE(record.verifyPassword(QStringLiteral("ancien")));
    EXPECT_FALSE(record.renewForm(QStringLiteral("Ancien"))) << "already in the current form";
}

TEST(StructPassTest, OldClearRecordVerifiesAndHashesOnRequest) {
    // Clear "Azerty" with flag 0: verifiable as it stands, then hashed in place.
    StructPass record = StructPass::fromBytes(clearRecord(3, "Azerty", 0));
    EXPECT_TRUE(record.hasPassword());
    EXPECT_TRUE(record.isInClear());
    EXPECT_TRUE(record.verifyPassword(QStringLiteral("Azerty")));
    EXPECT_TRUE(record.verifyPassword(QStringLiteral("Azerty  ")));
    EXPECT_FALSE(record.verifyPassword(QStringLiteral("azerty")));
    // The clear text becomes a digest in place; the final call returns false because nothing is
    // left in clear.
    EXPECT_TRUE(record.hashClearPassword());
    EXPECT_FALSE(record.isInClear());
    EXPECT_EQ(record.toBytes().mid(32, 2), QByteArray("\x00\x02", 2));
    EXPECT_FALSE(record.toBytes().contains("Azerty"));
    EXPECT_TRUE(record.verifyPassword(QStringLiteral("Azerty")));
    EXPECT_FALSE(record.verifyPassword(QStringLiteral("azerty")));
    EXPECT_FALSE(record.hashClearPassword());
}

TEST_F(PasswordFileTest, PathReplacesTheLastThreeCharacters) {
    // The last three characters are replaced whatever they are, case included; in the
    // two-character path both are replaced, leaving "scr".
    EXPECT_EQ(passwordFilePath("C:\\Ecole\\Ovane.mdb"), "C:\\Ecole\\Ovane.scr");
    EXPECT_EQ(passwordFilePath("/d/base.MDX"), "/d/base.scr");
    EXPECT_EQ(passwordFilePath("ab"), "scr");
    // Stores in the session the file path, the record length 54, and the length of CheminBase as a
    // decimal string.
    preparePasswordFile();
    EXPECT_EQ(session().FichierPass, scr());
    EXPECT_EQ(session().LongEnrPass, 54);
    EXPECT_EQ(session().LongCheminBase, QString::number(session().CheminBase.size()));
}

TEST_F(PasswordFileTest, OpeningCreatesAnEmptyFileMode0600) {
    PasswordFile f;
    // open creates the missing file.
    ASSERT_TRUE(f.open(scr()));
    EXPECT_EQ(f.recordCount(), 0);
    const auto perms = QFile::permissions(scr());
    // No group or other bit remains; the owner keeps read and write.
    EXPECT_EQ(perms & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                       QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(perms & QFileDevice::ReadOwner);
    EXPECT_TRUE(perms & QFileDevice::WriteOwner);
    StructPass record;
    record.IdProf = 9;
    // Reading record 1 of an empty file succeeds and overwrites the 9 set before with zeros.
    ASSERT_TRUE(f.read(1, record));
    EXPECT_EQ(record.IdProf, 0) << "a record past the end reads as zeros";
    EXPECT_FALSE(record.hasPassword());
}

// A file an earlier version or a copy left readable by others is narrowed to its owner at its
// next opening, for reading or for writing; a narrower mode is the owner's choice and stays.
TEST_F(PasswordFileTest, AWiderFileIsNarrowedToItsOwnerWhenOpened) {
    using P = QFileDevice;
    const P::Permissions owner = P::ReadOwner | P::WriteOwner;
    struct Case {
        const char* opening;
        std::function<bool(PasswordFile&)> open;
        P::Permissions before, after;
    } cases[] = {
        {"for writing", [this](PasswordFile& f) { return f.open(scr()); },
         owner | P::ReadGroup | P::ReadOther, owner},
        {"for reading", [this](PasswordFile& f) { return f.openForReading(scr()); },
         owner | P::ReadGroup | P::WriteGroup | P::ReadOther | P::WriteOther, owner},
        {"for reading, a narrower mode",
         [this](PasswordFile& f) { return f.openForReading(scr()); }, P::ReadOwner, P::ReadOwner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        // Each case starts from a fresh one-record file with that case's mode.
        ASSERT_TRUE(test::writeFileBytes(scr(), clearRecord(1, "a", 0)));
        ASSERT_TRUE(QFile::setPermissions(scr(), c.before));
        PasswordFile f;
        ASSERT_TRUE(c.open(f));
        // The User bits are masked out because Qt reports them for the current user, who created
        // the file and so would repeat the owner bits.
        EXPECT_EQ(QFile::permissions(scr()) & ~(P::ReadUser | P::WriteUser | P::ExeUser), c.after);
        f.close();
        // The owner mode is restored, so the next case can rewrite the file; the third case's
        // read-only mode would forbid that.
        QFile::setPermissions(scr(), owner);
    }
}

TEST_F(PasswordFileTest, CountsWholeRecordsAndWritesPastTheEndWithZeros) {
    // 54 + 6 = 60 bytes: one whole record plus a tail too short to count.
    ASSERT_TRUE(test::writeFileBytes(scr(), clearRecord(5, "abc", 0) + QByteArray(6, 'x')));
    PasswordFile f;
    ASSERT_TRUE(f.open(scr()));
    EXPECT_EQ(f.recordCount(), 1) << "a 60-byte file counts one record";

    StructPass record;
    record.IdProf = 7;
    ASSERT_TRUE(record.setPassword(QStringLiteral("pw")));
    // Record 3 goes at offset (3 - 1) × 54 = 108. Bytes 60 to 108 are filled with 48 zeros, and
    // the file ends at 108 + 54 = 162.
    ASSERT_TRUE(f.write(3, record));
    const QByteArray bytes = test::fileBytes(scr());
    ASSERT_EQ(bytes.size(), 162);
    EXPECT_EQ(bytes.mid(60, 48), QByteArray(48, '\0'));
    EXPECT_EQ(f.recordCount(), 3);
    StructPass back;
    ASSERT_TRUE(f.read(3, back));
    EXPECT_EQ(back.IdProf, 7);
    EXPECT_TRUE(back.verifyPassword(QStringLiteral("pw")));
}

TEST_F(PasswordFileTest, WritingAnOldClearRecordStoresItsDigest) {
    ASSERT_TRUE(test::writeFileBytes(scr(), clearRecord(3, "Azerty", -1)));
    StructPass record;
    // Rewrites record 1 with flag false, stored as 0, turning its clear password into a digest on
    // the way and filling record.
    ASSERT_TRUE(writeRememberFlag(1, false, record));
    const QByteArray bytes = test::fileBytes(scr());
    ASSERT_EQ(bytes.size(), 54);
    EXPECT_FALSE(bytes.contains("Azerty"));
    EXPECT_EQ(bytes.mid(52, 2), QByteArray(2, '\0'));
    StructPass back = StructPass::fromBytes(bytes);
    EXPECT_FALSE(back.isInClear());
    EXPECT_TRUE(back.verifyPassword(QStringLiteral("Azerty")));
    EXPECT_EQ(back.IdProf, 3);
    EXPECT_EQ(back.userName(), QStringLiteral("DUPONT").leftJustified(30, ' '));
}

TEST_F(PasswordFileTest, TwoOpeningsShareTheFile) {
    // OpenFichierPass keeps an open PasswordFile that openedPasswordFile returns. writePassword
    // goes through the same file, so the first opening sees the new record.
    ASSERT_TRUE(OpenFichierPass());
    PasswordFile* first = openedPasswordFile();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(writePassword(1, 4, QStringLiteral("DURAND"), QStringLiteral("neuf"), 0));
    EXPECT_EQ(first->recordCount(), 1);
    StructPass record;
    ASSERT_TRUE(first->read(1, record));
    EXPECT_EQ(record.IdProf, 4);
    EXPECT_TRUE(record.verifyPassword(QStringLiteral("neuf")));
    // Closing clears the shared opening; the bytes on disk still hold only the digest.
    closePasswordFile();
    EXPECT_EQ(openedPasswordFile(), nullptr);
    EXPECT_FALSE(test::fileBytes(scr()).contains("neuf"));
}

TEST_F(PasswordFileTest, SearchFindsTheTeachersRecordOrKeepsRecordOne) {
    // Three records: teacher 1 in record 1, and teacher 8 in both records 2 and 3.
    ASSERT_TRUE(test::writeFileBytes(scr(), clearRecord(1, "a", 0) + clearRecord(8, "b", -1) +
                                                clearRecord(8, "c", 0)));
    struct Case {
        int16_t prof;
        int16_t expected;
    } cases[] = {{8, 2}, {1, 1}, {42, 1}};
    for (const Case& c : cases) {
        session().IdProfConnecte = c.prof;
        StructPass record;
        ASSERT_TRUE(OpenFichierPass());
        // Counts the records into NbEnrPass and sets the record's IdProf to the connected teacher.
        initialiseFichierPass(record, QStringLiteral("DUPONT"));
        EXPECT_EQ(session().NbEnrPass, 3);
        EXPECT_EQ(record.IdProf, c.prof);
        CherchEnrPass(record);
        closePasswordFile();
        EXPECT_EQ(session().NumEnrPass, c.expected) << c.prof;
    }
}

TEST_F(PasswordFileTest, EmptyFileReadsNothingAndRememberWritesZerosWithTheFlag) {
    session().IdProfConnecte = 3;
    StructPass record;
    ASSERT_TRUE(OpenFichierPass());
    initialiseFichierPass(record, QStringLiteral("DUPONT"));
    CherchEnrPass(record);
    closePasswordFile();
    EXPECT_EQ(session().NbEnrPass, 0);
    // With no record at all, the search still answers record 1, which the next write creates.
    EXPECT_EQ(session().NumEnrPass, 1);

    // The record read from the empty file is all zeros, so the write gives 52 zeros followed by FF
    // FF for the flag true.
    ASSERT_TRUE(writeRememberFlag(1, true, record));
    const QByteArray bytes = test::fileBytes(scr());
    EXPECT_EQ(bytes, QByteArray(52, '\0') + QByteArray("\xFF\xFF", 2));
    EXPECT_FALSE(StructPass::fromBytes(bytes).hasPassword());
}

TEST_F(PasswordFileTest, DeletingAMissingFileIsNoError) {
    // Deleting a file that does not exist returns true.
    EXPECT_TRUE(deletePasswordFile());
    ASSERT_TRUE(test::writeFileBytes(scr(), clearRecord(1, "a", 0)));
    EXPECT_TRUE(deletePasswordFile());
    EXPECT_FALSE(QFile::exists(scr()));
}

TEST_F(PasswordFileTest, UnopenableFileIsReportedNotFatal) {
    // The directory does not exist, so the file cannot be created and opening fails.
    session().CheminBase = dir.filePath("absent/Ovane.mdb");
    EXPECT_FALSE(OpenFichierPass());
    EXPECT_EQ(openedPasswordFile(), nullptr);
    StructPass record;
    // Each call reports failure through its return value rather than by throwing.
    EXPECT_FALSE(readPasswordRecord(1, record));
    EXPECT_FALSE(writePassword(1, 1, "X", "y", 0));
    LireFichierScr(record, QStringLiteral("X")); // nothing to read, nothing thrown
}
