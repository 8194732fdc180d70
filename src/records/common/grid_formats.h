#pragma once

namespace ovane {

namespace grid {
class DBGrid;
}

// Makes the bound grids and boxes read and show dates and numbers in the program's
// regional formats (day first, "." as the decimal mark). Idempotent.
void installGridFormats();

// Makes `grid` tell the user why the engine refused a row it wrote or deleted on the user's
// own action or on a move of its own (an arrow, Enter or a click off a changed row, the record
// selector, the Delete key).
void reportGridRefusals(grid::DBGrid& grid);

} // namespace ovane
