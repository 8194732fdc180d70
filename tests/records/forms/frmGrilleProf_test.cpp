#include "forms_fixture.h"
#include "records/forms/frmGrilleProf.h"
#include "records/forms/frmPROFESSEURS.h"
#include "support/keyboard.h"

#include <QHeaderView>
#include <sqlite3.h>

using namespace ovane;
using ovane::test::FormsFixture;

namespace {

struct Teachers : FormsFixture {
    // Closes a grid the test left open. Looking it up among the open windows creates none,
    // where asking for the default instance would make one when the test closed it.
    ~Teachers() {
        for (forms::Form* f : forms::openForms())
            if (auto* g = qobject_cast<frmGrilleProf*>(f))
                g->Unload();
    }
    static frmGrilleProf& grid() { return forms::defaultInstance<frmGrilleProf>(); }
    // Opens the teachers' form and, from its button, their grid.
    frmGrilleProf& openGrid() {
        open<frmPROFESSEURS>()->cmdGrid_Click();
        return grid();
    }
};

TEST(TeachersGrid, OneGridSortedByNameBroughtForwardOnASecondClick) {
    Teachers t;
    t.database.addTeacher("ALBERT", "Paul");
    auto* f = t.open<frmPROFESSEURS>();
    f->cmdGrid_Click();
    frmGrilleProf& g = Teachers::grid();
    ASSERT_TRUE(g.isVisible());
    auto* dbGrid = test::control<grid::DBGrid>(g, "DBGrid1");
    EXPECT_EQ(g.Caption(), "GRILLE DE SAISIE DES PROFESSEURS");
    EXPECT_EQ(dbGrid->Caption(), "SAISIE DES PROFESSEURS");
    ASSERT_EQ(dbGrid->ColumnCount(), 2);
    EXPECT_EQ(dbGrid->Columns(0).Caption(), "Nom");
    EXPECT_EQ(dbGrid->Columns(1).Caption(), "Prénom");
    EXPECT_EQ(test::cell(dbGrid, 0, 0), "ALBERT");
    EXPECT_EQ(test::cell(dbGrid, 1, 0), "DURAND");
    f->cmdGrid_Click();
    EXPECT_EQ(&Teachers::grid(), &g);
    EXPECT_EQ(forms::openForms().count(&g), 1);
}

TEST(TeachersGrid, RowsGoStraightIntoTheTableAndNewOnesStayAtTheBottom) {
    Teachers t;
    frmGrilleProf& g = t.openGrid();
    auto* dbGrid = test::control<grid::DBGrid>(g, "DBGrid1");
    ASSERT_TRUE(test::typeInto(dbGrid, 1, 0, "AARON"));
    ASSERT_TRUE(test::typeInto(dbGrid, 1, 1, "")); // an empty first name is stored as typed
    dbGrid->setCurrentCell(0, 0);                  // leaving the row writes it
    EXPECT_EQ(t.column("PROFESSEURS", "Nom"), QStringList({"DURAND", "AARON"}));
    EXPECT_EQ(test::cell(dbGrid, 1, 0), "AARON"); // not re-sorted until opened again
    ASSERT_TRUE(test::typeInto(dbGrid, 0, 1, "Annie"));
    g.CmdOk_Click(); // the row being typed is written at closing
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(t.column("PROFESSEURS", "Prénom", "Nom='DURAND'"), QStringList({"Annie"}));
    EXPECT_EQ(test::storedSetting("SaisieGridProf_Width", ""), "8640");
    EXPECT_EQ(test::storedSetting("SaisieGridProf_Height", ""), "5450");
}

TEST(TeachersGrid, ColumnsShareTheGridOnceShown) {
    Teachers t;
    frmGrilleProf& g = t.openGrid();
    auto* dbGrid = test::control<grid::DBGrid>(g, "DBGrid1");
    g.setWidth(12000);
    g.setHeight(8000);
    QApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(dbGrid->Columns(i).WidthFraction(), 0.46);
        EXPECT_EQ(dbGrid->Columns(i).Alignment(), grid::ColumnAlignment::Center);
    }
}

