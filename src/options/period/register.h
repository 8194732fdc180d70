#pragma once

namespace ovane {

// Makes the exam period dialog known to the main window, which shows its single instance by
// name: "frmOptionDuree".
void registerPeriodWindow();

} // namespace ovane
