#include "forms_fixture.h"
#include "records/forms/frmCLASSES.h"
#include "records/forms/register.h"

#include <QMdiSubWindow>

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

// A class name typed twice: the teacher clicks into the box, selects what it holds and types
// over it, key by key, then stores it with the buttons or the navigator.
const QString kRefusedClass =
    QStringLiteral("Data error event hit err:Cette classe existe déjà : rien n'a été enregistré.");

void typeClassName(frmCLASSES* f, const QString& name) {
    forms::TextBox* box = test::txtFields(f, 0);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (name.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, name);
    ASSERT_EQ(box->text(), name);
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

TEST(ClassesForm, ANewClassNamedAsAnotherIsRefusedHoweverItIsWritten) {
    // The engine compares texts without regard to case, and blanks around a name cannot be
    // seen: each of these is the class CM1 again. Accents make another name, as they do for
    // the engine.
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {
        {"CM1", true}, {"cm1", true},   {" CM1", true},  {"CM1 ", true},
        {"Cm1", true}, {"CM1A", false}, {"CM 1", false}, {"CÉ1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Classes t;
        test::MdiHost host;
        auto* f = t.open<frmCLASSES>();
        QApplication::processEvents();
        const QString typed = QString::fromUtf8(c.typed);
        click(test::button(f, "cmdAdd"));
        typeClassName(f, typed);
        click(test::button(f, "cmdUpdate"));
        if (!c.refused) {
            EXPECT_TRUE(t.responder.texts().isEmpty());
            EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP", typed}));
            continue;
        }
        EXPECT_EQ(t.responder.texts(), QStringList{kRefusedClass});
        EXPECT_EQ(test::txtFields(f, 0)->text(), typed); // kept as typed
        EXPECT_EQ(t.caption(f), "Enregistrement: 0");
        EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP"}));

        // Moving to another record would write it: refused the same way, the move not made.
        t.responder.clear();
        click(test::navigatorButton(f, "Premier"));
        EXPECT_EQ(t.responder.texts(), QStringList{kRefusedClass});
        EXPECT_EQ(test::txtFields(f, 0)->text(), typed);
        EXPECT_EQ(t.caption(f), "Enregistrement: 0");
        // So would Ajouter.
        t.responder.clear();
        click(test::button(f, "cmdAdd"));
        EXPECT_EQ(t.responder.texts(), QStringList{kRefusedClass});
        EXPECT_EQ(test::txtFields(f, 0)->text(), typed);

        // Closing the window: refused, then the question; "Non" keeps the window as it is,
        // "Oui" closes it without the record.
        t.responder.clear();
        t.responder.answer(forms::MsgResult::OK);
        t.responder.answer(forms::MsgResult::No);
        f->subWindow()->close();
        ASSERT_EQ(t.responder.texts().size(), 2);
        EXPECT_EQ(t.responder.texts()[0], kRefusedClass);
        EXPECT_TRUE(f->isLoaded());
        EXPECT_EQ(test::txtFields(f, 0)->text(), typed);
        t.responder.answer(forms::MsgResult::OK);
        t.responder.answer(forms::MsgResult::Yes);
        f->subWindow()->close();
        EXPECT_FALSE(f->isLoaded());
        EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP"}));
    }
}

TEST(ClassesForm, RenamingAClassToAnotherOnesNameIsRefusedAndItsOwnRespellingIsNot) {
    Classes t;
    test::MdiHost host;
    auto* f = t.open<frmCLASSES>();
    QApplication::processEvents();
    typeClassName(f, "cp"); // CE1 renamed as the class CP
    click(test::navigatorButton(f, "Suivant"));
    EXPECT_EQ(t.responder.texts(), QStringList{kRefusedClass});
    EXPECT_EQ(t.caption(f), "Enregistrement: 1");
    EXPECT_EQ(test::txtFields(f, 0)->text(), "cp");
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP"}));

    // The same class in other letters is no other class: stored.
    t.responder.clear();
    typeClassName(f, "ce1");
    click(test::button(f, "cmdUpdate"));
    EXPECT_TRUE(t.responder.texts().isEmpty()) << t.responder.texts().join("|").toStdString();
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"ce1", "CM1", "CP"}));
    click(test::navigatorButton(f, "Suivant")); // CM1, typed over as it stands
    typeClassName(f, "CM1");
    click(test::navigatorButton(f, "Suivant"));
    EXPECT_TRUE(t.responder.texts().isEmpty()) << t.responder.texts().join("|").toStdString();
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CP");
}

TEST(ClassesForm, AClassAddedByAnotherWindowMeanwhileIsRefusedToo) {
    Classes t;
    test::MdiHost host;
    auto* first = t.open<frmCLASSES>();
    auto* second = t.open<frmCLASSES>(); // read before the first one adds its class
    QApplication::processEvents();
    for (frmCLASSES* f : {first, second}) {
        f->activateWindow();
        click(test::button(f, "cmdAdd"));
        typeClassName(f, "CM2");
        click(test::button(f, "cmdUpdate"));
    }
    EXPECT_EQ(t.responder.texts(), QStringList{kRefusedClass});
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP", "CM2"}));
}

TEST(ClassesForm, AFileHoldingAClassTwiceOpensAndItsRecordsCanBeLeftUnchanged) {
    Classes t;
    t.database.addClass("CM1", t.teacher); // a second CM1, from before names were kept apart
    test::MdiHost host;
    auto* f = t.open<frmCLASSES>();
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i)
        click(test::navigatorButton(f, "Suivant"));
    EXPECT_EQ(t.caption(f), "Enregistrement: 4");
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CM1");
    typeClassName(f, "CM1"); // typed again as it stands
    click(test::navigatorButton(f, "Premier"));
    EXPECT_TRUE(t.responder.texts().isEmpty()) << t.responder.texts().join("|").toStdString();
    // One of the two made another class: nothing stands in the way.
    click(test::navigatorButton(f, "Dernier"));
    typeClassName(f, "CM2");
    click(test::button(f, "cmdUpdate"));
    EXPECT_TRUE(t.responder.texts().isEmpty()) << t.responder.texts().join("|").toStdString();
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM1", "CP", "CM2"}));
}

} // namespace
