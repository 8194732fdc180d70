/*
 * Drives startSession through its outcomes: the database path it derives, the formats it forces,
 * the NotInstalled and DatabaseError reports, and the first-use callback. The fixture seeds the
 * international settings, registers a program path in the test registry and counts first uses.
 * Each test then reads session() and the texts the responder gathered. The database path is the
 * App Paths default value with its last nine characters swapped for Ovane.mdb. A damaged registry
 * or settings file is set aside under a .damaged name; the registry case stops the start, while
 * the settings case lets it go on with defaults.
 */
#include "core_test_support.h"
#include "platform/settings/settings_store.h"
#include "shell/core/startup.h"
#include "support/file_helpers.h"
#include "support/fixture_db.h"

#include <QFile>
#include <QTemporaryDir>

using namespace ovane;
using namespace ovane::registry;

namespace {

// Compared whole against the responder's texts, so it must match the program's message exactly.
const QString kNotInstalled =
    QStringLiteral("Ovane n'est pas installé pour cet utilisateur : lancez ovane-setup.");

class Startup : public ovane::test::CoreTest {
protected:
    Startup() { seedInternational("dd/MM/yyyy", "/", ","); }

    // OnlyTheCountOfNineMatters passes false for withNul to show that the derived path does not
    // depend on it.
    static void registerPath(const QString& path, bool withNul = true) {
        ASSERT_TRUE(setText(HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), path, withNul));
    }

    int firstUses = 0;
    // Handed to startSession. These tests expect it to run only when the professeurs table is
    // empty.
    std::function<void()> firstUse = [this] { ++firstUses; };
};

} // namespace

TEST_F(Startup, RegisteredPathLosesItsLastNineCharacters) {
    registerPath("C:\\Ecole\\Ovane.exe");
    EXPECT_EQ(startSession(firstUse), StartupStatus::DatabaseError);
    // C:\Ecole\Ovane.exe minus its last nine characters, Ovane.exe, leaves C:\Ecole\, to which
    // Ovane.mdb is added.
    EXPECT_EQ(session().CheminBase, "C:\\Ecole\\Ovane.mdb");
    EXPECT_TRUE(session().FlagMonoposte);
    // The formats were forced first.
    EXPECT_EQ(text(HKEY_CURRENT_USER, ovane::test::kInternational, "sDecimal"), ".");
    // The seeded "," is saved in SavDecimal before "." replaces it, and this happened even though
    // the database then failed.
    EXPECT_EQ(session().SavDecimal, ",");
    // The message names the file.
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.texts().first().contains("C:\\Ecole\\Ovane.mdb"));
    EXPECT_EQ(firstUses, 0);
}

TEST_F(Startup, OnlyTheCountOfNineMatters) {
    // Upper case and the missing NUL change nothing: OVANE.EXE is nine characters, so /srv/ecole/
    // is kept.
    registerPath("/srv/ecole/OVANE.EXE", false);
    startSession(firstUse);
    EXPECT_EQ(session().CheminBase, "/srv/ecole/Ovane.mdb");
    registerPath("/srv/ecole/prog.exe");
    startSession(firstUse);
    // prog.exe has only eight characters, so the ninth from the end is the slash, and /srv/ecole
    // is joined straight to Ovane.mdb.
    EXPECT_EQ(session().CheminBase, "/srv/ecoleOvane.mdb"); // a shorter name: cut too far
}

TEST_F(Startup, NoRegisteredPathMeansNotInstalled) {
    EXPECT_EQ(startSession(firstUse), StartupStatus::NotInstalled);
    EXPECT_EQ(responder.texts(), QStringList({kNotInstalled}));
    EXPECT_TRUE(session().CheminBase.isEmpty());

    responder.clear();
    // Fewer than nine characters give no path, and the same message as when no value is
    // registered.
    registerPath("Ovane.ex"); // eight characters
    EXPECT_EQ(startSession(firstUse), StartupStatus::NotInstalled);
    EXPECT_EQ(responder.texts(), QStringList({kNotInstalled}));
    EXPECT_EQ(firstUses, 0);
}

TEST_F(Startup, MissingOrUnreadableDatabase) {
    QTemporaryDir dir;
    registerPath(dir.path() + "/Ovane.exe");
    EXPECT_EQ(startSession(firstUse), StartupStatus::DatabaseError);
    ASSERT_EQ(responder.messages().size(), 1u);
    const QString path = dir.path() + "/Ovane.mdb";
    EXPECT_TRUE(responder.texts().first().contains(path));
    // A missing database is reported, not created empty.
    EXPECT_FALSE(QFile::exists(path)); // never created by the program

    // A file that is not a database.
    ASSERT_TRUE(ovane::test::writeFileBytes(path, QByteArray(4096, 'x')));
    responder.clear();
    EXPECT_EQ(startSession(firstUse), StartupStatus::DatabaseError);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.texts().first().contains(path));
    EXPECT_EQ(firstUses, 0);
}

