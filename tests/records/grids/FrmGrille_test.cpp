/*
 * Tests the window where exam marks are typed in a grid, one row per pupil of the current class,
 * with a subject list and a date box above it. The fixture adds three pupils, shows the window,
 * and chooses a subject and date from the keyboard. Marks go into the grid's third column, and the
 * test then reads the EXAMENS table back in id_exam order. Load and close both purge rows that
 * lack a date, subject, teacher or mark. Each refusal message is captured by the responder, so a
 * test can check that it was shown exactly once, or not at all.
 */
#include "mark_grid_keys.h"
#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"
#include "records/unplaced_control.h"
#include "support/shown_window.h"
#include "support/stand_in_card.h"
#include "support/stored_settings.h"
#include "support/window_controls.h"

#include <QComboBox>
#include <QMdiSubWindow>

using namespace ovane;
using ovane::test::RecordsFixture;

namespace {

// Each test builds its own MarkGrid, so the database, the stored settings and the window start
// fresh.
struct MarkGrid : RecordsFixture, test::ShownWindow<FrmGrille> {
    int zoe = 0, adam = 0, other = 0;

    // The pupils are added in the order ZOE, AUTRE, ADAM, so their ids ascend in that order. Blank
    // rows are created in id order (ZOE, then ADAM), while the grid lists them by family name
    // (ADAM first, then ZOE). AUTRE is in CM2 and is expected to get no row.
    MarkGrid() {
        database.addClass("CM2", teacher);
        zoe = database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        other = database.addPupil("AUTRE", "Max", QDate(2016, 1, 1), true, "CM2");
        adam = database.addPupil("ADAM", "Noe", QDate(2018, 2, 2), true, "CE1");
    }
    // Chooses a subject by position from the keyboard and leaves the list, then types the
    // date in the date box, if one is given, and leaves it for the grid.
    void choose(int position, const QString& date = {}) {
        ASSERT_NO_FATAL_FAILURE(test::chooseSubjectAndDate(*form, position, date));
    }
    // The grid control is looked up by its name in the form.
    grid::DBGrid* marks() { return test::control<grid::DBGrid>(*form, "DBGrid1"); }
    // Column 2 is the NOTE column. The call returns false when the cell refuses the text.
    bool mark(int row, const QString& text) { return test::typeInto(marks(), row, 2, text); }

