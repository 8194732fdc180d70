/*
 * Checks how catalogue entries such as kZoom, kCoefficients and kMainPlacement are read and
 * written through the settings store. Teacher keys live in a section named after the session's
 * teacher name and id. Keys such as kSeparateur live in the common Settings section. Stored texts
 * are converted by type: readSetting falls back to a default, and tryReadSetting gives nothing. A
 * window placement is four keys whose defaults come from the main window's size in the session,
 * and TeacherCoreTest starts each test as teacher DUPONT with id 3.
 */
#include "core_test_support.h"
#include "platform/settings/settings_store.h"
#include "shell/core/settings_catalogue.h"
#include "support/stored_settings.h"

#include <array>
#include <optional>

using namespace ovane;

namespace {

class SettingsAccess : public ovane::test::TeacherCoreTest {};

// Compares each side as floats, so values worked out from the main window's size match within
// float rounding.
void expectPlacement(const Placement& p, float left, float top, float width, float height) {
    EXPECT_FLOAT_EQ(p.left, left);
    EXPECT_FLOAT_EQ(p.top, top);
    EXPECT_FLOAT_EQ(p.width, width);
    EXPECT_FLOAT_EQ(p.height, height);
}

} // namespace

TEST_F(SettingsAccess, TeacherSectionIsNameThenId) {
    EXPECT_EQ(teacherSection(), "DUPONT3");
    session().IdProfConnecte = 125;
    EXPECT_EQ(teacherSection(), "DUPONT125");
    // With no teacher in the session, the section is named 0.
    resetSession();
    EXPECT_EQ(teacherSection(), "0"); // before the login
}

TEST_F(SettingsAccess, TeacherKeysLiveInTheTeacherSection) {
    // kCoefficients[0] is stored under the key Français and reads as 1 when absent.
    EXPECT_EQ(readSetting(kCoefficients[0]), 1);
    writeSettingText(kCoefficients[0], "2");
    EXPECT_EQ(settings::GetSetting("Ovane", "DUPONT3", "Français", "?"), "2");
    EXPECT_EQ(readSetting(kCoefficients[0]), 2);
    // Another teacher has a section of his own.
    session().NomProfConnecte = "MARTIN";
    session().IdProfConnecte = 4;
    // Section MARTIN4 holds nothing, so the default 1 comes back.
    EXPECT_EQ(readSetting(kCoefficients[0]), 1);
}

TEST_F(SettingsAccess, NumbersFromSettings) {
    EXPECT_FLOAT_EQ(readSetting(kZoom), 100);
    test::storeSetting("Zoom", "0.8");
    EXPECT_FLOAT_EQ(readSetting(kZoom), 0.8f);
    test::storeSetting("Zoom", "n'importe quoi");
    // A text that is no number falls back to the default 100.
    EXPECT_FLOAT_EQ(readSetting(kZoom), 100);
}

