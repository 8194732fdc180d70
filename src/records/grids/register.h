#pragma once

namespace ovane {

// Makes the data-entry windows known to the main window, which opens them by name:
// "FrmGrille" (the mark-entry grid) and "frmGrilleEleve" (the pupil grid).
void registerGridWindows();

} // namespace ovane
