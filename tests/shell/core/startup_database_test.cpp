// Start-up over a database file it cannot use: an empty file, a file of another program, a
// file without one of the six tables, a damaged file. Each is reported, naming the file, and
// left as it is.
#include "core_test_support.h"
#include "shell/core/startup.h"
#include "support/file_helpers.h"
#include "support/fixture_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace ovane;
using namespace ovane::registry;

namespace {

class StartupDatabase : public ovane::test::CoreTest {
protected:
    StartupDatabase() { seedInternational("dd/MM/yyyy", "/", ","); }

    StartupStatus start(const QString& folder) {
        // The default value of the App Paths key names Ovane.exe inside `folder`; start-up swaps
        // those last nine characters for Ovane.mdb, so the database it looks for is
        // folder/Ovane.mdb.
        EXPECT_TRUE(setText(HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), folder + "/Ovane.exe"));
        // Cleared here so that each check below sees only the messages of this one start.
        responder.clear();
        return startSession([this] { ++firstUses; });
    }

    // Bumped by the first-use callback given to startSession. Loops over cases do not reset it, so
    // a final zero means that no case reached the first use.
    int firstUses = 0;
};

TEST_F(StartupDatabase, AnEmptyFileIsReportedAndNeverWritten) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Ovane.mdb";
    // A zero-byte Ovane.mdb: SQLite would open it as an empty database, so start-up has to tell it
    // apart and report it itself.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(start(dir.path()), StartupStatus::DatabaseError);
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].startsWith(
        QString("Le fichier de données « %1 » est vide (0 octet)").arg(path)))
        << responder.texts()[0].toStdString();
    EXPECT_EQ(firstUses, 0);
    // Still zero bytes, and no -wal, -shm or journal file was left beside it.
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Ovane.mdb"});
}

TEST_F(StartupDatabase, AFileWithoutOneOfTheTablesNamesIt) {
    // BILAN TRIMESTRIEL has a space in its name, which is why the DROP below puts the name in
    // double quotes.
    for (const char* table : {"PROFESSEURS", "EXAMENS", "BILAN TRIMESTRIEL"}) {
        SCOPED_TRACE(table);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Ovane.mdb";
        // The file is built from the program's own schema, and the handle from create is reset
        // before SQLite alone opens the file. The result lacks only the one dropped table.
        db::Database::create(path, test::FixtureDb::schemaSql()).reset();
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        const QString drop = QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromLatin1(table));
        EXPECT_EQ(sqlite3_exec(h, drop.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);

        // The message is compared whole, with the path and the missing table's name filled in.
        EXPECT_EQ(start(dir.path()), StartupStatus::DatabaseError);
        ASSERT_EQ(responder.texts().size(), 1);
        EXPECT_EQ(responder.texts()[0],
                  QString("Le fichier de données « %1 » ne contient pas la table « %2 » : ce "
                          "n'est pas une base Ovane complète. Remplacez-le par votre dernière "
                          "copie de sauvegarde.")
                      .arg(path, QString::fromLatin1(table)));
        EXPECT_EQ(firstUses, 0);
    }
}

