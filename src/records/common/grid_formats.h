#pragma once

namespace ovane {

// Makes the bound grids and boxes read and show dates and numbers in the program's
// regional formats (day first, "." as the decimal mark). Idempotent.
void installGridFormats();

} // namespace ovane
