#include "forms_fixture.h"
#include "records/forms/frmCLASSES.h"
#include "records/forms/register.h"

using namespace ovane;
using ovane::test::FormsFixture;

namespace {

struct Classes : FormsFixture {
    Classes() {
        database.addClass("CM1", teacher);
        database.addClass("CP", teacher);
    }
};

TEST(RecordForms, RegisteredByName) {
    registerRecordForms();
    for (const char* name : {"frmCLASSES", "frmPROFESSEURS", "frmGrilleProf", "frmELEVES",
                             "frmEXAMENS", "frmMATIERES"}) {
        std::unique_ptr<forms::Form> f(forms::createForm(QString::fromLatin1(name)));
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f->name(), QString::fromLatin1(name));
    }
}

TEST(ClassesForm, ShowsEveryClassAndNavigates) {
    Classes t;
    t.database.addClass("CE2", 99); // another teacher's class is shown too
    auto* f = t.open<frmCLASSES>();
    EXPECT_EQ(f->Caption(), "SAISIE DES CLASSES");
    EXPECT_EQ(t.caption(f), "Enregistrement: 1");
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CE1");
    EXPECT_TRUE(test::txtFields(f, 0)->isVisible());
    EXPECT_FALSE(test::txtFields(f, 1)->isVisible());
    EXPECT_FALSE(test::txtFields(f, 2)->isVisible());
    EXPECT_FALSE(test::button(f, "cmdRefresh")->isVisible());
    EXPECT_EQ(test::button(f, "cmdAdd")->text(), "&Ajouter");
    EXPECT_EQ(test::button(f, "cmdDelete")->text(), "&Supprimer");
    EXPECT_EQ(test::button(f, "cmdUpdate")->text(), "&Enregistrer");

    test::navigatorButton(f, "Suivant")->click();
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CM1");
    EXPECT_EQ(t.caption(f), "Enregistrement: 2");
    test::navigatorButton(f, "Dernier")->click();
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CE2");
    EXPECT_EQ(t.caption(f), "Enregistrement: 4");
    test::navigatorButton(f, "Suivant")->click(); // past the end: stays on the last
    EXPECT_EQ(t.caption(f), "Enregistrement: 4");
    test::navigatorButton(f, "Precedent")->click();
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CP");
    test::navigatorButton(f, "Premier")->click();
    test::navigatorButton(f, "Precedent")->click(); // before the start: stays on the first
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CE1");
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    EXPECT_TRUE(t.responder.messages().empty());
}

TEST(ClassesForm, AddFillsTeacherAndGroupAndUpdateKeepsTheRecordCurrent) {
    Classes t;
    auto* f = t.open<frmCLASSES>();
    test::button(f, "cmdAdd")->click();
    EXPECT_EQ(t.caption(f), "Enregistrement: 0");
    EXPECT_EQ(test::txtFields(f, 0)->text(), "");
    EXPECT_EQ(test::txtFields(f, 1)->text(), QString::number(t.teacher));
    EXPECT_EQ(test::txtFields(f, 2)->text(), "a");
    test::txtFields(f, 0)->setText("AAA"); // would sort first
    test::button(f, "cmdUpdate")->click();
    EXPECT_EQ(t.caption(f), "Enregistrement: 4");
    EXPECT_EQ(test::txtFields(f, 0)->text(), "AAA");
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP", "AAA"}));
    EXPECT_EQ(t.column("CLASSES", "id_prof", "id_classe='AAA'"),
              QStringList({QString::number(t.teacher)}));
    EXPECT_EQ(t.column("CLASSES", "id_gpe", "id_classe='AAA'"), QStringList({"a"}));
}

TEST(ClassesForm, AChangeIsWrittenWhenAnotherRecordBecomesCurrent) {
    Classes t;
    auto* f = t.open<frmCLASSES>();
    QTest::keyClicks(test::txtFields(f, 0), "X");
    f->moveNext();
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1X", "CM1", "CP"}));
    // A new record typed and left by a move is written too.
    test::button(f, "cmdAdd")->click();
    test::txtFields(f, 0)->setText("CM2");
    test::navigatorButton(f, "Premier")->click();
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1X", "CM1", "CP", "CM2"}));
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CE1X");
}

