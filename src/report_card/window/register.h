#pragma once

namespace ovane {

// Registers the report card window with the forms factory under "frmDocument", so that the
// main window's "&Nouveau bilan" can create one (forms::createForm("frmDocument")).
void registerCardWindow();

} // namespace ovane
