#pragma once

namespace ovane {

// Brings the open report cards and marks statements up to date after marks changed: on each
// open "frmDocument", Form_Resize then Command1_Click; on each "frmReleveNotes",
// CmdAfficher_Click; all called by name, under the hourglass.
void rafraichirVuesOuvertes();

} // namespace ovane
