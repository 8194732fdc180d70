// Engine failures as the user reads them: in French, naming the file and what to do; a locked
// file (with the wait announced), a read-only file, an empty file.
#include "platform/db/database.h"
#include "platform/db/engine_messages.h"
#include "support/fixture_db.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace ovane;
using db::Database;
using db::DbError;

namespace {

// A path that need not exist: the message tests only build text from it.
const QString kPath = QStringLiteral("/home/prof/Ovane/Ovane.mdb");

// For each engine code, the message must begin with its French sentence naming the path and
// contain the advice. It must not count as a row refusal, and it may carry the engine text only in
// the general case.
TEST(EngineMessages, EachCodeGetsItsFrenchMessage) {
    const QString unreadableMessage = "Le fichier de données « %1 » n'a pas pu être lu ou écrit";
    const QString lockedMessage =
        "Le fichier de données « %1 » est verrouillé par un autre programme";
    const QString readOnlyMessage = "Le fichier de données « %1 » est en lecture seule";
    const QString damagedMessage = "Le fichier de données « %1 » est endommagé";
    // The general sentence carries the code number. SQLITE_ERROR is 1, so it reads "(erreur 1 ".
    const QString otherMessage =
        "Le fichier de données « %1 » n'a pas pu être lu ou modifié (erreur ";
    struct Case {
        int code;
        QString begins;
        QString advice; // what to do
    } cases[] = {
        {SQLITE_FULL, "Le disque est plein", "Libérez de la place sur le disque"},
        {SQLITE_IOERR, unreadableMessage, "Vérifiez le disque"},
        {SQLITE_IOERR_WRITE, unreadableMessage, "Vérifiez le disque"},
        {SQLITE_IOERR_SHORT_READ, unreadableMessage, "Vérifiez le disque"},
        {SQLITE_BUSY, lockedMessage, "Fermez ce programme"},
        {SQLITE_BUSY_SNAPSHOT, lockedMessage, "Fermez ce programme"},
        {SQLITE_LOCKED, lockedMessage, "Fermez ce programme"},
        {SQLITE_READONLY, readOnlyMessage, "Donnez-vous le droit de le modifier"},
        {SQLITE_READONLY_DIRECTORY, readOnlyMessage, "Donnez-vous le droit de le modifier"},
        {SQLITE_PERM, readOnlyMessage, "Donnez-vous le droit de le modifier"},
        {SQLITE_CORRUPT, damagedMessage, "Remplacez-le par votre dernière copie de sauvegarde"},
        {SQLITE_NOTADB, damagedMessage, "Remplacez-le par votre dernière copie de sauvegarde"},
        {SQLITE_CANTOPEN, "Le fichier de données « %1 » ne peut pas être ouvert",
         "Vérifiez qu'il existe"},
        {SQLITE_ERROR, otherMessage + "1 ", "Recommencez"},
    };
    // Any text will do; it is only searched for in the result.
    const QString engine = QStringLiteral("some engine text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString message = db::engineFailureMessage(c.code, kPath, engine);
        EXPECT_TRUE(message.startsWith(c.begins.arg(kPath))) << message.toStdString();
        EXPECT_TRUE(message.contains(c.advice)) << message.toStdString();
        EXPECT_FALSE(db::isRowRefusal(c.code)); // the file's failures, not the row's
        // The engine's own text only as the detail of the general message.
        EXPECT_EQ(message.contains(engine), c.advice == "Recommencez") << message.toStdString();
    }
}

TEST(EngineFailures, ALockHeldByAnotherProgramIsWaitedForThenReported) {
    test::FixtureDb f;
    f.addTeacher("DUPONT", "Jean");
    std::vector<bool> waits;
    // Records each call to the notifier: true when a wait begins, false when it ends.
    Database::setBusyWaitNotifier([&](bool waiting) { waits.push_back(waiting); });
    Database::setBusyTimeout(200);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(f.path().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Reading goes on; a change waits, then is refused with the lock message.
    EXPECT_EQ(f.db()->openRecordset("PROFESSEURS")->recordCount(), 1);
    // Reading must not have set off a wait.
    EXPECT_TRUE(waits.empty());
    QElapsedTimer clock;
    clock.start();
    try {
        f.db()->execute("UPDATE PROFESSEURS SET Nom = 'MARTIN'");
        ADD_FAILURE() << "the change was not refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
        EXPECT_TRUE(e.message().startsWith(
            QString("Le fichier de données « %1 » est verrouillé par un autre programme")
                .arg(f.db()->path())))
            << e.message().toStdString();
    }
    // The refusal comes only after the full 200 ms timeout has run out.
    EXPECT_GE(clock.elapsed(), 200);
    // Exactly one wait is announced, then ended.
    EXPECT_EQ(waits, std::vector<bool>({true, false}));
    // Autocommit on means the failed change left no transaction open.
    EXPECT_NE(sqlite3_get_autocommit(f.db()->handle()), 0);

    // Once the other program lets go, the change goes through without waiting.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    waits.clear();
    f.db()->execute("UPDATE PROFESSEURS SET Nom = 'MARTIN'");
    EXPECT_EQ(f.db()->openRecordset("PROFESSEURS")->field("Nom").toString(), "MARTIN");
    EXPECT_TRUE(waits.empty());
    // The notifier and timeout are set through Database itself, not the fixture, so they are put
    // back for the tests that follow.
    Database::setBusyWaitNotifier({});
    Database::setBusyTimeout(3000);
}

// Makes a file read-only for this process for the life of the object: its write permissions
// removed and, since they do not stop the superuser, its immutable flag set when allowed.
class ReadOnlyFile {
public:
    // Removes every write bit. If the process can still write, as the superuser can, it tries the
    // immutable flag, which may fail without privilege and then leaves the file writable.
    explicit ReadOnlyFile(const QString& path) : path_(QFile::encodeName(path)) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (::access(path_.constData(), W_OK) == 0)
            setImmutable(true);
    }
    ~ReadOnlyFile() {
        if (immutable_)
            setImmutable(false);
    }
    // Checks real writability with access(), so a caller can skip when neither step took hold.
    bool readOnly() const { return ::access(path_.constData(), W_OK) != 0; }

private:
    // Reads the inode flags, sets or clears FS_IMMUTABLE_FL, and records the new state only when
    // the write succeeds, so the destructor clears only a flag this object set.
    void setImmutable(bool on) {
        const int fd = ::open(path_.constData(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                immutable_ = on;
        }
        if (fd >= 0)
            ::close(fd);
    }
    QByteArray path_;
    bool immutable_ = false;
};

// Skips where the file stays writable; otherwise open must fail with exactly SQLITE_READONLY and
// the read-only sentence.
TEST(EngineFailures, AReadOnlyFileIsRefusedWithItsMessage) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    Database::create(path, test::FixtureDb::schemaSql()).reset();
    ReadOnlyFile readOnly(path);
    if (!readOnly.readOnly())
        GTEST_SKIP() << "no way to make a file read-only for this user here";
    try {
        Database::open(path);
        ADD_FAILURE() << "a read-only file was opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), SQLITE_READONLY);
        EXPECT_TRUE(e.message().startsWith(
            QString("Le fichier de données « %1 » est en lecture seule").arg(path)))
            << e.message().toStdString();
    }
}

// A zero-byte file is one the engine treats as a new, empty database. Open must refuse it with
// emptyFileMessage and leave it at zero bytes, with no other file beside it.
TEST(EngineFailures, AnEmptyFileIsRefusedAndLeftEmpty) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The second attempt checks that the first left nothing behind that changes the outcome.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Database::open(path);
            ADD_FAILURE() << "an empty file was opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(), db::emptyFileMessage(path));
            EXPECT_TRUE(e.message().startsWith(
                QString("Le fichier de données « %1 » est vide (0 octet)").arg(path)));
        }
    }
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Ovane.mdb"}); // no log made
}

} // namespace
