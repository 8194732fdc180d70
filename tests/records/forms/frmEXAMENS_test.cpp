#include "forms_fixture.h"
#include "records/forms/frmEXAMENS.h"
#include "support/stand_in_card.h"

#include <QComboBox>

using namespace ovane;
using ovane::test::FormsFixture;

namespace {

struct Exams : FormsFixture {
    int paul = 0, lea = 0, hugo = 0;
    Exams() {
        database.addClass("CM2", 42);
        paul = database.addPupil("MARTIN", "Paul", QDate(2016, 1, 1), true, "CM2");
        lea = database.addPupil("MARTIN", "Léa", QDate(2018, 3, 4), false, "CE1");
        hugo = database.addPupil("PETIT", "Hugo", QDate(2018, 5, 6), true, "CE1");
        database.addMark(QDate(2026, 10, 1), 2, teacher, lea, 14.5);
    }
    // Fills the entry boxes in the order the window imposes.
    static void typeMark(frmEXAMENS* f, const QString& date, const QString& subject,
                         const QString& pupil, const QString& mark) {
        test::txtFields(f, 1)->setText(date);
        f->CboMatiere_GotFocus();
        test::control<forms::ComboBox>(*f, "CboMatiere")->setEditText(subject);
        f->CboMatiere_LostFocus();
        f->CboEleve_GotFocus();
        test::control<forms::ComboBox>(*f, "CboEleve")->setEditText(pupil);
        f->CboEleve_LostFocus();
        f->txtFields_GotFocus(5);
        test::txtFields(f, 5)->setText(mark);
        f->txtFields_LostFocus(5);
    }
};

QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

TEST(ExamsForm, OpensInDisplayModeWithTheNamesOfTheMark) {
    Exams t;
    auto* f = t.open<frmEXAMENS>();
    EXPECT_EQ(f->Caption(), "SAISIE DES EXAMENS");
    EXPECT_FALSE(f->inEntryMode());
    EXPECT_EQ(t.caption(f), "Enregistrement: 1");
    EXPECT_EQ(test::txtFields(f, 1)->text(), "01/10/2026");
    EXPECT_EQ(test::txtFields(f, 5)->text(), "14.5");
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtMatière")->text(), "Mathématiques");
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtNom")->text(), "MARTIN");
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtPrenom")->text(), "Léa");
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(test::txtFields(f, i)->isReadOnly()) << i;
    EXPECT_TRUE(test::control<forms::TextBox>(*f, "TxtNom")->isVisible());
    EXPECT_FALSE(test::control<forms::ComboBox>(*f, "CboMatiere")->isVisible());
    EXPECT_FALSE(test::control<forms::Label>(*f, "LblAvert")->isVisible());
    EXPECT_FALSE(test::button(f, "cmdRefresh")->isVisible());
    EXPECT_EQ(items(test::control<forms::ComboBox>(*f, "CboMatiere")).size(), 10);
    EXPECT_EQ(items(test::control<forms::ComboBox>(*f, "CboMatiere")).first(),
              "Art plastique"); // sorted
    // Only the current class of the logged-in teacher.
    EXPECT_EQ(items(test::control<forms::ComboBox>(*f, "CboEleve")),
              QStringList({"MARTIN", "PETIT"}));
    EXPECT_FLOAT_EQ(f->Width(), 10080);
    EXPECT_FLOAT_EQ(f->Height(), 4360);
    EXPECT_TRUE(t.responder.messages().empty());
}

TEST(ExamsForm, AddsOneMarkChosenByNames) {
    Exams t;
    auto* f = t.open<frmEXAMENS>();
    f->cmdAdd_Click();
    EXPECT_TRUE(f->inEntryMode());
    EXPECT_TRUE(test::control<forms::ComboBox>(*f, "CboMatiere")->isVisible());
    EXPECT_FALSE(test::control<forms::TextBox>(*f, "TxtNom")->isVisible());
    EXPECT_FALSE(test::txtFields(f, 1)->isReadOnly());
    EXPECT_FALSE(test::txtFields(f, 5)->isReadOnly());
    EXPECT_EQ(test::txtFields(f, 3)->text(), QString::number(t.teacher));
    EXPECT_EQ(t.caption(f), "Enregistrement: 0");
    Exams::typeMark(f, "12/11/2026", "Histoire", "PETIT", "17.5");
    EXPECT_EQ(test::txtFields(f, 2)->text(), "4");
    EXPECT_EQ(test::txtFields(f, 4)->text(), QString::number(t.hugo));
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtChoixPrenom")->text(), "Hugo");
    EXPECT_TRUE(test::control<forms::Label>(*f, "LblAvert")->isVisible());
    EXPECT_EQ(test::control<forms::Label>(*f, "LblAvert")->text(),
              "N'oubliez pas de cliquer sur \"Enregistrer\" pour enregistrer l'examen !");
    EXPECT_TRUE(t.responder.messages().empty());
    f->cmdUpdate_Click();
    EXPECT_FALSE(f->inEntryMode());
    EXPECT_FALSE(test::control<forms::Label>(*f, "LblAvert")->isVisible());
    EXPECT_TRUE(t.responder.messages().empty());
    EXPECT_EQ(t.column("EXAMENS", "note"), QStringList({"14.5", "17.5"}));
    EXPECT_EQ(t.column("EXAMENS", "date", "note=17.5"), QStringList({"2026-11-12"}));
    EXPECT_EQ(t.column("EXAMENS", "id_prof", "note=17.5"),
              QStringList({QString::number(t.teacher)}));
    EXPECT_EQ(t.caption(f), "Enregistrement: 2");
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtMatière")->text(), "Histoire");
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtNom")->text(), "PETIT");
    // The date and mark boxes stay open for the next marks, and a mark changed there is
    // still checked.
    EXPECT_FALSE(test::txtFields(f, 5)->isReadOnly());
    test::txtFields(f, 5)->setText("25");
    f->txtFields_LostFocus(5);
    EXPECT_EQ(t.responder.texts(), QStringList({"La note n'est pas valable !"}));
    EXPECT_EQ(test::txtFields(f, 5)->text(), "");
}

TEST(ExamsForm, TheFocusHandlersImposeTheOrderOfEntry) {
    Exams t;
    auto* f = t.open<frmEXAMENS>();
    // In display mode nothing is asked.
    f->txtFields_GotFocus(5);
    f->txtFields_LostFocus(5);
    f->CboEleve_GotFocus();
    EXPECT_TRUE(t.responder.messages().empty());
    f->cmdAdd_Click();
    f->CboMatiere_GotFocus();
    f->CboEleve_GotFocus();
    f->txtFields_GotFocus(5);
    f->txtFields_LostFocus(5);
    EXPECT_EQ(t.responder.texts(), QStringList({"Vous devez saisir la date de l'examen",
                                                "Vous devez saisir la matière de l'examen",
                                                "vous devez choisir un élève dans la liste",
                                                "Vous devez saisir les données de l'examen"}));
    EXPECT_FALSE(test::control<forms::Label>(*f, "LblAvert")->isVisible());
}

TEST(ExamsForm, MarksFrom0To20AreAcceptedWhateverTheScale) {
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"0", true},     {"20", true},    {"12.5", true}, {"12,5", false},
                          {"20.5", false}, {"-0.5", false}, {"abc", false}, {"1e9", false}};
    for (bool outOf10 : {false, true}) {
        for (const Case& c : cases) {
            Exams t;
            session().NotesSur10 = outOf10;
            auto* f = t.open<frmEXAMENS>();
            f->cmdAdd_Click();
            Exams::typeMark(f, "12/11/2026", "Histoire", "PETIT", QString::fromLatin1(c.text));
            if (c.accepted) {
                EXPECT_TRUE(t.responder.messages().empty()) << c.text;
                EXPECT_EQ(test::txtFields(f, 5)->text(), QString::fromLatin1(c.text));
            } else {
                EXPECT_EQ(t.responder.texts(), QStringList({"La note n'est pas valable !"}))
                    << c.text;
                EXPECT_EQ(test::txtFields(f, 5)->text(), "") << c.text;
            }
        }
    }
}

