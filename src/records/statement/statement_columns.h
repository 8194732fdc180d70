#pragma once

#include "platform/grid/db_grid.h"

#include <QString>
#include <iterator>
#include <span>

namespace ovane {

// One column of the marks statement's grid.
struct StatementColumn {
    // What the statement's query selects: a field qualified by its table ("EXAMENS.note",
    // "ELEVES.[date de naissance]"), or one with the name the column takes ("EXAMENS.note AS
    // [Note]"). Without its table, a field would make the query's DISTINCTROW keep the rows
    // of every table, CLASSES included: each mark once per class of the teacher.
    const char* source;
    double width; // a fraction of the width the grid's cells have
    bool editable;
    bool shown;
    grid::ColumnAlignment alignment;
};

using StatementColumns = std::span<const StatementColumn>;

// The statement's columns, in the order of its record set. The query selects them in this
// order and the grid heads each with its field's name, so a column added here is selected,
// shown and set up with no other change.
inline constexpr StatementColumn kStatementColumns[] = {
    {"ELEVES.Nom", 4.85 / 16, false, true, grid::ColumnAlignment::Center},
    {"ELEVES.Prénom", 4.0 / 16, false, true, grid::ColumnAlignment::Center},
    {"MATIERES.matière", 2.6 / 16, false, true, grid::ColumnAlignment::Center},
    {"EXAMENS.date", 2.6 / 16, false, true, grid::ColumnAlignment::Center},
    {"EXAMENS.note", 1.5 / 16, true, true, grid::ColumnAlignment::Center},
    {"EXAMENS.id_eleve", 0, false, false, grid::ColumnAlignment::Center},
    {"EXAMENS.id_mat", 0, false, false, grid::ColumnAlignment::General},
    {"EXAMENS.id_prof", 0, false, false, grid::ColumnAlignment::General},
    {"EXAMENS.id_exam", 0, false, false, grid::ColumnAlignment::General},
};

inline constexpr int kStatementColumnCount = static_cast<int>(std::size(kStatementColumns));

// The name of the field a column shows, as the record set names it and the grid heads it:
// "note" for "EXAMENS.note", "date de naissance" for "ELEVES.[date de naissance]", "Note" for
// "EXAMENS.note AS [Note]".
QString statementField(const StatementColumn& column);

// The index of the column that shows `field` ("note"), matched as the engine matches names,
// without regard to case; -1 when none does.
int statementColumn(const QString& field, StatementColumns columns = kStatementColumns);

// The columns as the query selects them: "ELEVES.Nom, ELEVES.Prénom, ...".
QString statementSelectList(StatementColumns columns = kStatementColumns);

// Gives the grid's columns the widths, locks, visibility and alignment of `columns`, once the
// grid holds them all (nothing before). The widths are fractions of the width the grid's
// cells have; when the shown ones add up to more than the whole, they shrink in proportion.
void applyStatementColumns(grid::DBGrid& grid, StatementColumns columns = kStatementColumns);

} // namespace ovane
