#pragma once

namespace ovane {

// Makes the record forms known to the forms factory, by window name: "frmCLASSES",
// "frmPROFESSEURS", "frmGrilleProf", "frmELEVES", "frmEXAMENS" and "frmMATIERES".
void registerRecordForms();

} // namespace ovane