TEST_F(Startup, EmptyTeachersTableCallsTheFirstUse) {
    ovane::test::FixtureDb fixture;
    registerPath(fixture.folder() + "/Ovane.exe");
    EXPECT_EQ(startSession(firstUse), StartupStatus::Ok);
    // The fixture's professeurs table starts empty, so the first use runs exactly once.
    EXPECT_EQ(firstUses, 1);
    EXPECT_EQ(session().CheminBase, fixture.folder() + "/Ovane.mdb");
    EXPECT_EQ(session().DateJour, QDate::currentDate());
    EXPECT_EQ(session().GroupeCourant, "a");
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(Startup, TeacherPresentGoesStraightOn) {
    ovane::test::FixtureDb fixture;
    fixture.addTeacher("DUPONT", "Jean");
    registerPath(fixture.folder() + "/Ovane.exe");
    EXPECT_EQ(startSession(firstUse), StartupStatus::Ok);
    EXPECT_EQ(firstUses, 0);
    EXPECT_TRUE(responder.messages().empty());
}

TEST(StartupFresh, UserWhoNeverRanTheSetupIsToldToRunIt) {
    // An empty home: there is no registry file, so no path is registered.
    ovane::test::TempHome home;
    ovane::forms::MsgBoxResponder responder;
    // With no fixture here, resetSession before and after keeps this test's session state from
    // reaching the other tests.
    resetSession();
    EXPECT_EQ(startSession([] {}), StartupStatus::NotInstalled);
    EXPECT_EQ(responder.texts(), QStringList({kNotInstalled}));
    resetSession();
}

// A damaged registry file, or JSON that is not a registry of this program, is set aside,
// never written over, and the message names it with where it was put instead of saying only
// that Ovane is not installed.
TEST_F(Startup, ADamagedRegistryFileIsNamedWithWhereItWasPut) {
    // One input is JSON cut off partway through; the other parses but holds an array where the
    // registry's keys belong.
    for (const QByteArray& damaged : {QByteArray("{ \"HKEY_LOCAL_MACHINE\": { \"Software\": cut"),
                                      QByteArray("{\"HKEY_LOCAL_MACHINE\": [\"Software\"]}")}) {
        SCOPED_TRACE(damaged.toStdString());
        // Removed first, so that the .damaged file read below can only come from this round's
        // start.
        QFile::remove(registryFile() + ".damaged");
        responder.clear();
        ASSERT_TRUE(ovane::test::writeFileBytes(registryFile(), damaged));
        // The status is still NotInstalled, but the message names both files instead of being
        // kNotInstalled.
        EXPECT_EQ(startSession(firstUse), StartupStatus::NotInstalled);
        const QString keptAs = registryFile() + ".damaged";
        EXPECT_EQ(responder.texts(),
                  QStringList{QString("Le registre d'Ovane, le fichier « %1 », était endommagé : "
                                      "Ovane l'a mis de côté sous le nom « %2 » et ne sait plus "
                                      "où se trouvent ses données. Lancez ovane-setup pour "
                                      "inscrire de nouveau le dossier de vos données.")
                                  .arg(registryFile(), keptAs)});
        EXPECT_EQ(ovane::test::fileBytes(keptAs), damaged);
    }
}

// A damaged settings file is set aside too, named with where it was put, and the start goes
// on with the default settings.
TEST_F(Startup, ADamagedSettingsFileIsNamedWithWhereItWasPutAndTheStartGoesOn) {
    ovane::test::FixtureDb fixture;
    fixture.addTeacher("DUPONT", "Jean");
    registerPath(fixture.folder() + "/Ovane.exe");
    const QString file = settings::settingsFile();
    // Cut short by a crash: what was being written left as zero bytes.
    const QByteArray damaged = "[Ovane]\nDUPONT1\\MainLeft=300\n" + QByteArray(64, '\0');
    ASSERT_TRUE(ovane::test::writeFileBytes(file, damaged));

    EXPECT_EQ(startSession(firstUse), StartupStatus::Ok);
    const QString keptAs = file + ".damaged";
    EXPECT_EQ(responder.texts(),
              QStringList{QString("Le fichier des réglages d'Ovane « %1 » était endommagé : "
                                  "Ovane l'a mis de côté sous le nom « %2 » et repart des "
                                  "réglages par défaut (options, trimestres, nom de "
                                  "l'établissement, places des fenêtres).")
                              .arg(file, keptAs)});
    EXPECT_EQ(ovane::test::fileBytes(keptAs), damaged);
    // "255" is the default passed in. The MainLeft=300 line written before the zero bytes was not
    // kept, so the start went on with defaults alone.
    EXPECT_EQ(settings::GetSetting("Ovane", "DUPONT1", "MainLeft", "255"), "255");
}