TEST(ExamsForm, SamePupilNameTakesTheFirstInTheIndexWhateverTheClass) {
    Exams t;
    auto* f = t.open<frmEXAMENS>();
    f->cmdAdd_Click();
    Exams::typeMark(f, "12/11/2026", "Français", "martin", "10");
    EXPECT_EQ(test::txtFields(f, 4)->text(), QString::number(t.paul));
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtChoixPrenom")->text(), "Paul");
    EXPECT_EQ(test::txtFields(f, 2)->text(), "1");
}

TEST(ExamsForm, ANameMatchingNoRowIsRefused) {
    Exams t;
    auto* f = t.open<frmEXAMENS>();
    f->cmdAdd_Click();
    test::txtFields(f, 1)->setText("12/11/2026");
    test::control<forms::ComboBox>(*f, "CboMatiere")->setEditText("Latin");
    f->CboMatiere_LostFocus();
    EXPECT_EQ(test::txtFields(f, 2)->text(), "");
    test::control<forms::ComboBox>(*f, "CboEleve")->setEditText("INCONNU");
    f->CboEleve_LostFocus();
    EXPECT_EQ(test::txtFields(f, 4)->text(), "");
    EXPECT_EQ(t.responder.texts(),
              QStringList({"La matière « Latin » n'existe pas : choisissez-la dans la liste.",
                           "L'élève « INCONNU » n'existe pas : choisissez-le dans la liste."}));
}

