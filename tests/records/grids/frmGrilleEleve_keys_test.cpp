// The pupil grid driven as a teacher drives it: keys sent to the widget that has the focus,
// clicks on cells and on the record selector.

#include "pupil_grid_window.h"
#include "support/real_message_box.h"
#include "support/window_controls.h"

#include <QHeaderView>
#include <functional>

using namespace ovane;
using namespace ovane::test;

namespace {

struct PupilGridKeys : PupilGridWindow {
    void clickCell(int row, int col) {
        QTableView* v = grid->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(row, col)).center());
        QApplication::processEvents();
    }
    void clickRecordSelector(int row) {
        QHeaderView* h = grid->view()->verticalHeader();
        QTest::mouseClick(
            h->viewport(), Qt::LeftButton, {},
            QPoint(h->width() / 2, h->sectionViewportPosition(row) + h->sectionSize(row) / 2));
        QApplication::processEvents();
    }
    std::pair<int, int> cell() const { return {grid->Row(), grid->Col()}; }
};

// The grid is entered on the family name of the first pupil in view, whichever cell was
// current when it was left; the focus going to another window and coming back moves nothing.
TEST(PupilGridKeys, TheGridIsEnteredOnTheFirstFamilyNameInView) {
    PupilGridKeys g;
    for (int i = 0; i < 30; ++i)
        g.database.addPupil(QStringLiteral("ELEVE%1").arg(i, 2, 10, QChar('0')), "Noe",
                            QDate(2018, 1, 1), true, "CE1");
    ASSERT_NO_FATAL_FAILURE(g.openActive());
    EXPECT_EQ(g.cell(), std::make_pair(0, 0));
    for (int i = 0; i < 4; ++i)
        pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(g.cell(), std::make_pair(4, 2));

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    g.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g.form));
    QApplication::processEvents();
    EXPECT_TRUE(g.grid->isAncestorOf(focused()));
    EXPECT_EQ(g.cell(), std::make_pair(4, 2));

    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Tab); // after the last column: to OK
    ASSERT_EQ(focused(), test::control<forms::CommandButton>(*g.form, "CmdOk"));
    turnWheelDown(g.grid->view()->viewport(), 2);
    const int firstInView = g.grid->FirstRow();
    ASSERT_GT(firstInView, 4);
    pressKey(Qt::Key_Tab, Qt::ShiftModifier); // back into the grid
    ASSERT_TRUE(g.grid->isAncestorOf(focused()));
    EXPECT_EQ(g.cell(), std::make_pair(firstInView, 0));
    EXPECT_TRUE(g.responder.texts().isEmpty()) << g.responder.texts().join("|").toStdString();
}

// After the message of a refused cell, or of "OK" stopping at a faulty cell, answered in its
// own window, the focus is back in the grid on that cell, and what is typed next goes there.
TEST(PupilGridKeys, AfterARefusalTheFocusIsBackOnTheCellToCorrect) {
    struct Case {
        const char* what;
        std::function<void(PupilGridKeys&)> refuse;
        QString message;
        std::pair<int, int> cell;
        QString correction, corrected;
    };
    const std::vector<Case> cases = {
        {"a family name rubbed out",
         [](PupilGridKeys&) {
             typeKeys("x");
             pressKey(Qt::Key_Backspace);
             pressKey(Qt::Key_Return);
         },
         "saisissez le nom de l'élève.",
         {0, 0},
         "durand",
         "DURAND"},
        {"a birth date that is no date",
         [](PupilGridKeys&) {
             pressKey(Qt::Key_Right);
             pressKey(Qt::Key_Right);
             typeKeys("abc");
             pressKey(Qt::Key_Return);
         },
         "le format des dates doit être de la forme JJ/MM/AAAA ex: 01/01/2000",
         {0, 2},
         "1/2/2000",
         "01/02/2000"},
        {"OK on a new pupil without a first name",
         [](PupilGridKeys& g) {
             pressKey(Qt::Key_Down);
             typeKeys("petit");
             pressKey(Qt::Key_Return);
             QTest::mouseClick(test::control<forms::CommandButton>(*g.form, "CmdOk"),
                               Qt::LeftButton);
         },
         "Vous devez saisir le prénom de l'élève.",
         {1, 1},
         "lou",
         "Lou"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PupilGridKeys g;
        g.database.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
        ASSERT_NO_FATAL_FAILURE(g.openActive());
        test::RealMessageBox boxes;
        c.refuse(g);
        boxes.waitForFocusBack();
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        ASSERT_TRUE(g.grid->isAncestorOf(focused()));
        EXPECT_EQ(g.cell(), c.cell);
        typeKeys(c.correction);
        pressKey(Qt::Key_Return);
        EXPECT_EQ(test::cell(g.grid, c.cell.first, c.cell.second), c.corrected);
        EXPECT_EQ(boxes.texts().size(), 1);
    }
}

// Tab, Shift+Tab or Enter after typing a cell, or a click on another cell, moves the current
// cell once (the Enter the window sends after each edit does not move it a second time).
TEST(PupilGridKeys, EachKeyMovesTheCurrentCellOnce) {
    struct Case {
        const char* what;
        int startCol;
        QString typed; // empty: the key on a cell that was not edited
        std::function<void(PupilGridKeys&)> end;
        std::pair<int, int> expected;
    } cases[] = {
        {"Tab after typing", 0, "durand", [](PupilGridKeys&) { pressKey(Qt::Key_Tab); }, {0, 1}},
        {"Enter after typing",
         0,
         "durand",
         [](PupilGridKeys&) { pressKey(Qt::Key_Return); },
         {0, 1}},
        {"Shift+Tab after typing",
         1,
         "luc",
         [](PupilGridKeys&) { pressKey(Qt::Key_Tab, Qt::ShiftModifier); },
         {0, 0}},
        {"a click after typing", 0, "durand", [](PupilGridKeys& g) { g.clickCell(0, 2); }, {0, 2}},
        {"Tab on a cell not edited", 0, "", [](PupilGridKeys&) { pressKey(Qt::Key_Tab); }, {0, 1}},
        {"Enter on a cell not edited",
         0,
         "",
         [](PupilGridKeys&) { pressKey(Qt::Key_Return); },
         {0, 1}},
        {"Enter at a row's end", 3, "", [](PupilGridKeys&) { pressKey(Qt::Key_Return); }, {1, 0}},
    };
    for (const Case& c : cases) {
        PupilGridKeys g;
        g.database.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
        g.openActive();
        ASSERT_TRUE(g.grid->setCurrentCell(0, c.startCol));
        typeKeys(c.typed);
        c.end(g);
        EXPECT_EQ(g.cell(), c.expected) << c.what;
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(test::cell(g.grid, 0, c.startCol), c.startCol == 0 ? "DURAND" : "Luc")
                << c.what;
        }
        EXPECT_TRUE(g.responder.texts().isEmpty()) << c.what;
    }
}