// Runs `sql` on the file through SQLite alone, as another program would.
void runSql(const QString& path, const char* sql) {
    sqlite3* h = nullptr;
    // An ASSERT_* inside a void helper returns from the helper only. The calling test goes on, and
    // its own later checks are the ones that fail.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// The first page of the table's rows in the file.
int rootPage(const QString& path, const char* table) {
    sqlite3* h = nullptr;
    // Open and prepare errors are not checked. A table absent from sqlite_schema gives 0.
    sqlite3_open(path.toUtf8().constData(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr);
    // SQLITE_STATIC is enough here: the caller's string outlives the statement, which is finalized
    // below.
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    const int page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return page;
}

void makeOvaneFile(const QString& path) {
    db::Database::create(path, test::FixtureDb::schemaSql()).reset();
}

// Leaves the file at `path` (made new when missing) as a program killed right after running
// `sql` in WAL mode leaves it: those writes only in its -wal, beside its -shm.
void killedAfter(const QString& path, const char* sql) {
    // The writes happen in a scratch work.db, and only copies of its files land at `path`. When
    // `path` is missing, work.db starts as a new, empty database.
    QTemporaryDir scratch;
    const QString work = scratch.filePath("work.db");
    if (QFileInfo::exists(path)) {
        ASSERT_TRUE(QFile::copy(path, work));
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(work.toUtf8().constData(), &h), SQLITE_OK);
    // WAL mode with automatic checkpoints off keeps each write of `sql` in work.db-wal, rather
    // than moving it into work.db.
    EXPECT_EQ(sqlite3_exec(h, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    // The files as they stand while the program still holds them.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // QFile::copy will not overwrite an existing file, hence the remove first. Any older -wal
        // or -shm at `path` is replaced as well.
        QFile::remove(path + suffix);
        EXPECT_TRUE(QFile::copy(work + suffix, path + suffix)) << suffix;
    }
    // The connection is closed only after the copies. Closing the last connection checkpoints the
    // WAL into work.db and deletes work.db-wal, which would leave nothing pending to copy.
    sqlite3_close(h);
    // An empty -wal would mean the writes had reached the main file after all.
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
}

// The tables that the file itself holds, its side files left out (and left alone).
QStringList tablesInTheFileItself(const QString& path) {
    sqlite3* h = nullptr;
    // immutable=1 makes SQLite read the main file as it is. It ignores any -wal and creates no
    // -shm, so pending writes stay unseen and the side files stay untouched.
    const QByteArray uri = "file:" + QFile::encodeName(path) + "?immutable=1";
    QStringList tables;
    if (sqlite3_open_v2(uri.constData(), &h, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // Every entry of sqlite_schema is listed, not tables alone. The one caller only tests
        // whether the list is empty.
        sqlite3_prepare_v2(h, "SELECT name FROM sqlite_schema", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return tables;
}

// Every file of a folder, by name, with its bytes and mode.
struct FolderFile {
    QByteArray bytes;
    std::string mode;
    // The defaulted equality compares both bytes and mode, so two folder maps are equal only when
    // every file kept both.
    bool operator==(const FolderFile&) const = default;
};
// std::map keeps the names sorted, so Ovane.mdb comes before Ovane.mdb-shm and Ovane.mdb-wal.
std::map<QString, FolderFile> filesOf(const QString& folder) {
    std::map<QString, FolderFile> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QString path = folder + "/" + name;
        files[name] = {test::fileBytes(path), test::modeOf(path)};
    }
    return files;
}

// A file that is refused keeps every byte and its mode, and so do its side files; it gets no
// new one; the user reads what is wrong with it.
TEST_F(StartupDatabase, ARefusedFileIsLeftExactlyAsItWas) {
    // There are three possible reports, each with the file's path as %1: none of Ovane's tables,
    // one table missing, or a file that cannot be read as a database.
    const QString notOvane = "Le fichier de données « %1 » n'est pas une base Ovane : il ne "
                             "contient aucune des tables d'Ovane. Ovane l'a laissé tel quel. "
                             "Remplacez-le par votre dernière copie de sauvegarde, ou "
                             "supprimez-le puis lancez ovane-setup pour créer une base neuve.";
    const QString lacksExams = "Le fichier de données « %1 » ne contient pas la table « EXAMENS » "
                               ": ce n'est pas une base Ovane complète. Remplacez-le par votre "
                               "dernière copie de sauvegarde.";
    const QString damaged = "Le fichier de données « %1 » est endommagé ou n'est pas une base de "
                            "données Ovane. Remplacez-le par votre dernière copie de sauvegarde.";
    struct Case {
        const char* file;
        std::function<void(const QString& path)> make;
        QString message;
    } cases[] = {
        {"a database of another program",
         [](const QString& path) {
             runSql(path,
                    "CREATE TABLE recettes (nom TEXT); INSERT INTO recettes VALUES ('tarte')");
         },
         notOvane},
        {"a database of another program, in WAL mode",
         [](const QString& path) {
             // journal_mode = WAL is stored in the file itself, so the file is still in WAL mode
             // after runSql closes it.
             runSql(path, "PRAGMA journal_mode = WAL; CREATE TABLE recettes (nom TEXT); "
                          "INSERT INTO recettes VALUES ('tarte')");
         },
         notOvane},
        {"a database of another program killed with its last writes in its -wal",
         [](const QString& path) {
             // The table reaches the main file. The row is left only in the -wal, beside its -shm.
             runSql(path, "CREATE TABLE recettes (nom TEXT)");
             killedAfter(path, "INSERT INTO recettes VALUES ('tarte')");
         },
         notOvane},
        {"an Ovane file without one table",
         [](const QString& path) {
             makeOvaneFile(path);
             runSql(path, "DROP TABLE EXAMENS");
         },
         lacksExams},
        {"bytes that are no database",
         [](const QString& path) {
             QByteArray bytes;
             for (int i = 0; i < 8192; ++i)
                 bytes.append(static_cast<char>((i * 7919) % 251));
             ASSERT_TRUE(test::writeFileBytes(path, bytes));
         },
         damaged},
        {"an Ovane file cut short",
         [](const QString& path) {
             makeOvaneFile(path);
             // The file keeps only the first half of its bytes; for example, a size of 40960
             // becomes 20480.
             ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2));
         },
         damaged},
        {"an Ovane file with the first page of its report cards overwritten",
         [](const QString& path) {
             makeOvaneFile(path);
             const int page = rootPage(path, "BILAN TRIMESTRIEL");
             // Page 1 holds the file header and sqlite_schema. A root page after it keeps the
             // damage within the table itself.
             ASSERT_GT(page, 1);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // SQLite numbers pages from 1, so with 4096-byte pages, page N starts at byte
             // (N-1)*4096. For example, page 5 starts at 16384.
             ASSERT_TRUE(f.seek(qint64(page - 1) * 4096));
             f.write(QByteArray(4096, 'x'));
         },
         damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Ovane.mdb";
        c.make(path);
        // Every file, side files included, is set to 0644, so the mode each one must keep is known
        // in advance.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath(name)).constData(), 0644), 0);
        const std::map<QString, FolderFile> before = filesOf(dir.path());

        EXPECT_EQ(start(dir.path()), StartupStatus::DatabaseError);
        EXPECT_EQ(responder.texts(), QStringList{c.message.arg(path)});
        EXPECT_EQ(firstUses, 0);
        const std::map<QString, FolderFile> after = filesOf(dir.path());
        QStringList names;
        for (const auto& [name, file] : after)
            names << name;
        // The same count of files shows that start-up left no new file, such as a -wal, -shm or
        // journal.
        EXPECT_EQ(names.size(), int(before.size())) << names.join(", ").toStdString();
        EXPECT_TRUE(after == before) << names.join(", ").toStdString();
        // In sorted order, the first name is Ovane.mdb itself.
        EXPECT_EQ(after.begin()->second.mode, "644");
    }
}

// The file is checked as a normal opening finds it, its pending writes included, and opened
// normally once accepted, so that those writes are not lost.
TEST_F(StartupDatabase, AnOvaneFileWithWritesPendingInItsWalIsAcceptedAndKeepsThem) {
    struct Case {
        const char* file;
        std::function<void(const QString& path)> make;
        int firstUses;
    } cases[] = {
        {"a teacher added just before the end",
         [](const QString& path) {
             makeOvaneFile(path);
             // The schema is in the main file and only the new teacher is in the -wal. A start
             // that reads the -wal therefore sees one teacher and skips the first use.
             killedAfter(path, "INSERT INTO PROFESSEURS (Nom, \"Prénom\") VALUES ('DUPONT', "
                               "'Marie')");
         },
         0},
        {"its tables not yet in the file itself",
         [](const QString& path) {
             // Each CREATE of the schema runs in WAL mode on a new file, so the main file holds no
             // table at all. Only a reader that takes the -wal into account finds Ovane's tables.
             killedAfter(path, test::FixtureDb::schemaSql().toUtf8().constData());
             ASSERT_TRUE(tablesInTheFileItself(path).isEmpty()) << "in its -wal only";
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Ovane.mdb";
        c.make(path);

        // The file is accepted with no message, because the check sees the tables and rows waiting
        // in the -wal.
        EXPECT_EQ(start(dir.path()), StartupStatus::Ok)
            << responder.texts().join("\n").toStdString();
        EXPECT_TRUE(responder.texts().isEmpty());
        EXPECT_EQ(firstUses, c.firstUses);
        // Reset for each case, because the expected count differs: 0 when a teacher exists, 1 when
        // professeurs is empty.
        firstUses = 0;
        const auto base = db::Database::open(path);
        // Traced per case: 1 - 0 = 1 teacher kept from the -wal, or 1 - 1 = 0 rows in the empty
        // table.
        EXPECT_EQ(base->openRecordset("professeurs")->recordCount(), 1 - c.firstUses);
        // MATIERES must hold its ten rows in both cases. This shows that opening normally
        // afterwards kept what the -wal held.
        EXPECT_EQ(base->openRecordset("MATIERES")->recordCount(), 10);
    }
}

} // namespace
