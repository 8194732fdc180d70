#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
#include "platform/grid/db_grid.h"
#include "support/fixture_db.h"
#include "support/grid_input.h"
#include "support/qstring_print.h"
#include "support/real_message_box.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ovane;

using grid::DataControl;
using grid::DBGrid;

namespace {

// A grid over the pupils of one class, in its own window.
struct PupilGrid {
    test::FixtureDb fx;
    QWidget window;
    DataControl data;
    DBGrid* grid = nullptr;
    QLineEdit* box = nullptr;

    PupilGrid() {
        const int teacherId = fx.addTeacher("DURAND", "Anne");
        fx.addClass("CE1", teacherId);
        fx.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
        fx.addPupil("BERNARD", "Lea", QDate(2015, 6, 2), false, "CE1");
        fx.addPupil("AUTRE", "Zoe", QDate(2014, 1, 1), false, "CM2");
        grid = new DBGrid(&window);
        box = new QLineEdit(&window);
        grid->setGeometry(0, 0, 500, 300);
        box->setGeometry(0, 310, 100, 20);
        data.setDatabaseName(fx.path());
        data.setRecordSource("PARAMETERS classe Text; SELECT ELEVES.Nom, ELEVES.Prénom, "
                             "ELEVES.[date de naissance], ELEVES.sexe, ELEVES.id_classe FROM "
                             "ELEVES WHERE ELEVES.id_classe=[classe] ORDER BY ELEVES.Nom;");
        data.setParameter("classe", "CE1");
        grid->setDataSource(&data);
        grid->setAllowAddNew(true);
        data.bind(box, "Prénom");
        data.refresh();
        window.resize(520, 340);
        window.show();
    }

