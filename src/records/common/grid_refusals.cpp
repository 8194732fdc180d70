/*
 * Reports the engine's refusals in message boxes and checks marks typed into a grid. Refreshing
 * catches only db::DbError, showing it and returning false; other exceptions pass through.
 */
#include "records/common/grid_refusals.h"

#include "platform/forms/msgbox.h"
#include "platform/grid/db_grid.h"
#include "records/common/mark_check.h"

namespace ovane {

grid::DBGrid* makeRecordsGrid(QWidget* parent, const QString& name) {
    auto* grid = new grid::DBGrid(parent, name);
    grid->onWriteError = [](grid::GridWrite what, const db::DbError& error) {
        // A refused save also tells the user how to leave the row: correct it, or press Escape to
        // drop the edits; a refused delete only gives the reason.
        const QString message =
            what == grid::GridWrite::Delete
                ? QStringLiteral("Ovane ne peut pas supprimer la ligne : ") + error.message()
                : QStringLiteral("Ovane ne peut pas enregistrer la ligne : ") + error.message() +
                      QStringLiteral("\nCorrigez-la, ou appuyez sur Échap pour annuler ses "
                                     "modifications.");
        forms::MsgBox(message, forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    };
    return grid;
}

bool refreshRecords(grid::DataControl& data, const QString& failure) {
    try {
        data.refresh();
        return true;
    } catch (const db::DbError& e) {
        forms::MsgBox(failure + e.message(), forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
}

bool acceptMarkEdit(grid::DBGrid& grid, int colIndex, int markColumn) {
    const QString typed = grid.Columns(colIndex).Text();
    grid.setFocus();
    grid.setCol(markColumn);
    // Any other column's edit is accepted unchecked, after the cursor has still been moved to the
    // mark column.
    if (colIndex != markColumn)
        return true;
    const MarkCheck check = checkTypedMark(typed);
    if (!check.message.isEmpty())
        forms::MsgBox(check.message);
    return check.accepted;
}

} // namespace ovane
