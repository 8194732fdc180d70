#pragma once

#include "platform/grid/db_grid.h"

#include <QString>
#include <iterator>

namespace ovane {

// One column of the marks statement's grid.
struct StatementColumn {
    const char* source; // what the statement's query selects: "EXAMENS.note"
    double width;       // a fraction of the grid's width
    bool editable;
    bool shown;
    grid::ColumnAlignment alignment;
};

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

// The name of the field a column shows, as the grid heads it: "note" for "EXAMENS.note".
QString statementField(const StatementColumn& column);

// The index of the column that shows `field` ("note"); -1 when none does.
int statementColumn(const QString& field);

// The columns as the query selects them: "ELEVES.Nom, ELEVES.Prénom, ...".
QString statementSelectList();

} // namespace ovane
