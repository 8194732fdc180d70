// Start-up over a database file it cannot use: an empty file, a file without one of the six
// tables. Each is reported, naming the file, and left as it is.
#include "core_test_support.h"
#include "shell/core/startup.h"
#include "support/fixture_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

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

} // namespace
