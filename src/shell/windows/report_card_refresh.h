#pragma once

#include <QStringList>

namespace ovane::forms {
class Form;
}

namespace ovane {

// The operations called by name on the windows a refresh brings up to date, in their order:
// on each report card ("frmDocument") and on each marks statement ("frmReleveNotes"). Both
// windows' registrations name them, so that a window that lacks one fails when it is created.
inline const QStringList kCardRefresh = {QStringLiteral("Form_Resize"),
                                         QStringLiteral("Command1_Click")};
inline const QStringList kStatementRefresh = {QStringLiteral("CmdAfficher_Click")};

// Brings every open report card and marks statement up to date: walks the open forms in
// opening order (from the second on) and calls, by name, "Form_Resize" then "Command1_Click"
// on each "frmDocument" and "CmdAfficher_Click" on each "frmReleveNotes". The hourglass
// shows meanwhile. Callers: options dialog, period dialog, mark-entry grid, marks statement.
void RafraichirBilans();

// Runs the operations of `refresh` by name on `window`, each while the window stays loaded.
void refreshWindow(forms::Form* window, const QStringList& refresh);

} // namespace ovane