    struct Row {
        // These stay raw QVariants so that a column left empty can be checked with isNull rather
        // than read back as 0.
        QVariant date, idMat, idProf, idEleve, mark;
    };
    std::vector<Row> rows() {
        std::vector<Row> out;
        // Ordering by id_exam gives rows in insertion order, which is what the index-based checks
        // below rely on.
        auto rs = database.db()->openRecordset("SELECT * FROM EXAMENS ORDER BY id_exam;");
        for (; !rs->eof(); rs->moveNext())
            out.push_back({rs->field("date"), rs->field("id_mat"), rs->field("id_prof"),
                           rs->field("id_eleve"), rs->field("note")});
        return out;
    }
};

// The table starts with three rows: one complete, one without a mark, and one blank. Loading the
// window keeps the complete row, purges the other two, and appends a blank row for ZOE and for
// ADAM.
TEST(FrmGrille, LoadPurgesAndAddsOneBlankRowPerPupilOfTheClassInIdOrder) {
    MarkGrid g;
    const int kept = g.database.addMark(QDate(2026, 10, 1), 1, g.teacher, g.other, 15.0);
    g.database.addMark(QDate(2026, 10, 1), 1, g.teacher, g.other, QVariant()); // incomplete: purged
    g.database.addMark({}, {}, {}, g.zoe, {});                                 // blank: purged
    g.show();
    const auto rows = g.rows();
    // That makes three rows: the one kept plus the two new blank rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].mark.toDouble(), 15.0);
    EXPECT_EQ(rows[1].idEleve.toInt(), g.zoe);
    EXPECT_EQ(rows[2].idEleve.toInt(), g.adam);
    for (int i : {1, 2})
        EXPECT_TRUE(rows[i].date.isNull() && rows[i].idMat.isNull() && rows[i].mark.isNull());
    Q_UNUSED(kept);
    // The grid shows the blank rows only, family names in order.
    grid::DBGrid* grid = g.marks();
    // The complete mark belongs to AUTRE's class, so only the two blank rows appear.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(test::cell(grid, 0, 0), "ADAM");
    EXPECT_EQ(test::cell(grid, 1, 1), "Lou");
    EXPECT_EQ(grid->Columns(2).Caption(), "NOTE");
    // The subject's id_mat is its position in the list plus one. For example, position 6 is stored
    // as 7, and position 1 (Mathématiques) is stored as 2.
    EXPECT_EQ(test::control<forms::ComboBox>(*g.form, "Combo1")->count(), 10);
    EXPECT_EQ(test::control<forms::ComboBox>(*g.form, "Combo1")->itemText(6),
              "Education civique"); // stored as id_mat 7
    EXPECT_EQ(g.form->Caption(), "GRILLE DE SAISIE DES NOTES D'EXAMEN");
}

TEST(FrmGrille, MarkBoundsOutOfTwentyAndOutOfTen) {
    struct Case {
        bool outOf10;
        QString text;
        bool accepted;
    } cases[] = {
        {false, "0", true},     {false, "20", true}, {false, "12.5", true}, {false, "20.5", false},
        {false, "-0.5", false}, {true, "10", true},  {true, "10.5", false},
    }; // a text that is no number: mark_text_test.cpp
    // Setting "FormatNote" to "-1" sets the bound to 10, and "0" sets it to 20. A refused case
    // shows one message and leaves the cell empty. Both 20.5 and -0.5 fall outside 0–20.
    for (const Case& c : cases) {
        MarkGrid g;
        test::storeSetting("FormatNote", c.outOf10 ? "-1" : "0");
        ASSERT_NO_FATAL_FAILURE(g.showActive());
        g.choose(0);
        EXPECT_EQ(g.mark(0, c.text), c.accepted) << c.text.toStdString();
        const QString expected = c.outOf10 ? "La note doit être comprise entre 0 et 10 !"
                                           : "La note doit être comprise entre 0 et 20 !";
        if (c.accepted) {
            EXPECT_TRUE(g.responder.texts().isEmpty()) << c.text.toStdString();
            EXPECT_EQ(test::cell(g.marks(), 0, 2), c.text);
        } else {
            EXPECT_EQ(g.responder.texts(), QStringList{expected}) << c.text.toStdString();
            EXPECT_EQ(test::cell(g.marks(), 0, 2), "");
        }
    }
}

// Clearing a cell that already holds a mark is refused with no message, and the earlier mark stays
// in place.
TEST(FrmGrille, AnErasedMarkIsRefusedSilently) {
    MarkGrid g;
    ASSERT_NO_FATAL_FAILURE(g.showActive());
    g.choose(0);
    ASSERT_TRUE(g.mark(0, "14"));
    EXPECT_FALSE(g.mark(0, ""));
    EXPECT_TRUE(g.responder.texts().isEmpty());
    EXPECT_EQ(test::cell(g.marks(), 0, 2), "14");
}

// Grid row 0 is ADAM and grid row 1 is ZOE. In the table, ZOE's blank row was created first, so
// rows[0] belongs to ZOE and rows[1] to ADAM.
TEST(FrmGrille, EachRowKeepsTheSubjectDateAndTeacherOfItsMark) {
    MarkGrid g;
    ASSERT_NO_FATAL_FAILURE(g.showActive());
    g.choose(1, "15/11/2026"); // Mathématiques
    ASSERT_TRUE(g.mark(0, "12"));
    g.choose(6); // "Education civique"; leaving the list puts today in the date box
    // 16/12/2026 is the date the test expects as today.
    EXPECT_EQ(g.form->DateSaisie(), QDate(2026, 12, 16));
    ASSERT_TRUE(g.mark(1, "8.5"));
    // Closing from the control menu writes the marks typed so far, and each row keeps its own
    // subject and date.
    ASSERT_TRUE(g.form->Unload(forms::UnloadMode::FromControlMenu));
    const auto rows = g.rows();
    ASSERT_EQ(rows.size(), 2u); // ZOE (row 1 of the grid) then ADAM, in id order
    EXPECT_EQ(rows[1].idEleve.toInt(), g.adam);
    EXPECT_EQ(rows[1].idMat.toInt(), 2);
    EXPECT_EQ(rows[1].date.toDate(), QDate(2026, 11, 15));
    EXPECT_EQ(rows[1].mark.toDouble(), 12.0);
    EXPECT_EQ(rows[0].idMat.toInt(), 7);
    EXPECT_EQ(rows[0].date.toDate(), QDate(2026, 12, 16));
    EXPECT_EQ(rows[0].mark.toDouble(), 8.5);
    EXPECT_EQ(rows[0].idProf.toInt(), g.teacher);
}

// After closing, the rows kept are ADAM's 17 and the complete 9.0 mark. ZOE's blank row, AUTRE's
// blank row and the row without a mark are all purged.
TEST(FrmGrille, ClosePurgesEveryIncompleteRowAndKeepsTheLastTypedMark) {
    MarkGrid g;
    ASSERT_NO_FATAL_FAILURE(g.showActive());
    g.choose(0, "01/12/2026");
    ASSERT_TRUE(g.mark(0, "17"));                // still the current row at closing: written first
    g.database.addMark({}, {}, {}, g.other, {}); // another class's blank row
    g.database.addMark(QDate(2026, 12, 1), 3, g.teacher, g.other, {}); // incomplete
    const int complete = g.database.addMark(QDate(2026, 12, 1), 3, g.teacher, g.other, 9.0);
    // The call list is cleared after Show, so it records only what closing the grid does to the
    // card window.
    auto doc = new test::StandInCard;
    doc->Show();
    doc->calls.clear();
    g.form->CmdOk_Click();
    const auto rows = g.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].idEleve.toInt(), g.adam);
    EXPECT_EQ(rows[0].mark.toDouble(), 17.0);
    EXPECT_EQ(rows[1].mark.toDouble(), 9.0);
    Q_UNUSED(complete);
    EXPECT_EQ(doc->calls, (QStringList{"Form_Resize", "Command1_Click"}));
    // The saved top position is compared within 20 because it is stored in whole pixels.
    EXPECT_NEAR(test::storedSetting("SaisieGridNote_Top", "none").toDouble(), 1000,
                20); // whole pixels
    doc->Unload();
}

