#pragma once

namespace ovane {

// Makes the options dialog known to the main window, which shows its single instance by
// the name "frmOptions" (command "Op&tions...").
void registerOptionsWindow();

} // namespace ovane