    QVariant stored(const QString& name, const QString& field) {
        auto q = fx.db()->createQueryDef("PARAMETERS n Text; SELECT * FROM ELEVES WHERE Nom=[n];");
        q.setParameter("n", name);
        auto rs = q.openRecordset();
        if (rs->eof())
            return QVariant(QStringLiteral("<none>"));
        return rs->field(field);
    }
};

TEST(DBGrid, ShowsTheRecordsInOrderWithAnEmptyRowAndFollowsBoundBoxes) {
    PupilGrid g;
    ASSERT_TRUE(g.data.isOpen());
    EXPECT_EQ(g.grid->ColumnCount(), 5);
    EXPECT_EQ(g.grid->rowCount(), 3); // two pupils and the row for adding
    EXPECT_EQ(g.grid->Columns(0).Caption(), "Nom");
    QAbstractItemModel* m = g.grid->view()->model();
    EXPECT_EQ(m->index(0, 0).data().toString(), "BERNARD");
    EXPECT_EQ(m->index(1, 2).data().toString(), "01/03/2015");
    EXPECT_EQ(m->index(1, 3).data().toString(), "-1");
    EXPECT_EQ(m->index(2, 0).data().toString(), "");
    EXPECT_EQ(g.box->text(), "Lea");
    ASSERT_TRUE(g.grid->setCurrentCell(1, 0));
    EXPECT_EQ(g.box->text(), "Paul");
}

// Columns whose fractions make the whole share out the width the cells have, with the
// record selectors shown, on a wide grid as on one narrower than the header's usual least
// widths: no horizontal scroll bar.
TEST(DBGrid, ColumnsThatMakeTheWholeFitAtAnyWidth) {
    PupilGrid g;
    g.grid->setRecordSelectors(true);
    const double fractions[] = {0.3, 0.3, 0.2, 0.1, 0.1};
    for (int i = 0; i < g.grid->ColumnCount(); ++i)
        g.grid->Columns(i).setWidthFraction(fractions[i]);
    for (const int width : {500, 120}) {
        SCOPED_TRACE(width);
        g.grid->setGeometry(0, 0, width, 300);
        QApplication::processEvents();
        const QTableView* v = g.grid->view();
        int shown = 0;
        for (int c = 0; c < g.grid->ColumnCount(); ++c)
            shown += v->columnWidth(c);
        EXPECT_LE(shown, v->viewport()->width());
        EXPECT_EQ(v->horizontalScrollBar()->maximum(), 0);
    }
}

TEST(DBGrid, CellEditsGoThroughBeforeAndAfterUpdateAndRowsAreWrittenOnLeaving) {
    PupilGrid g;
    std::vector<QString> calls;
    g.grid->beforeColUpdate = [&](int col, const QString& old, bool& cancel) {
        const QString v = g.grid->Columns(col).Text();
        calls.push_back(QString("before %1 %2>%3").arg(col).arg(old, v));
        if (v == "refus")
            cancel = true;
        else
            g.grid->Columns(col).setText(v.toUpper());
    };
    g.grid->afterColUpdate = [&](int col) { calls.push_back(QString("after %1").arg(col)); };
    g.grid->afterColEdit = [&](int col) { calls.push_back(QString("edit %1").arg(col)); };

    EXPECT_FALSE(test::typeInto(g.grid, 0, 0, "refus")); // refused: the cell keeps its value
    EXPECT_EQ(g.grid->view()->model()->index(0, 0).data().toString(), "BERNARD");
    EXPECT_FALSE(g.data.isDirty(0));

    EXPECT_TRUE(test::typeInto(g.grid, 0, 0, "bernardo"));
    EXPECT_EQ((std::vector<QString>{"before 0 BERNARD>refus", "before 0 BERNARD>bernardo",
                                    "after 0", "edit 0"}),
              calls);
    EXPECT_TRUE(g.data.isDirty(0));
    EXPECT_EQ(g.stored("BERNARDO", "Nom").toString(), "<none>"); // not written yet
    ASSERT_TRUE(g.grid->setCurrentCell(1, 0));                   // leaving the row writes it
    EXPECT_EQ(g.stored("BERNARDO", "Prénom").toString(), "Lea");
    EXPECT_FALSE(g.data.isDirty(0));
}

TEST(DBGrid, TheEmptyRowAddsARecordAndABoundBoxWritesIntoTheRow) {
    PupilGrid g;
    ASSERT_TRUE(test::typeInto(g.grid, 2, 0, "PETIT"));
    ASSERT_TRUE(test::typeInto(g.grid, 2, 2, "5/4/2015"));
    g.box->setText("Jules"); // the bound box writes the current row's first name
    ASSERT_TRUE(g.grid->writePending());
    EXPECT_EQ(g.stored("PETIT", "Prénom").toString(), "Jules");
    EXPECT_EQ(g.stored("PETIT", "date de naissance").toDate(), QDate(2015, 4, 5));
    EXPECT_EQ(g.grid->rowCount(), 4); // the new pupil and a new empty row
}

TEST(DBGrid, ARowTheEngineRefusesKeepsItsChangesAndTheCurrentCell) {
    PupilGrid g;
    std::vector<std::pair<grid::GridWrite, QString>> refusals;
    g.grid->onWriteError = [&](grid::GridWrite what, const db::DbError& e) {
        refusals.emplace_back(what, e.message());
    };
    ASSERT_TRUE(test::typeInto(g.grid, 0, 2, "pas une date"));
    try {
        g.grid->setCurrentCell(1, 0);
        ADD_FAILURE() << "the row should have been refused";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("pas une date")) << e.message().toStdString();
    }
    EXPECT_EQ(g.grid->Row(), 0);
    EXPECT_TRUE(g.data.isDirty(0));
    EXPECT_TRUE(refusals.empty()); // the caller was told
    // The user's move is refused and reported to the window; Escape drops the changes.
    QTest::keyClick(g.grid->view(), Qt::Key_Down);
    EXPECT_EQ(g.grid->Row(), 0);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].first, grid::GridWrite::Row);
    EXPECT_TRUE(refusals[0].second.contains("pas une date"));
    QTest::keyClick(g.grid->view(), Qt::Key_Escape);
    EXPECT_FALSE(g.data.isDirty(0));
    QTest::keyClick(g.grid->view(), Qt::Key_Down);
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_EQ(g.stored("BERNARD", "date de naissance").toDate(), QDate(2015, 6, 2));
}

