/*
 * Refreshes each open frmDocument and frmReleveNotes by calling its own handlers by name, over a
 * snapshot of the open windows taken under the hourglass; other windows are skipped.
 */
#include "records/rafraichir.h"

#include <QMdiSubWindow>

#include "platform/forms/form.h"
#include "platform/forms/twips.h"

#include <QPointer>

namespace ovane {

void rafraichirVuesOuvertes() {
    forms::HourglassCursor hourglass;
    // Taken once and guarded: a refresh may open or close windows.
    QList<QPointer<forms::Form>> fenetres;
    for (forms::Form* form : forms::openForms())
        fenetres.append(form);
    for (const QPointer<forms::Form>& fenetre : fenetres) {
        if (fenetre && fenetre->name() == QLatin1String("frmDocument")) {
            forms::callByName(fenetre, "Form_Resize");
            // Checked again because the window may have been destroyed during the first call by
            // name.
            if (fenetre)
                forms::callByName(fenetre, "Command1_Click");
        } else if (fenetre && fenetre->name() == QLatin1String("frmReleveNotes")) {
            forms::callByName(fenetre, "CmdAfficher_Click");
        }
    }
}

} // namespace ovane
