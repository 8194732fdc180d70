/*
 * Checks the teachers' entry form: it opens on DURAND Anne with its key box hidden, Add empties
 * all three boxes, and names are stored with the case and spaces they were typed with. Closing
 * keeps the form's size and place in settings and writes no row for an empty new record. A teacher
 * the table can't give a key to is refused with a message, and the typed name stays.
 */
#include "forms_fixture.h"
#include "records/forms/frmPROFESSEURS.h"

using namespace ovane;

namespace {

using Teachers = test::FormsFixture;

TEST(TeachersForm, AddTypesNamesAsTheyAreWithoutDefaults) {
    Teachers t;
    auto* f = t.open<frmPROFESSEURS>();
    EXPECT_EQ(f->Caption(), "SAISIE DES PROFESSEURS");
    EXPECT_EQ(test::txtFields(f, 1)->text(), "DURAND");
    EXPECT_EQ(test::txtFields(f, 2)->text(), "Anne");
    EXPECT_FALSE(test::txtFields(f, 0)->isVisible());
    EXPECT_EQ(test::button(f, "cmdGrid")->text(), "&Grille");
    test::button(f, "cmdAdd")->click();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test::txtFields(f, i)->text(), "") << i;
    test::txtFields(f, 1)->setText("de la Fontaine");
    test::txtFields(f, 2)->setText("jean");
    test::button(f, "cmdUpdate")->click();
    EXPECT_EQ(t.column("PROFESSEURS", "Nom"), QStringList({"DURAND", "de la Fontaine"}));
    EXPECT_EQ(t.column("PROFESSEURS", "Prénom"), QStringList({"Anne", "jean"}));
    // The key the database gave shows in the hidden box.
    EXPECT_EQ(test::txtFields(f, 0)->text(), t.column("PROFESSEURS", "id_prof").last());
    // This form's caption says "Enregistrement" where the subjects form says "Record".
    EXPECT_EQ(t.caption(f), "Enregistrement: 2");
}

TEST(TeachersForm, ClosingHasNoPurgeAndKeepsItsPlacement) {
    Teachers t;
    t.database.db()->execute("INSERT INTO PROFESSEURS (Nom) VALUES ('SANS');");
    auto* f = t.open<frmPROFESSEURS>();
    EXPECT_FLOAT_EQ(f->Width(), 7200);
    EXPECT_FLOAT_EQ(f->Height(), 3270);
    test::button(f, "cmdAdd")->click(); // nothing typed: nothing written
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(t.column("PROFESSEURS", "Nom"), QStringList({"DURAND", "SANS"}));
    EXPECT_EQ(test::storedSetting("SaisieProf_Width", ""), "7200");
    EXPECT_EQ(test::storedSetting("SaisieProf_Top", ""), "1000");
}

TEST(TeachersForm, ATableFullOfKeysRefusesTheNewTeacherWithAMessage) {
    Teachers t;
    // With a key of 32767 already taken, the refusal message names that number and the table keeps
    // its two rows.
    t.database.db()->execute("INSERT INTO PROFESSEURS (id_prof, Nom) VALUES (32767, 'DERNIER');");
    auto* f = t.open<frmPROFESSEURS>();
    test::button(f, "cmdAdd")->click();
    test::txtFields(f, 1)->setText("NOUVEAU");
    test::button(f, "cmdUpdate")->click();
    ASSERT_EQ(t.responder.messages().size(), 1u);
    EXPECT_TRUE(t.responder.texts()[0].startsWith("Data error event hit err:"));
    EXPECT_TRUE(t.responder.texts()[0].contains("32767"));
    EXPECT_EQ(test::txtFields(f, 1)->text(), "NOUVEAU");
    EXPECT_EQ(t.count("PROFESSEURS"), 2);
}

} // namespace
