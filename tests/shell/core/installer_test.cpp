/*
 * Checks installDataFolder. It builds a data folder holding the schema-built database and the
 * phrase and help files copied from compiled-in resources, and it writes the program path and the
 * regional values into the registry. A second run must keep every file, row and registry value
 * already there and say so in its report. A folder whose parent is a plain file must fail and
 * leave no program path registered. Each test works in a QTemporaryDir that is removed with the
 * fixture.
 */
#include "core_test_support.h"
#include "platform/db/database.h"
#include "shell/core/installer.h"
#include "shell/core/startup.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

using namespace ovane;
using namespace ovane::registry;
using ovane::test::kInternational;

namespace {

class Installer : public ovane::test::CoreTest {
protected:
    QTemporaryDir root;
    // The folder sits two levels below the temporary root, so the install must also create the
    // missing parent level.
    QString folder() const { return root.path() + "/donnees/Ovane"; }
};

} // namespace

TEST_F(Installer, MakesAWorkingDataFolder) {
    const InstallReport report = installDataFolder(folder());
    ASSERT_TRUE(report.ok) << report.lines.join("\n").toStdString();

    // The database, from the schema: no teacher yet, the ten subjects.
    auto base = db::Database::open(folder() + "/Ovane.mdb");
    EXPECT_EQ(base->openRecordset("professeurs")->recordCount(), 0);
    EXPECT_EQ(base->openRecordset("MATIERES")->recordCount(), 10);
    // The database handle is released before the session opens the same file further down.
    base.reset();

    // The phrase file and the help file, as compiled in.
    EXPECT_EQ(test::fileBytes(folder() + "/Appréciations.txt"),
              test::fileBytes(":/data/Appréciations.txt"));
    ASSERT_TRUE(QFile::exists(":/data/Ovane.html"));
    EXPECT_EQ(test::fileBytes(folder() + "/Ovane.html"), test::fileBytes(":/data/Ovane.html"));
    // The schema builds the database but is not left behind as a file.
    EXPECT_FALSE(QFile::exists(folder() + "/schema.sql"));
    EXPECT_TRUE(QFileInfo(folder() + "/Appréciations.txt").isWritable());

    // The registered path: the folder, "/", "Ovane.exe".
    EXPECT_EQ(text(HKEY_LOCAL_MACHINE, kAppPathsKey, QString()),
              QDir(folder()).absolutePath() + "/Ovane.exe");
    // The regional values, from the locale.
    for (const char* name : {"sShortDate", "sDate", "sDecimal"})
        EXPECT_FALSE(text(HKEY_CURRENT_USER, kInternational, name).isEmpty()) << name;

    // The program starts on it and asks for its first use.
    int firstUses = 0;
    // The callback counts first-use requests, and a fresh folder must give exactly one.
    EXPECT_EQ(startSession([&] { ++firstUses; }), StartupStatus::Ok);
    EXPECT_EQ(firstUses, 1);
    EXPECT_EQ(session().CheminBase, QDir(folder()).absolutePath() + "/Ovane.mdb");
}

TEST_F(Installer, RunningAgainOverwritesNothing) {
    ASSERT_TRUE(installDataFolder(folder()).ok);
    {
        auto base = db::Database::open(folder() + "/Ovane.mdb");
        base->execute("INSERT INTO PROFESSEURS (Nom, [Prénom]) VALUES ('DUPONT', 'Jean')");
    }
    // The phrase file, a teacher row and two registry values are all changed, so a rerun that
    // rewrote any of them would be caught.
    ASSERT_TRUE(test::writeFileBytes(folder() + "/Appréciations.txt", "Ma phrase.\r\n"));
    ASSERT_TRUE(setText(HKEY_CURRENT_USER, kInternational, "sDecimal", ","));
    ASSERT_TRUE(setText(HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), "/ailleurs/Ovane.exe"));

    const InstallReport again = installDataFolder(folder());
    EXPECT_TRUE(again.ok) << again.lines.join("\n").toStdString();
    EXPECT_EQ(test::fileBytes(folder() + "/Appréciations.txt"), "Ma phrase.\r\n");
    EXPECT_EQ(
        db::Database::open(folder() + "/Ovane.mdb")->openRecordset("professeurs")->recordCount(),
        1);
    EXPECT_EQ(text(HKEY_CURRENT_USER, kInternational, "sDecimal"), ",");
    EXPECT_EQ(text(HKEY_LOCAL_MACHINE, kAppPathsKey, QString()), "/ailleurs/Ovane.exe");
    // Only the stem is matched, so the check does not hang on the rest of the report's wording.
    EXPECT_TRUE(again.lines.join("\n").contains("conserv"));
}

TEST_F(Installer, FolderThatCannotBeMadeIsReported) {
    // A plain file named fichier stands where a folder is needed, so making fichier/Ovane cannot
    // succeed.
    QFile blocker(root.path() + "/fichier");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const InstallReport report = installDataFolder(root.path() + "/fichier/Ovane");
    EXPECT_FALSE(report.ok);
    // A failed install must leave no program path registered.
    EXPECT_FALSE(keyExists(HKEY_LOCAL_MACHINE, kAppPathsKey));
}

TEST(PhraseFile, TwentyOrSoFrenchLinesEndedByCrLf) {
    const QByteArray bytes = test::fileBytes(":/data/Appréciations.txt");
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    EXPECT_FALSE(decoder.hasError());
    ASSERT_TRUE(text.endsWith("\r\n"));
    // The final CRLF is cut before splitting so the last line does not come out empty. The loop
    // then refuses blank lines and any lone CR or LF left inside a line.
    const QStringList lines = text.chopped(2).split("\r\n");
    EXPECT_GE(lines.size(), 18);
    EXPECT_LE(lines.size(), 30);
    for (const QString& line : lines) {
        EXPECT_FALSE(line.trimmed().isEmpty());
        EXPECT_FALSE(line.contains('\n') || line.contains('\r'));
    }
}
