/*
 * Tests where settings live and the INI-backed store behind GetSetting and SaveSetting. configHome
 * uses OVANE_HOME as it stands, or else adds "Ovane" to XDG_CONFIG_HOME or HOME/.config;
 * defaultDataFolder does the same with XDG_DATA_HOME or HOME/.local/share. The store ignores case
 * in application, section and key names and keeps the first spelling it sees. Texts go through the
 * file so that plain QSettings reads the same values. A damaged file is set aside when the store
 * opens it. Each store test runs in its own TempHome, so settings.ini belongs to that test alone.
 */
#include "platform/settings/paths.h"
#include "platform/settings/settings_store.h"
#include "support/env_var.h"
#include "support/file_helpers.h"
#include "support/temp_home.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using namespace ovane::settings;
using ovane::test::EnvVar;

namespace {} // namespace

TEST(Paths, FromTheEnvironment) {
    EnvVar home("HOME", "/home/prof");
    {
        EnvVar ovane("OVANE_HOME", "/tmp/o");
        EnvVar xdg("XDG_CONFIG_HOME", "/tmp/x");
        // OVANE_HOME wins over XDG_CONFIG_HOME and is used with no "Ovane" folder added.
        EXPECT_EQ(configHome(), "/tmp/o");
    }
    {
        EnvVar ovane("OVANE_HOME", QByteArray());
        EnvVar xdg("XDG_CONFIG_HOME", "/tmp/x");
        EXPECT_EQ(configHome(), "/tmp/x/Ovane");
    }
    {
        EnvVar ovane("OVANE_HOME", QByteArray());
        EnvVar xdg("XDG_CONFIG_HOME", QByteArray());
        EnvVar data("XDG_DATA_HOME", QByteArray());
        // With neither variable set, HOME gives .config/Ovane and .local/share/Ovane.
        EXPECT_EQ(configHome(), "/home/prof/.config/Ovane");
        EXPECT_EQ(defaultDataFolder(), "/home/prof/.local/share/Ovane");
    }
    EnvVar data("XDG_DATA_HOME", "/tmp/d");
    EXPECT_EQ(defaultDataFolder(), "/tmp/d/Ovane");
}

TEST(SettingsStore, MissingKeysGiveTheDefault) {
    ovane::test::TempHome home;
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "MainLeft", "255"), "255");
    // When the default is left out, a missing key gives an empty text.
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "MainLeft"), "");
    SaveSetting("Ovane", "DUPONT3", "MainLeft", "300");
    // A value is found only under its own application and section.
    EXPECT_EQ(GetSetting("Ovane", "DUPONT4", "MainLeft", "255"), "255");
    EXPECT_EQ(GetSetting("Autre", "DUPONT3", "MainLeft", "255"), "255");
    // A stored empty text is a value, not a missing key.
    SaveSetting("Ovane", "DUPONT3", "Etablissement", "");
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "Etablissement", "x"), "");
}

TEST(SettingsStore, TextsRoundTripThroughTheFile) {
    ovane::test::TempHome home;
    // These include a tab, a leading "@", quotes with a semicolon, commas and surrounding spaces,
    // all characters that INI writing must escape or quote.
    const std::pair<QString, QString> cases[] = {
        {"Français", "2"},
        {"Mathématiques", "1.5"},
        {"Etablissement", "École Jules-Ferry, Lyon"},
        {"Separateur", "\t"},
        {"Arobase", "@Variant(x)"},
        {"Guillemets", "dit \"bonjour\"; ensuite"},
        {"Date", "01/09/2026"},
        {"Espaces", "  deux  "},
    };
    for (const auto& [key, value] : cases)
        SaveSetting("Ovane", "DUPONT3", key, value);
    flushSettings();
    // A second store over the same file (a later run) reads the same texts.
    QSettings other(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(other.value("Ovane/DUPONT3/Français").toString(), "2");
    for (const auto& [key, value] : cases)
        EXPECT_EQ(GetSetting("Ovane", "DUPONT3", key, "?"), value) << key.toStdString();
}

TEST(SettingsStore, SectionsAndKeysIgnoreCaseAndKeepTheirFirstSpelling) {
    ovane::test::TempHome home;
    SaveSetting("Ovane", "DUPONT3", "Debut_Trim1", "01/09");
    EXPECT_EQ(GetSetting("ovane", "dupont3", "DEBUT_TRIM1", "x"), "01/09");
    SaveSetting("OVANE", "Dupont3", "debut_trim1", "15/09");
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "Debut_Trim1", "x"), "15/09");
    // The file holds the first spelling with the latest value, and no second entry in the other
    // case.
    QSettings file(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(file.value("Ovane/DUPONT3/Debut_Trim1").toString(), "15/09");
    EXPECT_FALSE(file.contains("OVANE/Dupont3/debut_trim1"));
}

TEST(SettingsStore, FollowsTheHomeFolder) {
    ovane::test::TempHome first;
    SaveSetting("Ovane", "Settings", "Chemin", "a");
    {
        ovane::test::TempHome second;
        EXPECT_EQ(GetSetting("Ovane", "Settings", "Chemin", "aucun"), "aucun");
    }
    EXPECT_EQ(GetSetting("Ovane", "Settings", "Chemin", "aucun"), "a");
    // settings.ini sits directly in the TempHome folder, and the store comes back to it once the
    // inner home ends.
    EXPECT_TRUE(QFile::exists(first.home() + "/settings.ini"));
}

// A damaged settings file is never written over: its opening sets it aside, keeping an
// earlier one, and the store starts empty.
TEST(SettingsStore, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // A file padded with NULs, a section header cut short, and the opening bytes of another file
    // format.
    const QByteArray damaged[] = {
        "[Ovane]\nDUPONT3\\MainLeft=300\n" + QByteArray(64, '\0'), // cut short by a crash
        "[Ovane]\nDUPONT3\\MainLeft=300\n[DUPO",                   // a section name cut short
        QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),           // another kind of file
    };
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        ovane::test::TempHome home;
        ASSERT_TRUE(ovane::test::writeFileBytes(settingsFile(), bytes));
        ASSERT_TRUE(ovane::test::writeFileBytes(settingsFile() + ".damaged", "earlier"));

        // Only the first open reports the set-aside file; after that the store is already open.
        const std::optional<SetAsideFile> setAside = openSettingsFile();
        ASSERT_TRUE(setAside);
        EXPECT_EQ(setAside->file, settingsFile());
        // ".damaged" holds an earlier file, so the next free name, ".damaged-2", is used, and the
        // earlier file stays as it was.
        EXPECT_EQ(setAside->keptAs, settingsFile() + ".damaged-2");
        EXPECT_FALSE(openSettingsFile()); // open already: nothing more to tell
        EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "MainLeft", "255"), "255");
        SaveSetting("Ovane", "DUPONT3", "MainLeft", "400");
        EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "MainLeft", "255"), "400");
        EXPECT_EQ(ovane::test::fileBytes(settingsFile() + ".damaged-2"), bytes);
        EXPECT_EQ(ovane::test::fileBytes(settingsFile() + ".damaged"), "earlier");
    }
    // A sound file is read as it stands.
    ovane::test::TempHome home;
    ASSERT_TRUE(ovane::test::writeFileBytes(settingsFile(), "[Ovane]\nDUPONT3\\MainLeft=300\n"));
    // A sound file is not set aside, and its value is read as it stands.
    EXPECT_FALSE(openSettingsFile());
    EXPECT_EQ(GetSetting("Ovane", "DUPONT3", "MainLeft", "255"), "300");
}
