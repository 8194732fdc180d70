// The scroll bars of the mark-entry grid and of the pupil grid: a horizontal bar only when the
// columns do not fit beside the vertical one, and never over the current row.

#include "pupil_grid_window.h"
#include "records/grids/FrmGrille.h"
#include "support/keyboard.h"
#include "support/window_events.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <functional>

using namespace ovane;
using namespace ovane::test;

namespace {

// What a teacher sees of a grid's columns: every shown column whole beside the vertical bar,
// and no horizontal bar.
void expectColumnsWhole(grid::DBGrid* grid, const std::string& when) {
    QTableView* v = grid->view();
    QApplication::processEvents();
    int right = 0;
    for (int c = 0; c < v->model()->columnCount(); ++c)
        if (!v->isColumnHidden(c))
            right = std::max(right, v->columnViewportPosition(c) + v->columnWidth(c));
    EXPECT_LE(right, v->viewport()->width()) << when;
    EXPECT_FALSE(v->horizontalScrollBar()->isVisible()) << when;
}

bool verticalBarShown(grid::DBGrid* grid) {
    QApplication::processEvents();
    return grid->view()->verticalScrollBar()->isVisible();
}

// The grid's current cell lies whole inside the rows in view.
void expectCurrentCellInView(grid::DBGrid* grid, const std::string& when) {
    QTableView* v = grid->view();
    QApplication::processEvents();
    const QRect cell = v->visualRect(v->currentIndex());
    ASSERT_TRUE(cell.isValid()) << when;
    EXPECT_GE(cell.top(), 0) << when;
    EXPECT_LE(cell.bottom(), v->viewport()->height() - 1) << when;
}

// The window sizes a teacher gives a grid window: wider, narrower, taller, lower, maximised,
// restored.
void resizeAround(forms::Form& form, grid::DBGrid* grid) {
    const QSize opened = form.size();
    for (const QSize size : {QSize(opened.width() * 3 / 2, opened.height()),
                             QSize(opened.width() * 3 / 4, opened.height()),
                             QSize(opened.width(), opened.height() * 3 / 2),
                             QSize(opened.width(), opened.height() * 2 / 3), opened}) {
        form.resize(size);
        settle();
        expectColumnsWhole(
            grid,
            QStringLiteral("resized to %1x%2").arg(size.width()).arg(size.height()).toStdString());
    }
    form.showMaximized();
    settle();
    expectColumnsWhole(grid, "maximised");
    form.showNormal();
    settle();
    expectColumnsWhole(grid, "restored");
}

// Widens the first column by dragging its right edge in the column headers, as a teacher
// does to read a long name.
void widenFirstColumn(grid::DBGrid* grid, int by) {
    QHeaderView* header = grid->view()->horizontalHeader();
    const int edge = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(header->viewport(), from + QPoint(by / 2, 0));
    QTest::mouseMove(header->viewport(), from + QPoint(by, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, from + QPoint(by, 0));
    settle();
}

// The last row wholly in view, the one a horizontal bar would come over first.
int lastWholeRow(QTableView* v) {
    int row = v->rowAt(v->viewport()->height() - 1);
    if (row < 0)
        row = v->model()->rowCount() - 1;
    if (v->rowViewportPosition(row) + v->rowHeight(row) > v->viewport()->height())
        --row;
    return row;
}

// When the columns no longer fit, the horizontal bar shows below the rows: the current row at
// the bottom of the rows in view stays in view, and the last row can be brought whole above it.
void expectBarBelowTheRows(forms::Form& form, grid::DBGrid* grid) {
    QTableView* v = grid->view();
    // The window made higher pixel by pixel until the last row in view ends within a bar's
    // height of the bottom, where a bar coming over the rows would hide it.
    const int bar = v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    for (int higher = 0; higher < 2 * v->rowHeight(0); ++higher) {
        const int row = lastWholeRow(v);
        if (v->viewport()->height() - (v->rowViewportPosition(row) + v->rowHeight(row)) < bar)
            break;
        form.resize(form.width(), form.height() + 1);
        QApplication::processEvents();
    }
    const int row = lastWholeRow(v);
    ASSERT_GT(row, 0);
    ASSERT_TRUE(grid->setCurrentCell(row, grid->Col()));
    ASSERT_NO_FATAL_FAILURE(expectCurrentCellInView(grid, "before the columns were widened"));
    widenFirstColumn(grid, v->viewport()->width() / 2);
    ASSERT_TRUE(v->horizontalScrollBar()->isVisible()) << "the columns no longer fit";
    expectCurrentCellInView(grid, "after the columns were widened");
    v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect last = v->visualRect(v->model()->index(v->model()->rowCount() - 1, 0));
    EXPECT_LE(last.bottom(), v->viewport()->height() - 1);
}

// A class that fills the grid to below its last row in view.
constexpr int kLargeClass = 30;

TEST(GridScrollBars, TheMarkGridShowsItsColumnsWholeAsPupilsAreAdded) {
    // A window opened for each size of class, until its rows no longer fit in the grid.
    bool verticalBar = false;
    for (int pupils = 1; pupils <= kLargeClass && !verticalBar; ++pupils) {
        RecordsFixture f;
        for (int i = 0; i < pupils; ++i)
            f.database.addPupil(QStringLiteral("ELEVE%1").arg(i, 2, 10, QChar('0')), "Noe",
                                QDate(2018, 1, 1), true, "CE1");
        ShownWindow<FrmGrille> window;
        ASSERT_NO_FATAL_FAILURE(window.showActive());
        settle();
        auto* grid = test::control<grid::DBGrid>(*window.form, "DBGrid1");
        verticalBar = verticalBarShown(grid);
        expectColumnsWhole(grid, std::to_string(pupils) + " pupils");
        if (verticalBar)
            resizeAround(*window.form, grid);
    }
    ASSERT_TRUE(verticalBar) << "the class never filled the grid";

    RecordsFixture f;
    for (int i = 0; i < kLargeClass; ++i)
        f.database.addPupil(QStringLiteral("ELEVE%1").arg(i, 2, 10, QChar('0')), "Noe",
                            QDate(2018, 1, 1), true, "CE1");
    ShownWindow<FrmGrille> window;
    ASSERT_NO_FATAL_FAILURE(window.showActive());
    settle();
    expectBarBelowTheRows(*window.form, test::control<grid::DBGrid>(*window.form, "DBGrid1"));
}

TEST(GridScrollBars, ThePupilGridShowsItsColumnsWholeAsPupilsArePasted) {
    PupilGridWindow g;
    g.openActive();
    expectColumnsWhole(g.grid, "no pupil");
    int pupils = 0;
    while (!verticalBarShown(g.grid) && pupils < 40) {
        g.paste(QStringLiteral("eleve%1\tnoe\t01/02/2016\r\n").arg(pupils));
        ++pupils;
        expectColumnsWhole(g.grid, std::to_string(pupils) + " pupils");
    }
    ASSERT_TRUE(verticalBarShown(g.grid)) << "the class never filled the grid";
    resizeAround(*g.form, g.grid);
    g.paste(QStringLiteral("eleve\tnoe\t01/02/2016\r\n").repeated(kLargeClass - pupils));
    expectBarBelowTheRows(*g.form, g.grid);
}

} // namespace