TEST(ExamsForm, AStoreRefusedOnTheDateSaysWhyAndKeepsTheEntry) {
    Exams t;
    auto* f = t.open<frmEXAMENS>();
    f->cmdAdd_Click();
    Exams::typeMark(f, "12_11_2026", "Histoire", "PETIT", "12");
    f->cmdUpdate_Click();
    EXPECT_EQ(t.responder.texts(),
              QStringList({"Le séparateur de date n'est pas conforme avec celui du système"}));
    EXPECT_TRUE(f->inEntryMode());
    EXPECT_EQ(test::txtFields(f, 5)->text(), "12");
    EXPECT_EQ(t.count("EXAMENS"), 1);
    t.responder.clear();
    test::txtFields(f, 1)->setText("31/11/2026"); // no such day
    f->cmdUpdate_Click();
    ASSERT_EQ(t.responder.messages().size(), 1u);
    EXPECT_TRUE(t.responder.texts()[0].startsWith("L'examen n'a pas été enregistré : "));
    t.responder.clear();
    test::txtFields(f, 1)->setText("30/11/2026");
    f->cmdUpdate_Click();
    EXPECT_TRUE(t.responder.messages().empty());
    EXPECT_EQ(t.column("EXAMENS", "date", "note=12"), QStringList({"2026-11-30"}));
}

TEST(ExamsForm, DeactivationPurgesUndatedAndEmptyMarksUnlessAMarkGridIsOpen) {
    Exams t;
    t.database.addMark(QVariant(), 3, t.teacher, t.lea, 12);                       // no date
    t.database.addMark(QDate(2026, 10, 2), 3, QVariant(), QVariant(), QVariant()); // kept
    t.database.addMark(QDate(2026, 10, 3), QVariant(), t.teacher, QVariant(),
                       QVariant()); // deleted
    auto* f = t.open<frmEXAMENS>();
    {
        forms::Form grid(QStringLiteral("FrmGrille"));
        grid.load();
        f->Form_Deactivate();
        EXPECT_EQ(t.count("EXAMENS"), 4);
        grid.Unload();
    }
    f->Form_Deactivate();
    QStringList dates = t.column("EXAMENS", "date");
    dates.sort();
    EXPECT_EQ(dates, QStringList({"2026-10-01", "2026-10-02"}));
}

TEST(ExamsForm, ClosingReloadsEveryReportCardAndSavesThePlacement) {
    Exams t;
    auto* doc = new test::StandInCard;
    t.opened.emplace_back(doc);
    doc->load();
    auto* f = t.open<frmEXAMENS>();
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(doc->calls, QStringList({"Form_Resize", "Command1_Click"}));
    EXPECT_EQ(test::storedSetting("SaisieExam_Width", ""), "10080");
    EXPECT_EQ(test::storedSetting("SaisieExam_Left", ""), "2160");
}

TEST(ExamsForm, MovingShowsEachMarksNamesAndClearsThoseNotFound) {
    Exams t;
    t.database.addMark(QDate(2026, 10, 5), 99, t.teacher, 30000, 8); // no such subject nor pupil
    auto* f = t.open<frmEXAMENS>();
    f->moveNext();
    EXPECT_EQ(test::txtFields(f, 5)->text(), "8");
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtMatière")->text(), "");
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtNom")->text(), "");
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtPrenom")->text(), "");
    f->movePrevious();
    EXPECT_EQ(test::control<forms::TextBox>(*f, "TxtNom")->text(), "MARTIN");
}

TEST(ExamsForm, AClassWithoutPupilsLeavesTheListEmpty) {
    Exams t;
    t.database.addClass("VIDE", t.teacher);
    session().ClasseCourante = "VIDE";
    auto* f = t.open<frmEXAMENS>();
    EXPECT_EQ(test::control<forms::ComboBox>(*f, "CboEleve")->count(), 0);
    f->cmdAdd_Click();
    test::txtFields(f, 1)->setText("12/11/2026");
    test::control<forms::ComboBox>(*f, "CboMatiere")->setEditText("Histoire");
    f->CboMatiere_LostFocus();
    f->CboEleve_GotFocus();
    EXPECT_TRUE(t.responder.messages().empty());
}

TEST(ExamsForm, TabbingOutOfAnEmptyDateIsSentBackToIt) {
    Exams t;
    auto* f = t.open<frmEXAMENS>();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    test::button(f, "cmdAdd")->click();
    ASSERT_TRUE(test::txtFields(f, 1)->hasFocus());
    QTest::keyClick(test::txtFields(f, 1), Qt::Key_Tab);
    EXPECT_EQ(t.responder.texts(), QStringList({"Vous devez saisir la date de l'examen"}));
    EXPECT_TRUE(test::txtFields(f, 1)->hasFocus());
    // With a date, the subject list takes the focus; a subject typed there is looked up.
    t.responder.clear();
    QTest::keyClicks(test::txtFields(f, 1), "12/11/2026");
    QTest::keyClick(test::txtFields(f, 1), Qt::Key_Tab);
    ASSERT_TRUE(test::control<forms::ComboBox>(*f, "CboMatiere")->hasFocus());
    QTest::keyClicks(test::control<forms::ComboBox>(*f, "CboMatiere"), "Histoire");
    QTest::keyClick(test::control<forms::ComboBox>(*f, "CboMatiere"), Qt::Key_Tab);
    EXPECT_EQ(test::txtFields(f, 2)->text(), "4");
    EXPECT_TRUE(t.responder.messages().empty());
}

} // namespace
