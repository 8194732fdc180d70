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

#include <sqlite3.h>
#include <sys/stat.h>

using namespace ovane;
using namespace ovane::registry;

namespace {

class StartupDatabase : public ovane::test::CoreTest {
protected:
    StartupDatabase() { seedInternational("dd/MM/yyyy", "/", ","); }

    StartupStatus start(const QString& folder) {
        EXPECT_TRUE(setText(HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), folder + "/Ovane.exe"));
        responder.clear();
        return startSession([this] { ++firstUses; });
    }

    int firstUses = 0;
};

TEST_F(StartupDatabase, AnEmptyFileIsReportedAndNeverWritten) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Ovane.mdb";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_EQ(start(dir.path()), StartupStatus::DatabaseError);
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_TRUE(responder.texts()[0].startsWith(
        QString("Le fichier de données « %1 » est vide (0 octet)").arg(path)))
        << responder.texts()[0].toStdString();
    EXPECT_EQ(firstUses, 0);
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Ovane.mdb"});
}

TEST_F(StartupDatabase, AFileWithoutOneOfTheTablesNamesIt) {
    for (const char* table : {"PROFESSEURS", "EXAMENS", "BILAN TRIMESTRIEL"}) {
        SCOPED_TRACE(table);
        QTemporaryDir dir;
        const QString path = dir.path() + "/Ovane.mdb";
        db::Database::create(path, test::FixtureDb::schemaSql()).reset();
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        const QString drop = QStringLiteral("DROP TABLE \"%1\"").arg(QString::fromLatin1(table));
        EXPECT_EQ(sqlite3_exec(h, drop.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);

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
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// The first page of the table's rows in the file.
int rootPage(const QString& path, const char* table) {
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
    const int page = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : 0;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return page;
}

void makeOvaneFile(const QString& path) {
    db::Database::create(path, test::FixtureDb::schemaSql()).reset();
}

// A file that is refused keeps every byte and its mode, gets no side file, and the user reads
// what is wrong with it.
TEST_F(StartupDatabase, ARefusedFileIsLeftExactlyAsItWas) {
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
             runSql(path, "PRAGMA journal_mode = WAL; CREATE TABLE recettes (nom TEXT); "
                          "INSERT INTO recettes VALUES ('tarte')");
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
             ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2));
         },
         damaged},
        {"an Ovane file with the first page of its report cards overwritten",
         [](const QString& path) {
             makeOvaneFile(path);
             const int page = rootPage(path, "BILAN TRIMESTRIEL");
             ASSERT_GT(page, 1);
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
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
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Ovane.mdb"});
        const QByteArray before = test::fileBytes(path);

        EXPECT_EQ(start(dir.path()), StartupStatus::DatabaseError);
        EXPECT_EQ(responder.texts(), QStringList{c.message.arg(path)});
        EXPECT_EQ(firstUses, 0);
        EXPECT_TRUE(test::fileBytes(path) == before);
        EXPECT_EQ(test::modeOf(path), "644");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Ovane.mdb"});
    }
}

} // namespace
