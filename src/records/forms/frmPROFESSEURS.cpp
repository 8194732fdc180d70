#include "records/forms/frmPROFESSEURS.h"

#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "records/forms/frmGrilleProf.h"
#include "shell/core/settings_catalogue.h"

#include <QMdiSubWindow>

namespace ovane {

frmPROFESSEURS::frmPROFESSEURS()
    : FormulaireFiche(QStringLiteral("frmPROFESSEURS"), QStringLiteral("SAISIE DES PROFESSEURS"),
                      QStringLiteral("PROFESSEURS"), 3) {
    definirPlacement(kSaisieProfPlacement);
    ajouterChamp(0, QStringLiteral("id_prof"), QStringLiteral("id_prof:"), false);
    ajouterChamp(1, QStringLiteral("Nom"), QStringLiteral("Nom:"), true, 50);
    ajouterChamp(2, QStringLiteral("Prénom"), QStringLiteral("Prénom:"), true, 50);
    for (int i : {1, 2}) {
        lblLabels[i]->setAlignment(Qt::AlignCenter);
        forms::setFontBold(lblLabels[i], true);
        forms::setFontSize(lblLabels[i], 9.75f);
    }
    cmdGrid = new forms::CommandButton(this, QStringLiteral("cmdGrid"), QStringLiteral("&Grille"));
    setTabOrder(txtFields[1], txtFields[2]);
    setTabOrder(txtFields[2], cmdAdd);
    setTabOrder(cmdAdd, cmdDelete);
    setTabOrder(cmdDelete, cmdUpdate);
    setTabOrder(cmdUpdate, cmdGrid);
    onClick<&frmPROFESSEURS::cmdGrid_Click>(cmdGrid);
    setWidth(5550);
    setHeight(2295);
    Form_Resize();
}

void frmPROFESSEURS::Form_Resize() {
    const float W = Width();
    const float H = Height();
    const float lh = 0.1067f * H;
    placer(lblLabels[1], 0.0213f * W, 0.1423f * H, 0.322f * W, lh, 10, 1815);
    placer(txtFields[1], 0.362f * W, 0.1423f * H, 0.598f * W, lh, 10, 3375);
    placer(lblLabels[2], 0.0213f * W, 0.281f * H, 0.322f * W, lh, 10, 1815);
    placer(txtFields[2], 0.362f * W, 0.281f * H, 0.598f * W, lh, 10, 3375);
    const float bt = 0.5168f * H;
    const float bw = 0.173f * W;
    const float bh = 0.1124f * H;
    placer(cmdAdd, 0.0638f * W, bt, bw, bh, 8, 975);
    placer(cmdDelete, 0.2979f * W, bt, bw, bh, 8, 975);
    placer(cmdUpdate, 0.5106f * W, bt, bw, bh, 8, 975);
    placer(cmdGrid, 0.7447f * W, bt, bw, bh, 8, 975);
    placer(Data1, 0, 0.71f * H, 0.984f * W, 0.129f * H, 8, 5550);
    ajusterLibelles();
}

void frmPROFESSEURS::cmdAdd_Click() {
    if (AddNew())
        txtFields[1]->setFocus();
}

void frmPROFESSEURS::cmdGrid_Click() {
    frmGrilleProf& grille = forms::defaultInstance<frmGrilleProf>();
    if (grille.isLoaded() && grille.isVisible()) {
        grille.raise();
        grille.activateWindow();
        return;
    }
    grille.Show();
}

} // namespace ovane
