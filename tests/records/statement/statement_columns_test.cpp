// The marks statement's column table: a column added to it is selected by the statement's
// query, named as the engine names it, found by that name and set up in the grid; the shown
// columns always fit the grid.

#include "platform/grid/data_control.h"
#include "platform/grid/db_grid.h"
#include "records/records_fixture.h"
#include "records/statement/frmReleveNotes.h"
#include "records/statement/statement_columns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <vector>

using namespace ovane;

namespace {

// The width the shown columns take, and the room the cells have.
int shownColumnsWidth(const QTableView* v) {
    int sum = 0;
    for (int c = 0; c < v->model()->columnCount(); ++c)
        if (!v->isColumnHidden(c))
            sum += v->columnWidth(c);
    return sum;
}

TEST(StatementColumns, AColumnIsNamedAsTheEngineNamesWhatItSelects) {
    const struct {
        const char* source;
        QString field;
    } cases[] = {
        {"note", "note"},
        {"[note]", "note"},
        {"EXAMENS.note", "note"},
        {"ELEVES.[date de naissance]", "date de naissance"},
        {"[ELEVES].[date de naissance]", "date de naissance"},
        {"ELEVES.Nom AS Famille", "Famille"},
        {"ELEVES.[date de naissance] as [Né le]", "Né le"},
        {"[ELEVES].[Prénom] AS [Prénom. Suite]", "Prénom. Suite"}, // a dot inside brackets
    };
    test::RecordsFixture t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const StatementColumn column{c.source, 0, false, false, grid::ColumnAlignment::General};
        EXPECT_EQ(statementField(column), c.field);
        auto rs = t.database.db()->openRecordset(QStringLiteral("SELECT ") + c.source +
                                                 " FROM EXAMENS INNER JOIN ELEVES ON "
                                                 "EXAMENS.id_eleve = ELEVES.id_eleve;");
        EXPECT_EQ(rs->fieldName(0), c.field);
        // Found by that name, as the engine finds fields: without regard to case.
        const StatementColumn columns[] = {kStatementColumns[0], column};
        EXPECT_EQ(statementColumn(c.field, columns), 1);
        EXPECT_EQ(statementColumn(c.field.toUpper(), columns), 1);
        EXPECT_EQ(statementColumn("absent", columns), -1);
    }
}

// A column added to the table, as the recipe adds one: selected by the statement's query,
// named and set up in the grid, one row per mark.
TEST(StatementColumns, AColumnAddedToTheTableIsSelectedAndSetUpInTheGrid) {
    const struct {
        const char* source;
        QString shown; // what the column shows for the pupil
    } cases[] = {
        {"ELEVES.[date de naissance]", "03/02/2018"},
        {"[ELEVES].id_classe", "CE1"},
        {"ELEVES.[Prénom] AS [Prénom de l'élève]", "Lou"},
    };
    test::RecordsFixture t;
    const int zoe = t.database.addPupil("ZOE", "Lou", QDate(2018, 2, 3), false, "CE1");
    t.database.addClass("CE1", t.teacher); // CE1 twice: the join with it must not double a mark
    t.database.addMark(QDate(2026, 10, 1), 1, t.teacher, zoe, 12.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<StatementColumn> columns(std::begin(kStatementColumns),
                                             std::end(kStatementColumns));
        columns.push_back({c.source, 1.0 / 16, false, true, grid::ColumnAlignment::Left});
        const int added = static_cast<int>(columns.size()) - 1;

        QWidget window;
        grid::DataControl data;
        auto* g = new grid::DBGrid(&window);
        g->setRecordSelectors(true);
        g->setGeometry(0, 0, 700, 300);
        data.setDatabaseName(t.database.path());
        data.setRecordSource(frmReleveNotes::statementQuery(QDate(2026, 9, 1), QDate(2026, 12, 16),
                                                            zoe, 1, t.teacher, columns));
        g->setDataSource(&data);
        ASSERT_NO_THROW(data.refresh());
        window.resize(700, 300);
        window.show();
        applyStatementColumns(*g, columns);

        ASSERT_EQ(g->ColumnCount(), static_cast<int>(columns.size()));
        for (int i = 0; i < g->ColumnCount(); ++i)
            EXPECT_EQ(g->Columns(i).Caption(), statementField(columns[i])) << i;
        EXPECT_EQ(statementColumn(statementField(columns[added]), columns), added);
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(data.text(0, added), c.shown);
        EXPECT_TRUE(g->Columns(added).Visible());
        EXPECT_TRUE(g->Columns(added).Locked());
        EXPECT_EQ(g->Columns(added).Alignment(), grid::ColumnAlignment::Left);
        EXPECT_FALSE(g->Columns(statementColumn("note", columns)).Locked());
        EXPECT_LE(shownColumnsWidth(g->view()), g->view()->viewport()->width());
    }
}

} // namespace