// The moves the grid makes on its own leave a row as an arrow does: a refusal reaches the
// window once, and the row stays current with its changes.
TEST(DBGrid, ARowRefusedOnAMoveOfTheGridsOwnIsReportedOnce) {
    struct Case {
        const char* move;
        std::function<void(PupilGrid&)> leaveRow0;
    };
    const std::vector<Case> cases = {
        {"Enter on the last cell of the row",
         [](PupilGrid& g) {
             ASSERT_TRUE(g.grid->setCurrentCell(0, 4));
             QTest::keyClick(g.grid->view(), Qt::Key_Return);
         }},
        {"a click on the next row's record selector",
         [](PupilGrid& g) {
             g.grid->setRecordSelectors(true);
             QHeaderView* selectors = g.grid->view()->verticalHeader();
             const QPoint row1(selectors->width() / 2, selectors->sectionViewportPosition(1) +
                                                           selectors->sectionSize(1) / 2);
             QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {}, row1);
         }},
        {"a move a handler asks for as an edit ends",
         [](PupilGrid& g) {
             g.grid->afterColEdit = [&g](int) { g.grid->setRow(1); };
             ASSERT_TRUE(test::typeInto(g.grid, 0, 1, "Lea Marie"));
         }},
    };
    for (const Case& c : cases) {
        PupilGrid g;
        std::vector<std::pair<grid::GridWrite, QString>> refusals;
        g.grid->onWriteError = [&](grid::GridWrite what, const db::DbError& e) {
            refusals.emplace_back(what, e.message());
        };
        ASSERT_TRUE(test::typeInto(g.grid, 0, 2, "pas une date")) << c.move;
        c.leaveRow0(g);
        EXPECT_EQ(refusals.size(), 1u) << c.move;
        for (const auto& [what, message] : refusals) {
            EXPECT_EQ(what, grid::GridWrite::Row) << c.move;
            EXPECT_TRUE(message.contains("pas une date")) << c.move;
        }
        EXPECT_EQ(g.grid->Row(), 0) << c.move;
        EXPECT_TRUE(g.data.isDirty(0)) << c.move;
        EXPECT_EQ(g.grid->view()->model()->index(0, 2).data().toString(), "pas une date") << c.move;
    }
}

TEST(DBGrid, ArrowsWrapAtRowEndsAndKeysReachTheHandlers) {
    PupilGrid g;
    g.grid->Columns(4).setVisible(false);
    std::vector<std::pair<int, int>> downs;
    std::vector<int> presses;
    g.grid->keyDown = [&](int k, int s) { downs.emplace_back(k, s); };
    g.grid->keyPress = [&](int a) { presses.push_back(a); };
    QTableView* v = g.grid->view();
    ASSERT_TRUE(g.grid->setCurrentCell(0, 3));
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_EQ(g.grid->Row(), 1);
    EXPECT_EQ(g.grid->Col(), 0);
    QTest::keyClick(v, Qt::Key_Left);
    EXPECT_EQ(g.grid->Row(), 0);
    EXPECT_EQ(g.grid->Col(), 3);
    QTest::keyClick(v, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    // The modifier keys come as key downs of their own (16 Shift, 17 Ctrl).
    EXPECT_NE(std::find(downs.begin(), downs.end(), std::make_pair(45, 1)), downs.end());
    EXPECT_NE(std::find(downs.begin(), downs.end(), std::make_pair(int('V'), 3)), downs.end());
    ASSERT_FALSE(presses.empty());
    EXPECT_EQ(presses.back(), 22);
    EXPECT_EQ(g.grid->Row(), 0); // neither key moved or edited anything
    EXPECT_FALSE(g.data.isDirty(0));
}

// A click on a row's record selector.
void clickRecordSelector(QTableView* v, int row) {
    QHeaderView* selectors = v->verticalHeader();
    const QPoint at(selectors->width() / 2,
                    selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2);
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {}, at);
}

