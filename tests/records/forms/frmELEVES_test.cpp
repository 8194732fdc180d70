/*
 * Drives the pupils form over a database that holds one pupil, Léa MARTIN, in CE1. It checks how
 * each box shows and stores its field, including the date round trip and the tick box stored as
 * -1. It checks the refusal of a date that does not exist, the Yes/No question asked on close, and
 * the purge of incomplete pupils on close. The last test checks that the grid button shows one
 * shared pupil grid.
 */
#include "forms_fixture.h"
#include "records/forms/frmELEVES.h"
#include "records/grids/frmGrilleEleve.h"

using namespace ovane;
using ovane::test::FormsFixture;

namespace {

struct Pupils : FormsFixture {
    int lea = 0;
    Pupils() { lea = database.addPupil("MARTIN", "Léa", QDate(2018, 3, 4), false, "CE1"); }
    ~Pupils() {
        // The pupil grid is a shared default instance and is not in `opened`, so the fixture would
        // not delete it. It is unloaded here so that it does not carry over into the next test.
        for (forms::Form* g : forms::openForms())
            if (g->name() == QLatin1String("frmGrilleEleve"))
                g->Unload();
    }
};

TEST(PupilsForm, ShowsThePupilWithItsBoxes) {
    Pupils t;
    auto* f = t.open<frmELEVES>();
    EXPECT_EQ(f->Caption(), "SAISIE DES ELEVES");
    EXPECT_EQ(test::txtFields(f, 1)->text(), "MARTIN");
    EXPECT_EQ(test::txtFields(f, 2)->text(), "Léa");
    // The stored date 2018-03-04 is shown as day/month/year, padded to two digits.
    EXPECT_EQ(test::txtFields(f, 3)->text(), "04/03/2018");
    // Index 4 of the record's fields is a tick box, chkFields, not a text box.
    EXPECT_FALSE(test::control<forms::CheckBox>(*f, "chkFields", 4)->isChecked());
    EXPECT_EQ(test::control<forms::CheckBox>(*f, "chkFields", 4)->text(),
              "sexe (cocher si masculin):");
    EXPECT_EQ(test::txtFields(f, 5)->text(), "CE1");
    // Boxes 0 and 6 hold fields that exist but are not shown on this form.
    EXPECT_FALSE(test::txtFields(f, 0)->isVisible());
    EXPECT_FALSE(test::txtFields(f, 6)->isVisible());
    EXPECT_EQ(test::control<forms::Label>(*f, "lblLabels", 6)->text(), "Groupe (a par défaut):");
    // The default placement, in twips, when no size has been stored yet.
    EXPECT_FLOAT_EQ(f->Width(), 8640);
    EXPECT_FLOAT_EQ(f->Height(), 4360);
}

TEST(PupilsForm, AddGivesClassAndGroupAndStoresThePupil) {
    Pupils t;
    t.database.addClass("CM2", t.teacher);
    // The current class is changed before the form opens, so Add fills box 5 with CM2 rather than
    // the logged-in teacher's CE1.
    session().ClasseCourante = "CM2";
    auto* f = t.open<frmELEVES>();
    test::button(f, "cmdAdd")->click();
    EXPECT_EQ(test::txtFields(f, 5)->text(), "CM2");
    EXPECT_EQ(test::txtFields(f, 6)->text(), "a");
    EXPECT_FALSE(test::control<forms::CheckBox>(*f, "chkFields", 4)->isChecked());
    test::txtFields(f, 1)->setText("PETIT");
    test::txtFields(f, 2)->setText("Hugo");
    test::txtFields(f, 3)->setText("1/9/2017");
    test::control<forms::CheckBox>(*f, "chkFields", 4)->setChecked(true);
    test::button(f, "cmdUpdate")->click();
    EXPECT_TRUE(t.responder.messages().empty());
    EXPECT_EQ(t.column("ELEVES", "Nom"), QStringList({"MARTIN", "PETIT"}));
    // A ticked box is stored as -1.
    EXPECT_EQ(t.column("ELEVES", "sexe", "Nom='PETIT'"), QStringList({"-1"}));
    EXPECT_EQ(t.column("ELEVES", "date de naissance", "Nom='PETIT'"), QStringList({"2017-09-01"}));
    EXPECT_EQ(t.column("ELEVES", "id_gpe", "Nom='PETIT'"), QStringList({"a"}));
    EXPECT_EQ(test::txtFields(f, 3)->text(), "01/09/2017");
    // Unticking the box of the first pupil's record.
    f->moveFirst();
    test::control<forms::CheckBox>(*f, "chkFields", 4)->setChecked(true);
    // Moving away writes the changed current record, so MARTIN's sexe becomes -1 without pressing
    // Enregistrer.
    f->moveLast();
    EXPECT_EQ(t.column("ELEVES", "sexe", "Nom='MARTIN'"), QStringList({"-1"}));
    // After the move the box shows PETIT's own ticked value, not what was left in it.
    EXPECT_TRUE(test::control<forms::CheckBox>(*f, "chkFields", 4)->isChecked());
}

TEST(PupilsForm, ABirthDateThatIsNoDateIsRefusedAndKeptAsTyped) {
    Pupils t;
    auto* f = t.open<frmELEVES>();
    // There is no 31 February, so the text cannot be turned into a date.
    test::txtFields(f, 3)->setText("31/02/2018");
    test::button(f, "cmdUpdate")->click();
    ASSERT_EQ(t.responder.messages().size(), 1u);
    EXPECT_TRUE(t.responder.texts()[0].startsWith("Data error event hit err:"));
    EXPECT_TRUE(t.responder.texts()[0].contains("31/02/2018"));
    EXPECT_EQ(t.responder.messages()[0].title, "Ovane");
    // The refused text stays in the box so that it can be corrected, and the table keeps the old
    // date.
    EXPECT_EQ(test::txtFields(f, 3)->text(), "31/02/2018");
    EXPECT_EQ(t.column("ELEVES", "date de naissance"), QStringList({"2018-03-04"}));
    // A move is refused as well: the record stays current.
    t.responder.clear();
    // Add first leaves the current record, which means writing it; the write is refused, so the
    // move is not made and MARTIN stays current.
    test::button(f, "cmdAdd")->click();
    EXPECT_EQ(t.responder.messages().size(), 1u);
    EXPECT_EQ(test::txtFields(f, 1)->text(), "MARTIN");
    // The busy cursor set for the write is put back even though the write failed.
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    // Closing asks; No keeps the window and what was typed.
    t.responder.clear();
    // Answers are queued in the order the boxes appear: OK for the error, then No to the question
    // of closing without the record.
    t.responder.answer(forms::MsgResult::OK);
    t.responder.answer(forms::MsgResult::No);
    EXPECT_FALSE(f->Unload());
    EXPECT_EQ(t.responder.messages().size(), 2u);
    EXPECT_EQ(t.responder.messages()[1].buttons, forms::MsgButtons::YesNo);
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(test::txtFields(f, 3)->text(), "31/02/2018");
    // Fixed, it is written at closing.
    test::txtFields(f, 3)->setText("28/02/2018");
    // Once the date is valid, closing writes it without any question.
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(t.column("ELEVES", "date de naissance"), QStringList({"2018-02-28"}));
}

TEST(PupilsForm, ThePurgeRemovesIncompletePupilsOfEveryClass) {
    Pupils t;
    // Incomplete rows of any class; an untouched sexe does not count.
    t.database.addPupil("SANSDATE", "A", QDate(), true, "CM2");
    // SANSCLASSE has no class, and the row inserted next has no sexe.
    t.database.db()->execute("INSERT INTO ELEVES (Nom, Prénom, [date de naissance], id_gpe) "
                             "VALUES ('SANSCLASSE', 'B', #1/2/2018#, 'a');");
    t.database.db()->execute(
        "INSERT INTO ELEVES (Nom, Prénom, [date de naissance], id_classe, id_gpe) "
        "VALUES ('SANSSEXE', 'C', #1/2/2018#, 'CE1', 'a');");
    // This row has no family name.
    t.database.db()->execute("INSERT INTO ELEVES (Prénom, [date de naissance], id_classe, id_gpe) "
                             "VALUES ('D', #1/2/2018#, 'CE1', 'a');");
    auto* f = t.open<frmELEVES>();
    test::button(f, "cmdAdd")->click();
    test::txtFields(f, 1)->setText("NOUVEAU"); // no first name, no birth date
    EXPECT_TRUE(f->Unload());
    // Of the five added rows, only SANSSEXE survives, with MARTIN. A row without a date, a class
    // or a name is deleted whatever its class, and so is the new NOUVEAU record, which lacks a
    // first name and a date.
    EXPECT_EQ(t.column("ELEVES", "Nom"), QStringList({"MARTIN", "SANSSEXE"}));
    // Closing also stores the form's width under SaisieElev_Width.
    EXPECT_EQ(test::storedSetting("SaisieElev_Width", ""), "8640");
}

TEST(PupilsForm, GridButtonPurgesThenShowsOneSharedPupilGrid) {
    Pupils t;
    t.database.addPupil("SANSDATE", "A", QDate(), true, "CE1");
    auto* f = t.open<frmELEVES>();
    // The purge runs before the grid opens, which is why SANSDATE is gone on the next line.
    f->cmdGrid_Click();
    EXPECT_EQ(t.column("ELEVES", "Nom"), QStringList({"MARTIN"}));
    auto& g = forms::defaultInstance<frmGrilleEleve>();
    EXPECT_TRUE(g.isVisible());
    // A second click reuses the same grid instance instead of opening another one.
    f->cmdGrid_Click();
    EXPECT_EQ(&forms::defaultInstance<frmGrilleEleve>(), &g);
    EXPECT_EQ(forms::openForms().count(&g), 1);
}

} // namespace