TEST(TeachersGrid, ARowRefusedAtClosingIsAskedAbout) {
    Teachers t;
    t.database.db()->execute("INSERT INTO PROFESSEURS (id_prof, Nom) VALUES (32767, 'DERNIER');");
    frmGrilleProf& g = t.openGrid();
    auto* dbGrid = test::control<grid::DBGrid>(g, "DBGrid1");
    ASSERT_TRUE(test::typeInto(dbGrid, 2, 0, "NOUVEAU"));
    t.responder.answer(forms::MsgResult::OK);
    t.responder.answer(forms::MsgResult::No);
    g.CmdOk_Click();
    EXPECT_TRUE(g.isLoaded());
    ASSERT_EQ(t.responder.messages().size(), 2u);
    EXPECT_TRUE(t.responder.texts()[0].contains("32767"));
    EXPECT_EQ(t.responder.messages()[1].buttons, forms::MsgButtons::YesNo);
    t.responder.answer(forms::MsgResult::OK);
    t.responder.answer(forms::MsgResult::Yes);
    g.CmdOk_Click();
    EXPECT_FALSE(g.isLoaded());
    EXPECT_EQ(t.count("PROFESSEURS"), 2);
}

// The grid entered again, from its OK button, puts the teacher on the first cell.
TEST(TeachersGrid, GotFocusGoesToTheFirstCell) {
    Teachers t;
    t.database.addTeacher("ALBERT", "Paul");
    frmGrilleProf& g = t.openGrid();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    auto* dbGrid = test::control<grid::DBGrid>(g, "DBGrid1");
    ASSERT_TRUE(dbGrid->isAncestorOf(test::focused()));
    test::pressKey(Qt::Key_Down);
    test::pressKey(Qt::Key_Right);
    ASSERT_EQ(dbGrid->Row(), 1);
    ASSERT_EQ(dbGrid->Col(), 1);

    test::pressKey(Qt::Key_Tab);
    ASSERT_EQ(test::focused(), test::control<forms::CommandButton>(g, "CmdOk"));
    test::pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(dbGrid->isAncestorOf(test::focused()));
    EXPECT_EQ(dbGrid->Row(), 0);
    EXPECT_EQ(dbGrid->Col(), 0);
}

// A teacher's row selected whole with a click on its record selector is deleted with Delete,
// as in the other grids. The empty row is not deleted; a file held by another program says
// so, naming the file, and the row stays.
TEST(TeachersGrid, DeleteRemovesTheRowSelectedWithItsRecordSelector) {
    struct Case {
        const char* what;
        int row;
        bool locked;
        QStringList left;
        const char* says; // the message, empty for none
    } cases[] = {
        {"a teacher", 0, false, {"DURAND"}, ""},
        {"the empty row", 2, false, {"DURAND", "ALBERT"}, ""},
        {"a locked file", 0, true, {"DURAND", "ALBERT"}, "Ovane ne peut pas supprimer la ligne"},
    };
    for (const Case& c : cases) {
        Teachers t;
        t.database.addTeacher("ALBERT", "Paul");
        frmGrilleProf& g = t.openGrid();
        auto* dbGrid = test::control<grid::DBGrid>(g, "DBGrid1");
        g.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
        QHeaderView* selectors = dbGrid->view()->verticalHeader();
        ASSERT_TRUE(selectors->isVisible()) << c.what;
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                          QPoint(selectors->width() / 2, selectors->sectionViewportPosition(c.row) +
                                                             selectors->sectionSize(c.row) / 2));
        ASSERT_TRUE(dbGrid->view()->selectionModel()->isRowSelected(c.row, QModelIndex()))
            << c.what;
        sqlite3* other = nullptr;
        if (c.locked) {
            db::Database::setBusyTimeout(50);
            ASSERT_EQ(sqlite3_open(t.database.path().toUtf8().constData(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        if (other) {
            sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(other);
            db::Database::setBusyTimeout(3000);
        }
        EXPECT_EQ(t.column("PROFESSEURS", "Nom"), c.left) << c.what;
        EXPECT_EQ(dbGrid->rowCount(), c.left.size() + 1) << c.what; // and the empty row
        if (*c.says) {
            ASSERT_EQ(t.responder.texts().size(), 1) << c.what;
            EXPECT_TRUE(t.responder.texts()[0].startsWith(c.says)) << c.what;
            EXPECT_TRUE(t.responder.texts()[0].contains(t.database.path())) << c.what;
        } else {
            EXPECT_TRUE(t.responder.texts().isEmpty()) << c.what;
        }
    }
}

} // namespace