TEST(ClassesForm, DeleteMovesToTheNextThenTheLastAndEmptiesCleanly) {
    Classes t;
    auto* f = t.open<frmCLASSES>();
    test::button(f, "cmdDelete")->click(); // CE1: the next one shows
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CM1");
    EXPECT_EQ(t.caption(f), "Enregistrement: 1");
    f->moveLast();
    test::button(f, "cmdDelete")->click(); // the last: the new last shows
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CM1");
    test::button(f, "cmdDelete")->click(); // the only one: nothing left
    EXPECT_EQ(t.count("CLASSES"), 0);
    EXPECT_EQ(test::txtFields(f, 0)->text(), "");
    EXPECT_EQ(t.caption(f), "Enregistrement: 0");
    EXPECT_TRUE(test::txtFields(f, 0)->isReadOnly()); // no record to type into
    test::button(f, "cmdDelete")->click();            // nothing happens
    test::button(f, "cmdUpdate")->click();
    EXPECT_TRUE(t.responder.messages().empty());
    // The form stays usable.
    test::button(f, "cmdAdd")->click();
    EXPECT_FALSE(test::txtFields(f, 0)->isReadOnly());
    test::txtFields(f, 0)->setText("CE1");
    test::button(f, "cmdUpdate")->click();
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1"}));
    EXPECT_EQ(t.caption(f), "Enregistrement: 1");
}

TEST(ClassesForm, DeleteOnANewRecordDropsIt) {
    Classes t;
    auto* f = t.open<frmCLASSES>();
    test::button(f, "cmdAdd")->click();
    test::txtFields(f, 0)->setText("CM2");
    test::button(f, "cmdDelete")->click();
    EXPECT_EQ(t.count("CLASSES"), 3);
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CP");
    EXPECT_EQ(t.caption(f), "Enregistrement: 3");
}

TEST(ClassesForm, ClosingPurgesIncompleteClassesOfAnyone) {
    Classes t;
    t.database.db()->execute(
        "INSERT INTO CLASSES (id_classe, id_prof, id_gpe) VALUES (NULL, 1, 'a');");
    t.database.db()->execute(
        "INSERT INTO CLASSES (id_classe, id_prof, id_gpe) VALUES ('X', NULL, 'a');");
    t.database.db()->execute(
        "INSERT INTO CLASSES (id_classe, id_prof, id_gpe) VALUES ('Y', 7, NULL);");
    auto* f = t.open<frmCLASSES>();
    test::button(f, "cmdAdd")->click(); // started and left without a name
    auto* g = t.open<frmCLASSES>();
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP"}));
    // The other instance is independent and still works.
    ASSERT_TRUE(g->isLoaded());
    EXPECT_TRUE(g->moveLast());
    EXPECT_EQ(test::txtFields(g, 0)->text(), "Y"); // as read when it opened
    EXPECT_TRUE(t.responder.messages().empty());
    // A change to a row another window deleted is refused, not lost in silence.
    test::txtFields(g, 0)->setText("Z");
    EXPECT_FALSE(g->moveFirst());
    ASSERT_EQ(t.responder.messages().size(), 1u);
    EXPECT_TRUE(t.responder.texts()[0].startsWith("Data error event hit err:"));
    t.responder.answer(forms::MsgResult::OK);
    t.responder.answer(forms::MsgResult::Yes); // close without it
    EXPECT_TRUE(g->Unload());
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP"}));
}

TEST(ClassesForm, PlacementDefaultsAndKeys) {
    Classes t;
    auto* f = t.open<frmCLASSES>();
    EXPECT_FLOAT_EQ(f->Width(), 7200);
    EXPECT_FLOAT_EQ(f->Height(), 3270);
    EXPECT_FLOAT_EQ(f->Left(), 3600);
    EXPECT_FLOAT_EQ(f->Top(), 1000);
    f->Move(300, 450, 6000, 3000);
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(test::storedSetting("SaisieClass_Width", ""), "6000");
    EXPECT_EQ(test::storedSetting("SaisieClass_Height", ""), "3000");
    EXPECT_EQ(test::storedSetting("SaisieClass_Left", ""), "300");
    EXPECT_EQ(test::storedSetting("SaisieClass_Top", ""), "450");
    auto* g = t.open<frmCLASSES>();
    EXPECT_FLOAT_EQ(g->Width(), 6000);
    EXPECT_FLOAT_EQ(g->Left(), 300);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

} // namespace