// A whole class typed pupil after pupil without the mouse: once the empty row holds a new
// pupil, a new empty row appears below it, and moving to it writes the pupil.
TEST(PupilGridKeys, AClassIsTypedFromTheKeyboardAlone) {
    PupilGridKeys g;
    g.openActive();
    // Tab between the cells, Enter at the end of the row.
    typeAcross({"dupont", "jean", "12/05/2015", "-1"}, Qt::Key_Tab);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(g.cell(), std::make_pair(1, 0));
    // Enter between the cells.
    typeAcross({"martin", "PAULINE", "3/11/2015", "0"}, Qt::Key_Return);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(g.cell(), std::make_pair(2, 0));
    // Down from the birth date, the sex left empty.
    typeAcross({"petit", "lou", "01/02/2016"}, Qt::Key_Tab);
    pressKey(Qt::Key_Down);
    EXPECT_EQ(g.cell(), std::make_pair(3, 2));
    EXPECT_EQ(g.grid->rowCount(), 4); // three pupils and the empty row
    EXPECT_EQ(g.stored(),
              (QStringList{"DUPONT|Jean|12/05/2015|-1|CE1|a", "MARTIN|Pauline|03/11/2015|0|CE1|a",
                           "PETIT|Lou|01/02/2016||CE1|a"}));
    // Out of the grid to OK, and Space: the check passes and the window closes.
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused(), test::control<forms::CommandButton>(*g.form, "CmdOk"));
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(g.form.isNull() || !g.form->isLoaded());
    EXPECT_TRUE(g.responder.texts().isEmpty()) << g.responder.texts().join("|").toStdString();
}

// A pupil typed in the empty row is written when the current cell leaves the row, whatever
// moves it (after a failed OK, each stored cell sends the current cell back to the faulty
// cell): it is written with the class and group, never as a pupil of no class.
TEST(PupilGridKeys, ANewPupilIsNeverWrittenWithoutClassAndGroup) {
    struct Case {
        const char* what;
        bool failedOkFirst;
        std::function<void(PupilGridKeys&)> leave;
    } cases[] = {
        {"sent back to the faulty cell", true, [](PupilGridKeys&) {}},
        {"Up to another row", false, [](PupilGridKeys&) { pressKey(Qt::Key_Up); }},
        {"a click on another row", false, [](PupilGridKeys& g) { g.clickCell(0, 0); }},
    };
    for (const Case& c : cases) {
        PupilGridKeys g;
        const int a = g.database.addPupil("AAA", "Un", QDate(2015, 3, 1), true, "CE1");
        if (c.failedOkFirst)
            g.database.db()->execute(
                QString("UPDATE ELEVES SET Prénom = NULL WHERE id_eleve = %1;").arg(a));
        g.openActive();
        if (c.failedOkFirst) {
            g.form->CmdOk_Click();
            ASSERT_EQ(g.responder.texts(), QStringList{"saisissez le prénom de l'élève."});
            ASSERT_EQ(g.cell(), std::make_pair(0, 1));
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Left);
        } else {
            pressKey(Qt::Key_Down);
        }
        ASSERT_EQ(g.cell(), std::make_pair(1, 0)) << c.what;
        typeKeys("nouveau");
        pressKey(Qt::Key_Return);
        c.leave(g);
        EXPECT_EQ(g.grid->Row(), 0) << c.what;
        const QStringList rows = g.stored();
        ASSERT_EQ(rows.size(), 2) << c.what;
        EXPECT_TRUE(rows[1].startsWith("NOUVEAU|")) << c.what;
        EXPECT_TRUE(rows[1].endsWith("|CE1|a")) << rows[1].toStdString() << " " << c.what;
    }
}

