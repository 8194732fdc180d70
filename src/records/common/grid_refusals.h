#pragma once

#include "platform/grid/grid_fwd.h"

#include <QString>

class QWidget;

namespace ovane {

// What the records' grid windows tell the user when a row, a read or a typed mark is refused.

// A grid of a records window, named `name`, that tells the user why the engine refused a row
// it wrote or deleted on the user's own action or on a move of its own (an arrow, Enter or a
// click off a changed row, the record selector, the Delete key).
grid::DBGrid* makeRecordsGrid(QWidget* parent, const QString& name);

// Reads the record set of `data` again. When the engine refuses, shows `failure` followed by
// the engine's reason ("Ovane ne peut pas lire les élèves de la classe : ..."); false then.
bool refreshRecords(grid::DataControl& data, const QString& failure);

// The BeforeColUpdate of a grid whose marks are typed in column `markColumn`: the grid keeps
// the focus, on the mark column; the edit of column `colIndex`, when it is the mark, is
// checked (checkTypedMark) and its message shown. False when the mark is refused.
bool acceptMarkEdit(grid::DBGrid& grid, int colIndex, int markColumn);

} // namespace ovane