// The second window's load deletes the first window's blank rows. Writing row 0 then fails when
// the current cell moves off it.
TEST(FrmGrille, ARowPurgedByAnotherWindowIsReportedWhenWritten) {
    MarkGrid g;
    ASSERT_NO_FATAL_FAILURE(g.showActive());
    g.choose(0, "01/12/2026");
    auto* second = new FrmGrille; // its load purges the first window's blank rows
    second->Show();
    ASSERT_TRUE(g.mark(0, "13"));
    // A move made from code throws the database error to the caller.
    EXPECT_THROW(g.marks()->setCurrentCell(1, 2), db::DbError);
    // The user's own move off the row is refused with the grid's message.
    g.responder.clear();
    QTest::keyClick(g.marks()->view(), Qt::Key_Down);
    ASSERT_EQ(g.responder.texts().size(), 1);
    EXPECT_TRUE(g.responder.texts()[0].startsWith("Ovane ne peut pas enregistrer la ligne : "));
    EXPECT_TRUE(g.responder.texts()[0].endsWith(
        "\nCorrigez-la, ou appuyez sur Échap pour annuler ses modifications."));
    EXPECT_EQ(g.marks()->Row(), 0);
    g.responder.clear();
    EXPECT_TRUE(g.form->Unload()); // reported, and the window still closes
    ASSERT_EQ(g.responder.texts().size(), 1);
    EXPECT_TRUE(g.responder.texts()[0].startsWith(
        "Ovane ne peut pas enregistrer la dernière note saisie : "));
    second->Unload();
}

// The class VIDE has no pupils, so the grid is empty but its focus paths must still work.
TEST(FrmGrille, BadDatesAreRefusedAndAClassWithoutPupilsStaysUsable) {
    MarkGrid g;
    session().ClasseCourante = "VIDE";
    ASSERT_NO_FATAL_FAILURE(g.showActive());
    EXPECT_EQ(g.marks()->rowCount(), 0);
    auto* list = test::control<forms::ComboBox>(*g.form, "Combo1");
    auto* dateBox = test::control<forms::TextBox>(*g.form, "Text3");
    test::pressKey(Qt::Key_Tab); // no subject chosen
    EXPECT_EQ(g.responder.texts(), QStringList{"Vous devez choisir une matière dans la liste"});
    EXPECT_EQ(test::focused(), list);
    g.responder.clear();
    test::pressKey(Qt::Key_Down);
    test::pressKey(Qt::Key_Tab);
    ASSERT_EQ(test::focused(), dateBox);
    test::pressKey(Qt::Key_A, Qt::ControlModifier);
    // Day 32 and month 13 make this date invalid.
    test::typeKeys("32/13/2026");
    test::pressKey(Qt::Key_Tab);
    EXPECT_EQ(g.responder.texts(),
              QStringList{"La date doit être au format JJ/MM/AAAA, par ex: 01/01/2000"});
    EXPECT_EQ(test::focused(), dateBox);
    EXPECT_EQ(dateBox->text(), "16/12/2026"); // what the box held before
    EXPECT_EQ(g.form->DateSaisie(), QDate(1899, 12, 30));
    // Through the empty grid and out of it, with Tab and with a click: nothing to move to.
    g.responder.clear();
    test::pressKey(Qt::Key_Tab);
    EXPECT_TRUE(g.marks()->isAncestorOf(test::focused()));
    EXPECT_EQ(g.form->DateSaisie(), QDate(2026, 12, 16));
    test::pressKey(Qt::Key_Tab);
    EXPECT_EQ(test::focused(), test::control<forms::CommandButton>(*g.form, "CmdOk"));
    QTest::mouseClick(g.marks()->view()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(g.marks()->isAncestorOf(test::focused()));
    test::pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(test::focused(), dateBox);
    EXPECT_TRUE(g.responder.texts().isEmpty()) << g.responder.texts().join("|").toStdString();
    EXPECT_TRUE(g.form->Unload());
    // An empty class leaves nothing to write, so the table stays empty.
    EXPECT_TRUE(g.rows().empty());
}

// A control that the layout does not place is reported by name as a fault.
TEST(FrmGrille, AControlAddedWithoutAPlaceIsALayoutFault) {
    MarkGrid g;
    g.show();
    EXPECT_EQ(test::faultsOfAnUnplacedControl(*g.form),
              QStringList{"FrmGrille: the layout gives no place to Check1"});
}

} // namespace
