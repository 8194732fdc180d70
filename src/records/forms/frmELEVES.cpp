/*
 * Edits the rows of ELEVES one at a time through RecordForm, which supplies Data1, the indexed
 * captions and boxes, and the Add, Delete and Update buttons. The constructor adds six text fields
 * and, at index 4, a check box bound to sexe, plus a Grille button, then lays everything out at
 * the design size. Form_Resize places the controls as fractions of the window inside one
 * LayoutPass. A new record takes its class and group from the session, and the purge of incomplete
 * pupils runs again before the pupil grid opens.
 */
#include "records/forms/frmELEVES.h"

#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"
#include "records/grids/frmGrilleEleve.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"

namespace ovane {

namespace {

// Deletes every incomplete pupil, of any class.
const QString kSqlPurge = QStringLiteral(
    "Delete eleves.id_eleve, eleves.Nom, eleves.Prénom, eleves.[date de naissance], "
    "eleves.sexe, eleves.id_classe, eleves.id_gpe From eleves WHERE (((ELEVES.id_classe) Is "
    "Null)) OR (((ELEVES.Nom) Is Null)) OR (((ELEVES.Prénom) Is Null)) OR (((ELEVES.[date de "
    "naissance]) Is Null)) OR (((ELEVES.id_gpe) Is Null));");

} // namespace

frmELEVES::frmELEVES()
    : RecordForm(QStringLiteral("frmELEVES"), QStringLiteral("SAISIE DES ELEVES"),
                 QStringLiteral("ELEVES"), 7) {
    keepPlacement(kSaisieElevPlacement);
    addField(0, QStringLiteral("id_eleve"), QStringLiteral("id_eleve:"), false);
    addField(1, QStringLiteral("Nom"), QStringLiteral("Nom:"), true, 50);
    addField(2, QStringLiteral("Prénom"), QStringLiteral("Prénom:"), true, 50);
    addField(3, QStringLiteral("date de naissance"), QStringLiteral("date de naissance:"), true);
    chkFields4 = new forms::CheckBox(this, QStringLiteral("chkFields"),
                                     QStringLiteral("sexe (cocher si masculin):"));
    // The check box takes index 4, the one no addField call uses, between the birth date and the
    // class.
    forms::setControlIndex(chkFields4, 4);
    chkFields4->setLayoutDirection(Qt::RightToLeft); // the caption left of the box
    bindCheckBox(chkFields4, QStringLiteral("sexe"));
    addField(5, QStringLiteral("id_classe"), QStringLiteral("Classe:"), true, 50);
    addField(6, QStringLiteral("id_gpe"), QStringLiteral("Groupe (a par défaut):"), false, 50);
    txtFields[3]->setPlaceholderText(QStringLiteral("JJ/MM/AAAA"));
    // Captions 0 and 6 keep their default alignment.
    for (int i : {1, 2, 3, 5})
        lblLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdGrid = new forms::CommandButton(this, QStringLiteral("cmdGrid"), QStringLiteral("&Grille"));
    // The tab chain runs family name, first name, birth date, sex, class, then the buttons; boxes
    // 0 and 6 are not linked into it.
    setTabOrder(txtFields[1], txtFields[2]);
    setTabOrder(txtFields[2], txtFields[3]);
    setTabOrder(txtFields[3], chkFields4);
    setTabOrder(chkFields4, txtFields[5]);
    setTabOrder(txtFields[5], cmdAdd);
    setTabOrder(cmdAdd, cmdDelete);
    setTabOrder(cmdDelete, cmdUpdate);
    setTabOrder(cmdUpdate, cmdGrid);
    onClick<&frmELEVES::cmdGrid_Click>(cmdGrid);
    forms::setFontSize(Data1, 8);
    // Design size in twips, laid out at once by Form_Resize.
    setWidth(7035);
    setHeight(4620);
    Form_Resize();
}

void frmELEVES::Form_Resize() {
    const float W = Width();
    const float H = Height();
    // At the design height 4620, h is about 263 twips and the three tops are about 347, 749 and
    // 1137.
    const float h = 0.057f * H;
    const float tops[] = {0.075f * H, 0.1622f * H, 0.246f * H};
    {
        forms::LayoutPass pass(*this);
        for (int i = 0; i < 3; ++i)
            placeControl(pass, lblLabels[i + 1], 0.017f * W, tops[i], 0.423f * W, h, 10, 3015);
        placeControl(pass, chkFields4, 0.017f * W, 0.336f * H, 0.474f * W, h, 10, 3375);
        placeControl(pass, lblLabels[5], 0.017f * W, 0.429f * H, 0.423f * W, h, 10, 3015);
        placeControl(pass, txtFields[1], 0.461f * W, tops[0], 0.474f * W, h, 10, 3375);
        placeControl(pass, txtFields[2], 0.461f * W, tops[1], 0.474f * W, h, 10, 3375);
        placeControl(pass, txtFields[3], 0.461f * W, tops[2], 0.272f * W, h, 10, 1935);
        placeControl(pass, txtFields[5], 0.461f * W, 0.429f * H, 0.187f * W, h, 10, 1335);
        // Four buttons on one row, of equal width, their left edges 0.202 W apart.
        const float lefts[] = {0.118f * W, 0.32f * W, 0.522f * W, 0.724f * W};
        forms::CommandButton* buttons[] = {cmdAdd, cmdDelete, cmdUpdate, cmdGrid};
        for (int i = 0; i < 4; ++i)
            placeControl(pass, buttons[i], lefts[i], 0.718f * H, 0.1537f * W, 0.06f * H, 8, 1095);
        // The navigator keeps its design place along the bottom, raised when the window is
        // too short to show it whole.
        placeNavigator(pass, 0, 3750, 6915, 345);
    }
    // Runs only after the pass has ended at the closing brace.
    fitLabelFonts();
}

void frmELEVES::cmdAdd_Click() {
    // When addNew refuses, no box is prefilled.
    if (!addNew())
        return;
    const Session& s = session();
    txtFields[5]->setText(s.ClasseCourante);
    txtFields[6]->setText(s.GroupeCourant);
    txtFields[1]->setFocus();
}

void frmELEVES::purgeOnClose() {
    // A missing sexe does not make a pupil incomplete here.
    runActionQuery(kSqlPurge);
}

void frmELEVES::cmdGrid_Click() {
    // The record being typed stays in the boxes, unwritten: the purge does not see it.
    purgeOnClose();
    forms::showSingleInstance(&forms::defaultInstance<frmGrilleEleve>());
}

} // namespace ovane
