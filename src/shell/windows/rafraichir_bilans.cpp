#include "shell/windows/rafraichir_bilans.h"

#include "platform/forms/form.h"
#include "platform/forms/twips.h"

#include <QPointer>

namespace ovane {

void RafraichirBilans() {
    forms::setMousePointer(forms::MousePointer::Hourglass);

    // The list is taken once: a window opened or closed by a refresh does not change the walk.
    // A window that a refresh closes further down the list is skipped.
    QList<QPointer<forms::Form>> fenetres;
    for (forms::Form* form : forms::openForms())
        fenetres.append(form);

    for (const QPointer<forms::Form>& fenetre : fenetres) {
        if (!fenetre || !fenetre->isLoaded())
            continue;
        if (fenetre && fenetre->name() == QLatin1String("frmDocument")) {
            forms::callByName(fenetre, "Form_Resize");
            if (fenetre && fenetre->isLoaded())
                forms::callByName(fenetre, "Command1_Click");
        }
        if (fenetre && fenetre->isLoaded() && fenetre->name() == QLatin1String("frmReleveNotes"))
            forms::callByName(fenetre, "CmdAfficher_Click");
    }

    forms::setMousePointer(forms::MousePointer::Default);
}

} // namespace ovane