// Each type's rule for the stored texts, as the readers have always taken them: a missing
// key is the default; a text that does not convert gives the default from readSetting and
// nothing from tryReadSetting.
TEST_F(SettingsAccess, StoredTextsReadByType) {
    struct Case {
        const char* text; // nullptr: the key is missing
        std::optional<bool> formatNote;
        std::optional<bool> gauge;
        std::optional<int16_t> level;
        float zoom;
    };
    // FormatNote is true for any nonzero number, even 40000 or 1e39. JaugeMax goes through the
    // 16-bit rounding and is true only when the result is 1, so -1, 2 and 0.5 are false and 40000
    // gives nothing. Zoom keeps the fraction.
    const Case cases[] = {
        {nullptr, false, false, 8, 100},
        {"0", false, false, 0, 0},
        {"1", true, true, 1, 1},
        {"-1", true, false, -1, -1},
        {"2", true, false, 2, 2},
        {" 1 ", true, true, 1, 1},
        {"1.4", true, true, 1, 1.4f},
        {"0.5", true, false, 0, 0.5f}, // a half goes to the even integer
        {"12,5", true, false, 12, 12.5f},
        {"13.5", true, false, 14, 13.5f},
        {"40000", true, std::nullopt, std::nullopt, 40000},
        {"1e39", true, std::nullopt, std::nullopt, 100}, // beyond a 32-bit float
        {"vrai", std::nullopt, std::nullopt, std::nullopt, 100},
        {"", std::nullopt, std::nullopt, std::nullopt, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        resetSession();
        session().NomProfConnecte = "DUPONT";
        session().IdProfConnecte = 3 + int16_t(&c - cases); // a fresh section for each case
        if (c.text)
            for (const char* key : {"FormatNote", "JaugeMax", "MinAcq", "Zoom"})
                test::storeSetting(key, c.text);
        EXPECT_EQ(tryReadSetting(kFormatNote), c.formatNote);
        EXPECT_EQ(readSetting(kFormatNote), c.formatNote.value_or(false));
        EXPECT_EQ(tryReadSetting(kJaugeMax), c.gauge);
        EXPECT_EQ(readSetting(kJaugeMax), c.gauge.value_or(false));
        EXPECT_EQ(tryReadSetting(kMinAcq), c.level);
        EXPECT_EQ(readSetting(kMinAcq), c.level.value_or(8));
        // With kMinAcqSur10, the default becomes 4, used both for a missing key and for a text
        // that does not convert.
        EXPECT_EQ(readSetting(kMinAcq, kMinAcqSur10), c.text ? c.level.value_or(4) : 4);
        // Zoom falls back to 100 for texts beyond a float, such as 1e39, but keeps 40000.
        EXPECT_FLOAT_EQ(readSetting(kZoom), c.zoom);
    }
}

TEST_F(SettingsAccess, ValuesAreWrittenAsTheTextsTheProgramAlwaysWrote) {
    writeSetting(kFormatNote, true);
    writeSetting(kJaugeMin, false);
    // Dates are written day first with leading zeros.
    writeSetting(kDateDebut, QDate(1999, 10, 1));
    // A text write keeps the text as typed, so 100.0 is not turned into 100.
    writeSettingText(kZoom, "100.0");
    // Index 1 of kDebutTrim is the key Debut_Trim2.
    writeSetting(kDebutTrim[1], "02/01");
    EXPECT_EQ(test::storedSetting("FormatNote"), "1");
    EXPECT_EQ(test::storedSetting("JaugeMin"), "0");
    EXPECT_EQ(test::storedSetting("date_debut"), "01/10/1999");
    EXPECT_EQ(test::storedSetting("Zoom"), "100.0"); // as typed
    EXPECT_EQ(test::storedSetting("Debut_Trim2"), "02/01");
    EXPECT_EQ(readSettingText(kZoom), "100.0");
    // A missing number key shows its default's text.
    EXPECT_EQ(readSettingText(kMargeL), "0");
    EXPECT_EQ(readSettingText(kNbreCarAprecs), "53");
    EXPECT_EQ(readSetting(kDateFinTrim[2]), "30/06");
    EXPECT_EQ(readSetting(kEtablissement), "Lycée Valmorin Paris 19°");
}

TEST_F(SettingsAccess, DatesTakeTheReadersDefaultUnlessStoredAsADate) {
    const QDate defaultValue(2000, 1, 3);
    // The default comes from the caller, and it also covers a stored text that is not a valid
    // date, such as 31/02/2000.
    EXPECT_EQ(readSetting(kDateFin, defaultValue), defaultValue);
    test::storeSetting("date_fin", "15/12/1999");
    EXPECT_EQ(readSetting(kDateFin, defaultValue), QDate(1999, 12, 15));
    test::storeSetting("date_fin", "31/02/2000");
    EXPECT_EQ(readSetting(kDateFin, defaultValue), defaultValue);
}

TEST_F(SettingsAccess, SeparatorComesFromTheCommonSection) {
    EXPECT_EQ(readSetting(kSeparateur), "\t");
    EXPECT_EQ(readSetting(kChemin), "aucun");
    settings::SaveSetting("Ovane", "Settings", "Separateur", ";");
    EXPECT_EQ(readSetting(kSeparateur), ";");
    // Changing the teacher leaves the common section alone, so the separator stays ;.
    session().NomProfConnecte = "MARTIN";
    EXPECT_EQ(readSetting(kSeparateur), ";");
    EXPECT_EQ(readSetting(kChemin), "aucun");
}

TEST_F(SettingsAccess, PlacementDefaultsFollowTheMainWindow) {
    session().LargeurMain = 14400;
    session().HauteurMain = 10900;
    // With the main window at 14400 by 10900, the width is 7200, half the main width, and the
    // height is 3270, 0.3 of the main height. Left is (14400 - 7200) / 2 = 3600, and top is 1000.
    expectPlacement(readPlacement(kSaisieClassPlacement), 3600, 1000, 7200, 3270);

    // Left centres the width actually read.
    test::storeSetting("SaisieClass_Width", "8000");
    // Left becomes (14400 - 8000) / 2 = 3200.
    expectPlacement(readPlacement(kSaisieClassPlacement), 3200, 1000, 8000, 3270);

    // The exam period dialog's default top stands below the main window's top edge.
    session().HautMain = 2000;
    // Width 8640 is 0.6 of 14400 and left is (14400 - 8640) / 2 = 2880. With HautMain at 2000, the
    // top comes out at 3500.
    expectPlacement(readPlacement(kOptionDureePlacement), 2880, 3500, 8640, 3270);
}

TEST_F(SettingsAccess, PlacementIsWrittenInOrderAndReadBack) {
    writePlacement(kReleveNotePlacement, Placement{120.5f, 100, 7200, 3270});
    // The texts carry no trailing zeros, and the fraction in left is kept.
    EXPECT_EQ(test::storedSetting("ReleveNote_Width", ""), "7200");
    EXPECT_EQ(test::storedSetting("ReleveNote_Left", ""), "120.5");
    expectPlacement(readPlacement(kReleveNotePlacement), 120.5f, 100, 7200, 3270);
}

// A text that is no number, a size of zero or less, or a value far beyond any screen.
TEST_F(SettingsAccess, AValueNoWindowCanTakeTakesItsOwnDefault) {
    session().LargeurMain = 14400;
    session().HauteurMain = 10900;
    // With 0.5, 0.3 and 1000, the defaults come out as 3600, 1000, 7200 and 3270, the same as the
    // saisie window's.
    const PlacementSetting options{u"Options", 0.5f, 0.3f, 1000};
    test::storeSetting("Options_Width", "large");
    test::storeSetting("Options_Top", "");
    expectPlacement(readPlacement(options), 3600, 1000, 7200, 3270);
    test::storeSetting("Options_Height", "0");
    test::storeSetting("Options_Left", "5e6");
    test::storeSetting("Options_Top", "-300");
    // The zero height and the left of 5e6 each fall back to their defaults, but a negative top of
    // -300 is kept.
    expectPlacement(readPlacement(options), 3600, -300, 7200, 3270);
    test::storeSetting("MainTop", "1e60");
    // Each key falls back on its own: only MainTop, at 1e60, is replaced, by its default 75.
    expectPlacement(readPlacement(kMainPlacement), 255, 75, 14400, 10900);
}

TEST_F(SettingsAccess, MainWindowAndReportCardKeys) {
    expectPlacement(readPlacement(kMainPlacement), 255, 75, 14400, 10900);
    expectPlacement(readPlacement(kBilanPlacement), 30, 30, 12000, 7000);

    struct Case {
        const FixedPlacementSetting& setting;
        std::array<const char*, 4> keys; // left, top, width, height
        Placement written;
        std::array<const char*, 4> texts;
    };
    // The main window and the report card use fixed key names of their own, not a prefix followed
    // by _Left, _Top and so on.
    const Case cases[] = {
        {kMainPlacement,
         {"MainLeft", "MainTop", "MainWidth", "MainHeight"},
         {10, 20, 9000, 8000},
         {"10", "20", "9000", "8000"}},
        {kBilanPlacement,
         {"bilanGche", "bilanHaut", "LargBilan", "HautBilan"},
         {40, 50, 11000, 6000},
         {"40", "50", "11000", "6000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys[0]);
        writePlacement(c.setting, c.written);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(test::storedSetting(c.keys[k], ""), c.texts[k]);
        const Placement& w = c.written;
        // Reading back gives exactly the placement that was written.
        expectPlacement(readPlacement(c.setting), w.left, w.top, w.width, w.height);
    }
}