TEST(DBGrid, DeleteRemovesTheSelectedRecordOnly) {
    PupilGrid g;
    g.grid->setAllowDelete(true);
    g.grid->setRecordSelectors(true);
    QTableView* v = g.grid->view();
    ASSERT_TRUE(g.grid->setCurrentCell(0, 0));
    QTest::keyClick(v, Qt::Key_Delete); // a cell, not a selected row: nothing
    EXPECT_EQ(g.data.recordCount(), 2);
    clickRecordSelector(v, 0);
    QTest::keyClick(v, Qt::Key_Delete);
    EXPECT_EQ(g.data.recordCount(), 1);
    EXPECT_EQ(g.stored("BERNARD", "Nom").toString(), "<none>");
    EXPECT_EQ(v->model()->index(0, 0).data().toString(), "MARTIN");

    // A deletion the engine refuses keeps the row and is reported to the window.
    ASSERT_EQ(sqlite3_exec(g.fx.db()->handle(),
                           "CREATE TRIGGER garder BEFORE DELETE ON ELEVES BEGIN SELECT "
                           "RAISE(ABORT, 'Cet élève est gardé.'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::vector<std::pair<grid::GridWrite, QString>> refusals;
    g.grid->onWriteError = [&](grid::GridWrite what, const db::DbError& e) {
        refusals.emplace_back(what, e.message());
    };
    clickRecordSelector(v, 0);
    QTest::keyClick(v, Qt::Key_Delete);
    EXPECT_EQ(g.data.recordCount(), 1);
    EXPECT_EQ(g.stored("MARTIN", "Nom").toString(), "MARTIN");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].first, grid::GridWrite::Delete);
    EXPECT_TRUE(refusals[0].second.contains("gardé")) << refusals[0].second.toStdString();
}

// The names the grid shows in its first column, and the names the file holds, in name order.
QStringList shownNames(DBGrid* grid) {
    QStringList names;
    for (int r = 0; r < grid->rowCount(); ++r)
        names << test::cell(grid, r, 0);
    return names;
}
QStringList storedNames(test::FixtureDb& fx) {
    QStringList names;
    auto rs =
        fx.db()->openRecordset("SELECT Nom FROM ELEVES WHERE id_classe = 'CE1' ORDER BY Nom;");
    for (; !rs->eof(); rs->moveNext())
        names << rs->field(0).toString();
    return names;
}

