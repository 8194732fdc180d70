#include "core_test_support.h"
#include "platform/settings/settings_store.h"
#include "shell/core/settings_access.h"

using namespace ovane;

namespace {

class SettingsAccess : public ovane::test::CoreTest {
protected:
    SettingsAccess() {
        session().NomProfConnecte = "DUPONT";
        session().IdProfConnecte = 3;
    }
};

void expectPlacement(const Placement& p, float left, float top, float width, float height) {
    EXPECT_FLOAT_EQ(p.left, left);
    EXPECT_FLOAT_EQ(p.top, top);
    EXPECT_FLOAT_EQ(p.width, width);
    EXPECT_FLOAT_EQ(p.height, height);
}

} // namespace

TEST_F(SettingsAccess, TeacherSectionIsNameThenId) {
    EXPECT_EQ(sectionProf(), "DUPONT3");
    session().IdProfConnecte = 125;
    EXPECT_EQ(sectionProf(), "DUPONT125");
    resetSession();
    EXPECT_EQ(sectionProf(), "0"); // before the login
}

TEST_F(SettingsAccess, TeacherKeysLiveInTheTeacherSection) {
    EXPECT_EQ(LireReglage("Français", "1"), "1");
    EcrireReglage("Français", "2");
    EXPECT_EQ(settings::GetSetting("Ovane", "DUPONT3", "Français", "?"), "2");
    EXPECT_EQ(LireReglage("Français", "1"), "2");
    // Another teacher has a section of his own.
    session().NomProfConnecte = "MARTIN";
    session().IdProfConnecte = 4;
    EXPECT_EQ(LireReglage("Français", "1"), "1");
}

TEST_F(SettingsAccess, NumbersFromSettings) {
    EXPECT_DOUBLE_EQ(LireReglageNombre("Zoom", 1.5), 1.5);
    EcrireReglage("Zoom", "0.8");
    EXPECT_DOUBLE_EQ(LireReglageNombre("Zoom", 1.5), 0.8);
    EcrireReglage("Zoom", "n'importe quoi");
    EXPECT_DOUBLE_EQ(LireReglageNombre("Zoom", 1.5), 1.5);
}

TEST_F(SettingsAccess, SeparatorComesFromTheCommonSection) {
    EXPECT_EQ(Separateur(), "\t");
    EXPECT_EQ(LireReglageCommun("Separateur"), "\t");
    EXPECT_EQ(LireReglageCommun("Chemin"), "aucun");
    settings::SaveSetting("Ovane", "Settings", "Separateur", ";");
    EXPECT_EQ(Separateur(), ";");
    session().NomProfConnecte = "MARTIN";
    EXPECT_EQ(Separateur(), ";");
    EXPECT_EQ(LireReglageCommun("Chemin", "aucun"), "aucun");
}

TEST_F(SettingsAccess, PlacementDefaultsFollowTheMainWindow) {
    session().LargeurMain = 14400;
    session().HauteurMain = 10900;
    expectPlacement(lirePlacement("SaisieClass", 0.5f, 0.3f, 1000), 3600, 1000, 7200, 3270);

    // Left centres the width actually read.
    EcrireReglage("SaisieClass_Width", "8000");
    expectPlacement(lirePlacement("SaisieClass", 0.5f, 0.3f, 1000), 3200, 1000, 8000, 3270);
}

TEST_F(SettingsAccess, PlacementIsWrittenInOrderAndReadBack) {
    ecrirePlacement("ReleveNote", Placement{120.5f, 100, 7200, 3270});
    EXPECT_EQ(LireReglage("ReleveNote_Width", ""), "7200");
    EXPECT_EQ(LireReglage("ReleveNote_Left", ""), "120.5");
    expectPlacement(lirePlacement("ReleveNote", 0.5f, 0.5f, 100), 120.5f, 100, 7200, 3270);
}

TEST_F(SettingsAccess, TextThatIsNotANumberTakesTheDefault) {
    session().LargeurMain = 14400;
    session().HauteurMain = 10900;
    EcrireReglage("Options_Width", "large");
    EcrireReglage("Options_Top", "");
    expectPlacement(lirePlacement("Options", 0.5f, 0.3f, 1000), 3600, 1000, 7200, 3270);
    EcrireReglage("MainTop", "1e60");
    expectPlacement(lirePlacementMain(), 255, 75, 14400, 10900);
}

TEST_F(SettingsAccess, MainWindowAndReportCardKeys) {
    expectPlacement(lirePlacementMain(), 255, 75, 14400, 10900);
    expectPlacement(lirePlacementBilan(), 30, 30, 12000, 7000);

    ecrirePlacementMain(Placement{10, 20, 9000, 8000});
    EXPECT_EQ(LireReglage("MainLeft", ""), "10");
    EXPECT_EQ(LireReglage("MainTop", ""), "20");
    EXPECT_EQ(LireReglage("MainWidth", ""), "9000");
    EXPECT_EQ(LireReglage("MainHeight", ""), "8000");
    expectPlacement(lirePlacementMain(), 10, 20, 9000, 8000);

    ecrirePlacementBilan(Placement{40, 50, 11000, 6000});
    EXPECT_EQ(LireReglage("bilanGche", ""), "40");
    EXPECT_EQ(LireReglage("bilanHaut", ""), "50");
    EXPECT_EQ(LireReglage("LargBilan", ""), "11000");
    EXPECT_EQ(LireReglage("HautBilan", ""), "6000");
    expectPlacement(lirePlacementBilan(), 40, 50, 11000, 6000);
}
