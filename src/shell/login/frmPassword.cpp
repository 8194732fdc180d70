/*
 * Builds the new-password dialog on top of NewPasswordDialog. The constructor adds two bold
 * labels, then the shared boxes and buttons, pairs them into rows_ and wires OK. Form_Load sizes
 * and lays out the window in twips and puts the focus in the first box. OK runs the confirmation
 * test and then the save, and hides the dialog only when both pass, so a mismatch or a failed
 * write leaves it open for another try.
 */
#include "shell/login/frmPassword.h"

#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/session.h"
#include "shell/login/login_layout.h"
#include "shell/login/password_dialogs.h"
#include "shell/password/password_file.h"

namespace ovane {

using namespace forms;

frmPassword::frmPassword(QWidget* parent)
    : NewPasswordDialog(QStringLiteral("frmPassword"),
                        QStringLiteral("&Saisie nouveau mot de pass :"), parent) {
    auto* lblNewPassword = new Label(this, QStringLiteral("Label1"),
                                     QStringLiteral("Saisissez votre mot de passe (20 car. max)"));
    auto* lblConfirmation =
        new Label(this, QStringLiteral("Label2"), QStringLiteral("Confirmez votre saisie"));
    makeBold(lblNewPassword);
    makeBold(lblConfirmation);
    createNewPasswordControls();

    rows_ = {{lblNewPassword, Pass1}, {lblConfirmation, Pass2}};
    QWidget::setTabOrder(Pass1, Pass2);
    QWidget::setTabOrder(Pass2, CommandOK);
    QWidget::setTabOrder(CommandOK, CommandAnul);
    onClick<&frmPassword::CommandOK_Click>(CommandOK);
}

void frmPassword::Form_Load() {
    setDialogSize(this, 6495, 2235);
    {
        LayoutPass pass(*this);
        placeRows(pass, this, rows_, 240, 480);
        placeInTwips(pass,
                     {{CommandOK, 1800, 1200, 1215, 375}, {CommandAnul, 3360, 1200, 1215, 375}});
    }
    centreOnOwner(this);
    Pass1->setFocus(Qt::OtherFocusReason);
}

void frmPassword::CommandOK_Click() {
    if (!confirmationMatches(Pass1, Pass2))
        return;
    // Pass2 is saved because, once the test has passed, it holds the same text as Pass1.
    if (saveNewPassword(Pass2->text()))
        Hide();
}

} // namespace ovane