// Records appended in one go (a pasted list): a record refused, by the engine or because a
// value does not convert, leaves nothing of the batch in the file or in the grid, and is
// named; the same batch without it lands whole, and its rows are rows like the others.
TEST(DBGrid, AnAppendedBatchWithARefusedRecordLeavesNothing) {
    struct Case {
        const char* what;
        const char* refusedDate; // the second record's birth date
        const char* refusedName; // the second record's family name
    } cases[] = {
        {"the engine refuses the record", "01/02/2016", "BOUM"},
        {"a value does not convert", "pas une date", "PETIT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PupilGrid g;
        ASSERT_EQ(sqlite3_exec(g.fx.db()->handle(),
                               "CREATE TRIGGER refus BEFORE INSERT ON ELEVES WHEN NEW.Nom = "
                               "'BOUM' BEGIN SELECT RAISE(ABORT, 'refusé'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        const int name = g.data.fieldIndex("Nom");
        const int date = g.data.fieldIndex("date de naissance");
        const int schoolClass = g.data.fieldIndex("id_classe");
        auto pupil = [&](const char* familyName, const char* birthDate) {
            return DataControl::Record{{name, QString(familyName)},
                                       {date, QString(birthDate)},
                                       {schoolClass, QString("CE1")}};
        };
        const QStringList before = {"BERNARD", "MARTIN", ""};
        ASSERT_EQ(shownNames(g.grid), before);
        try {
            g.data.addRecords({pupil("DUPONT", "12/05/2016"), pupil(c.refusedName, c.refusedDate),
                               pupil("PETIT", "01/02/2016")});
            ADD_FAILURE() << "the batch should have been refused";
        } catch (const grid::RecordRefused& e) {
            EXPECT_EQ(e.record(), 1);
        }
        EXPECT_EQ(storedNames(g.fx), (QStringList{"BERNARD", "MARTIN"}));
        EXPECT_EQ(g.data.recordCount(), 2);
        EXPECT_EQ(shownNames(g.grid), before);

        ASSERT_NO_THROW(
            g.data.addRecords({pupil("DUPONT", "12/05/2016"), pupil("PETIT", "01/02/2016")}));
        EXPECT_EQ(storedNames(g.fx), (QStringList{"BERNARD", "DUPONT", "MARTIN", "PETIT"}));
        EXPECT_EQ(shownNames(g.grid), (QStringList{"BERNARD", "MARTIN", "DUPONT", "PETIT", ""}));
        // An appended row is edited and written as any other.
        ASSERT_TRUE(test::typeInto(g.grid, 3, 0, "PETITE"));
        ASSERT_TRUE(g.grid->setCurrentCell(0, 0));
        EXPECT_EQ(storedNames(g.fx), (QStringList{"BERNARD", "DUPONT", "MARTIN", "PETITE"}));
        EXPECT_EQ(g.stored("PETITE", "date de naissance").toDate(), QDate(2016, 2, 1));
    }
}

TEST(DBGrid, JoinFieldsAreWrittenToTheirTable) {
    test::FixtureDb fx;
    const int teacherId = fx.addTeacher("DURAND", "Anne");
    fx.addClass("CE1", teacherId);
    const int pupil = fx.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
    fx.addMark({}, {}, {}, pupil, {});
    QWidget w;
    DataControl data;
    DBGrid grid(&w);
    data.setDatabaseName(fx.path());
    data.setRecordSource("SELECT ELEVES.Nom AS Nom, EXAMENS.note AS [Note], EXAMENS.id_mat FROM "
                         "EXAMENS INNER JOIN ELEVES ON EXAMENS.id_eleve = ELEVES.id_eleve;");
    data.setOptions(DataControl::dbInconsistent);
    grid.setDataSource(&data);
    ASSERT_NO_THROW(data.refresh());
    data.setText(0, data.fieldIndex("Note"), "12.5");
    data.setText(0, data.fieldIndex("id_mat"), "3");
    ASSERT_TRUE(grid.writePending());
    auto rs = fx.db()->openRecordset("SELECT note, id_mat FROM EXAMENS;");
    EXPECT_DOUBLE_EQ(rs->field("note").toDouble(), 12.5);
    EXPECT_EQ(rs->field("id_mat").toInt(), 3);
}

} // namespace

// While a cell check shows its message in a window of its own, the editor loses the focus to
// it; the edit goes on until the check is over (closing and deleting the editor then would pull
// it from under the view), and the editor closes after it.
TEST(DBGrid, AnEditorKeepsItsEditWhileItsCheckShowsAMessage) {
    PupilGrid g;
    g.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g.window));
    QTableView* v = g.grid->view();
    QPointer<QWidget> editor;
    bool focusLeft = false, editorKept = false;
    test::RealMessageBox boxes;
    g.grid->beforeColUpdate = [&](int, const QString&, bool& cancel) {
        editor = QApplication::focusWidget();
        boxes.onNext([&](QMessageBox&) { focusLeft = editor && !editor->hasFocus(); });
        forms::MsgBox(QStringLiteral("Refusé"));
        boxes.waitForFocusBack();
        // Whatever the box's event loop left to delete goes now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editorKept = editor && editor->isVisible();
        cancel = true;
    };
    const QRect cell = v->visualRect(v->model()->index(0, 0));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cell.center());
    for (const QChar c : QString("refus"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(boxes.texts(), QStringList{"Refusé"});
    EXPECT_TRUE(focusLeft) << "the message never took the focus";
    EXPECT_TRUE(editorKept);
    EXPECT_TRUE(editor.isNull()); // closed once the check was over
    EXPECT_EQ(v->model()->index(0, 0).data().toString(), "BERNARD");
    EXPECT_EQ(QApplication::focusWidget(), v); // the grid, where the teacher goes on typing
    EXPECT_EQ(g.grid->Row(), 0);
}
