#pragma once

// The grid and its data control, declared: enough for a window's header that holds them as
// pointers. Its source includes db_grid.h.

namespace ovane::grid {
class DBGrid;
class DataControl;
} // namespace ovane::grid
