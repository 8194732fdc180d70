// The database that the set-up leaves, as SQLite's own tools see it.

#include "core_test_support.h"
#include "platform/db/database.h"
#include "shell/core/installer.h"
#include "support/fixture_db.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ovane;

namespace {

class SetUpDatabase : public ovane::test::CoreTest, public ::testing::WithParamInterface<bool> {
protected:
    QTemporaryDir root;
    QString folder() const { return root.path() + "/Ovane"; }
    QString base() const { return folder() + "/Ovane.mdb"; }
};

// Runs the sqlite3 shell on `path` with `sql`: its output, then its errors.
QString sqliteShell(const QString& shell, const QString& path, const QString& sql) {
    QProcess p;
    p.start(shell, {path, sql});
    if (!p.waitForFinished(20000))
        return QStringLiteral("sqlite3 did not finish");
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace

// After the set-up, on a new folder or on a folder whose database has the earlier form, the
// sqlite3 shell adds a pupil and finds it by name, and the program finds it too, by its name
// in capitals.
TEST_P(SetUpDatabase, TheSqliteShellAddsAndFindsAPupil) {
    const bool earlier = GetParam();
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is missing (package sqlite3, installed by "
                        "tools/install-deps.sh)";
    if (earlier) {
        ASSERT_TRUE(QDir().mkpath(folder()));
        test::FixtureDb::createEarlierFile(
            base(), "INSERT INTO ELEVES (Nom, \"Prénom\") VALUES ('MARTIN', 'Paul');");
    }
    const InstallReport report = installDataFolder(folder());
    ASSERT_TRUE(report.ok) << report.lines.join("\n").toStdString();
    EXPECT_EQ(report.lines.contains(QStringLiteral("Base de données %1 mise au format SQLite "
                                                   "standard.")
                                        .arg(QDir(folder()).absolutePath() + "/Ovane.mdb")),
              earlier)
        << report.lines.join("\n").toStdString();

    EXPECT_EQ(sqliteShell(shell, base(),
                          "INSERT INTO ELEVES (Nom, \"Prénom\", id_classe, id_gpe) VALUES "
                          "('Dupont', 'Élodie', 'CM1', 'a'); SELECT id_eleve, \"Prénom\" FROM "
                          "ELEVES WHERE Nom = 'Dupont';"),
              earlier ? "2|Élodie\n" : "1|Élodie\n");

    auto q = db::Database::open(base())->createQueryDef(
        "PARAMETERS n Text; SELECT Prénom FROM ELEVES WHERE Nom = [n];");
    q.setParameter("n", "DUPONT");
    auto rs = q.openRecordset();
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("Prénom").toString(), "Élodie");
}

INSTANTIATE_TEST_SUITE_P(Folders, SetUpDatabase, ::testing::Bool(), [](const auto& testCase) {
    return testCase.param ? "EarlierDatabase" : "NewFolder";
});
