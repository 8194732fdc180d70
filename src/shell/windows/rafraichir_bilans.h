#pragma once

namespace ovane {

// Brings every open report card and marks statement up to date: walks the open forms in
// opening order (from the second on) and calls, by name, "Form_Resize" then "Command1_Click"
// on each "frmDocument" and "CmdAfficher_Click" on each "frmReleveNotes". The hourglass
// shows meanwhile. Callers: options dialog, period dialog, mark-entry grid, marks statement.
void RafraichirBilans();

} // namespace ovane
