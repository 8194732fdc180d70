#pragma once

namespace ovane {

// Makes the marks statement known to the main window, which opens a new one by name:
// "frmReleveNotes".
void registerMarksStatement();

} // namespace ovane
