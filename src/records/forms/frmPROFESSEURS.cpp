/*
 * Teachers form built on RecordForm, with three bound fields: the id is kept hidden, and the
 * family name and first name are shown with bold, centred labels. The layout is worked out from
 * fractions of the window's size on every resize and once in the constructor. "&Ajouter" starts a
 * new record and puts the cursor in the family name. "&Grille" shows the single teachers grid
 * window.
 */
#include "records/forms/frmPROFESSEURS.h"

#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"
#include "records/forms/frmGrilleProf.h"
#include "shell/core/settings_catalogue.h"

namespace ovane {

frmPROFESSEURS::frmPROFESSEURS()
    : RecordForm(QStringLiteral("frmPROFESSEURS"), QStringLiteral("SAISIE DES PROFESSEURS"),
                 QStringLiteral("PROFESSEURS"), 3) {
    // With a placement kept, the inherited Form_Load restores it and Form_Unload saves it.
    keepPlacement(kSaisieProfPlacement);
    // False hides the id label and box, but the box is still bound to id_prof.
    addField(0, QStringLiteral("id_prof"), QStringLiteral("id_prof:"), false);
    addField(1, QStringLiteral("Nom"), QStringLiteral("Nom:"), true, 50);
    addField(2, QStringLiteral("Prénom"), QStringLiteral("Prénom:"), true, 50);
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
    // Called here so the controls have their places before the first load or show.
    Form_Resize();
}

void frmPROFESSEURS::Form_Resize() {
    const float W = Width();
    const float H = Height();
    // Each row is 0.1067 of the height: about 245 twips at the design height of 2295.
    const float lh = 0.1067f * H;
    {
        forms::LayoutPass pass(*this);
        // The font is scaled from 10 at a width of 1815: at the design width the label is about
        // 1787 wide, so the font is about 9.85.
        placeControl(pass, lblLabels[1], 0.0213f * W, 0.1423f * H, 0.322f * W, lh, 10, 1815);
        placeControl(pass, txtFields[1], 0.362f * W, 0.1423f * H, 0.598f * W, lh, 10, 3375);
        placeControl(pass, lblLabels[2], 0.0213f * W, 0.281f * H, 0.322f * W, lh, 10, 1815);
        placeControl(pass, txtFields[2], 0.362f * W, 0.281f * H, 0.598f * W, lh, 10, 3375);
        const float bt = 0.5168f * H;
        const float bw = 0.173f * W;
        const float bh = 0.1124f * H;
        placeControl(pass, cmdAdd, 0.0638f * W, bt, bw, bh, 8, 975);
        placeControl(pass, cmdDelete, 0.2979f * W, bt, bw, bh, 8, 975);
        placeControl(pass, cmdUpdate, 0.5106f * W, bt, bw, bh, 8, 975);
        placeControl(pass, cmdGrid, 0.7447f * W, bt, bw, bh, 8, 975);
        // placeNavigator keeps the navigator inside the client area even when 0.71 of the height
        // would push it past the bottom.
        placeNavigator(pass, 0, 0.71f * H, 0.984f * W, 0.129f * H, 8, 5550);
    }
    // Done after the layout pass, so each label's font is fitted to its new size.
    fitLabelFonts();
}

void frmPROFESSEURS::cmdAdd_Click() {
    // addNew returns false when the records are not open or the current record was refused, and
    // then the focus stays where it was.
    if (addNew())
        txtFields[1]->setFocus();
}

void frmPROFESSEURS::cmdGrid_Click() {
    // Reuses the one default grid instance, so repeated clicks show the same window.
    forms::showSingleInstance(&forms::defaultInstance<frmGrilleProf>());
}

} // namespace ovane
