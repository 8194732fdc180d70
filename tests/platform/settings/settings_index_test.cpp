// The store reads from memory: what it must still see of the file and of its own writes.
#include "platform/settings/paths.h"
#include "platform/settings/settings_store.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ovane::settings;

namespace {

// Writes behind the store's back, as another program would; an ASSERT failure here leaves only
// this helper, not the test.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

TEST(SettingsIndex, AHandWrittenFileIsFoundWithoutRegardToCase) {
    ovane::test::TempHome home;
    QDir().mkpath(configHome());
    // The file spells the section and keys in capitals, adds "Dupont3" as a second spelling of the
    // same group, and holds a value of @Invalid().
    writeFile(settingsFile(), "[Ovane]\nDUPONT3\\Debut_Trim1=01/09\nDUPONT3\\Liste=a, b\n"
                              "Dupont3\\Autre=ignoree\nDUPONT3\\Rien=@Invalid()\n");
    EXPECT_EQ(GetSetting("OVANE", "dupont3", "debut_trim1", "x"), "01/09");
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "LISTE", "x"), "a, b");
    // An @Invalid() value counts as missing, so the default comes back.
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "Rien", "x"), "x");
    EXPECT_EQ(GetSetting("Ovane", "dupont3", "Autre", "x"), "x"); // only the first spelling
    // A first write into the file keeps the spellings found there, and is read back at once.
    SaveSetting("ovane", "dupont3", "NOUVELLE", "1");
    SaveSetting("OVANE", "DUPONT3", "nouvelle", "2");
    EXPECT_EQ(GetSetting("Ovane", "Dupont3", "Nouvelle", "x"), "2");
    QFile file(settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("NOUVELLE=2")) << text.toStdString();
    EXPECT_FALSE(text.contains("nouvelle")) << text.toStdString();
}

TEST(SettingsIndex, AChangeByAnotherProgramIsReadAtTheNextWrite) {
    ovane::test::TempHome home;
    SaveSetting("Ovane", "DUPONT3", "Date_fin_trim1", "31/12");
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "Date_fin_trim1"), "31/12");
    // Another program (the installer, an editor) rewrites the file.
    writeFile(settingsFile(), "[Ovane]\nDUPONT3\\Date_fin_trim1=20/12/ecrit ailleurs\n"
                              "DUPONT3\\Ajoutee=oui\n");
    // The store reads the file again at this write, so the other program's value and its added key
    // are kept alongside the new one.
    SaveSetting("Ovane", "DUPONT3", "Flag_option_duree", "1");
    EXPECT_EQ(GetSetting("Ovane", "dupont3", "date_fin_trim1"), "20/12/ecrit ailleurs");
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "AJOUTEE"), "oui");
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "Flag_option_duree"), "1");
    // flushSettings also reloads the file, so Flag_option_duree, which the rewritten file lacks,
    // is gone.
    writeFile(settingsFile(), "[Ovane]\nDUPONT3\\Ajoutee=non, vraiment\n");
    flushSettings();
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "Ajoutee"), "non, vraiment");
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "Flag_option_duree", "absente"), "absente");
}

TEST(SettingsIndex, NamesWithSeparatorsAndTheHomeFromXdg) {
    ovane::test::TempHome home;
    // A "/" inside a key name stays part of the name; it does not open a subgroup.
    SaveSetting("Ovane", "Settings", "a/b", "x");
    EXPECT_EQ(GetSetting("Ovane", "Settings", "a/b"), "x");
    SaveSetting("Ovane", "Settings", "Chemin", "/data/Ovane.mdb");
    EXPECT_EQ(GetSetting("ovane", "settings", "chemin"), "/data/Ovane.mdb");
    // Without OVANE_HOME the store follows XDG_CONFIG_HOME, read again when it changes.
    const QByteArray ovaneHome = qgetenv("OVANE_HOME");
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    // Without OVANE_HOME the store moves to a new, empty file under XDG_CONFIG_HOME, and setting
    // OVANE_HOME back returns to the first file; both variables are restored at the end for the
    // tests that follow.
    qunsetenv("OVANE_HOME");
    qputenv("XDG_CONFIG_HOME", home.dataFolder().toUtf8());
    EXPECT_EQ(GetSetting("Ovane", "Settings", "Chemin", "aucun"), "aucun");
    SaveSetting("Ovane", "Settings", "Chemin", "ailleurs");
    EXPECT_TRUE(QFile::exists(home.dataFolder() + "/Ovane/settings.ini"));
    qputenv("OVANE_HOME", ovaneHome);
    EXPECT_EQ(GetSetting("Ovane", "Settings", "Chemin", "aucun"), "/data/Ovane.mdb");
    if (hadXdg)
        qputenv("XDG_CONFIG_HOME", xdg);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