// After a failed OK every stored cell sends the current cell back to the faulty cell. The
// faulty cell corrected, Enter moves on from it as usual; another cell edited lands on the
// faulty cell, not one cell further.
TEST(PupilGridKeys, AfterAFailedOkEnterMovesOnceFromTheFaultyCell) {
    PupilGridKeys g;
    g.database.addPupil("AAA", "Un", QDate(2015, 3, 1), true, "CE1");
    g.openActive();
    pressKey(Qt::Key_Down);
    typeKeys("nouveau");
    pressKey(Qt::Key_Return);
    g.form->CmdOk_Click();
    ASSERT_EQ(g.responder.texts(), QStringList{"Vous devez saisir le prénom de l'élève."});
    ASSERT_EQ(g.cell(), std::make_pair(1, 1));
    typeKeys("zoe");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(g.cell(), std::make_pair(1, 2));
    EXPECT_EQ(test::cell(g.grid, 1, 1), "Zoe");
    g.clickCell(0, 1);
    typeKeys("une");
    pressKey(Qt::Key_Return);
    EXPECT_EQ(g.cell(), std::make_pair(1, 1));
    EXPECT_EQ(test::cell(g.grid, 0, 1), "Une");
}

// A row holding a change not yet written, deleted with the record selector and Delete: it
// goes from the grid and the table, and nothing is written for it later.
TEST(PupilGridKeys, DeletingARowWithAPendingEditLeavesNoGhost) {
    PupilGridKeys g;
    g.database.addPupil("AAA", "Un", QDate(2015, 3, 1), true, "CE1");
    g.database.addPupil("BBB", "Deux", QDate(2015, 3, 1), true, "CE1");
    g.openActive();
    pressKey(Qt::Key_Down);
    typeKeys("zzz"); // the editor is still open on BBB
    g.clickRecordSelector(1);
    ASSERT_TRUE(g.grid->view()->selectionModel()->isRowSelected(1, QModelIndex()));
    pressKey(Qt::Key_Delete);
    EXPECT_EQ(g.grid->rowCount(), 2); // AAA and the empty row
    EXPECT_EQ(test::cell(g.grid, 0, 0), "AAA");
    EXPECT_EQ(test::cell(g.grid, 1, 0), "");
    EXPECT_EQ(g.stored(), QStringList{"AAA|Un|01/03/2015|-1|CE1|a"});
    g.form->CmdOk_Click();
    EXPECT_TRUE(g.form.isNull() || !g.form->isLoaded());
    EXPECT_TRUE(g.responder.texts().isEmpty()) << g.responder.texts().join("|").toStdString();
    EXPECT_EQ(g.stored(), QStringList{"AAA|Un|01/03/2015|-1|CE1|a"});
}

// The main window closing asks every window to close; a pupil grid that refuses comes to the
// front with its faulty cell in view instead of staying hidden behind the main window.
TEST(PupilGridKeys, ARefusedCloseBringsTheGridForwardOnItsFaultyCell) {
    PupilGridKeys g;
    for (int i = 0; i < 40; ++i)
        g.database.addPupil(QString("ELEVE%1").arg(i, 2, 10, QChar('0')), "Un", QDate(2015, 3, 1),
                            true, "CE1");
    g.openActive();
    ASSERT_TRUE(g.grid->setCurrentCell(40, 0));
    typeKeys("nouveau");
    pressKey(Qt::Key_Return);
    g.grid->view()->scrollToTop();
    QWidget mainWindow;
    mainWindow.resize(1200, 900);
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    EXPECT_FALSE(g.form->Unload(forms::UnloadMode::FromCode));
    EXPECT_EQ(g.responder.texts(), QStringList{"Vous devez saisir le prénom de l'élève."});
    EXPECT_TRUE(QTest::qWaitForWindowActive(g.form));
    QTableView* v = g.grid->view();
    EXPECT_EQ(g.cell(), std::make_pair(40, 1));
    EXPECT_TRUE(v->viewport()->rect().contains(v->visualRect(v->currentIndex())));
}

} // namespace
