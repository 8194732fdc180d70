/*
 * The change-password dialog builds on NewPasswordDialog, which supplies Pass1, Pass2, CommandOK,
 * CommandAnul and the confirm and save helpers used here. The constructor adds the old-password
 * row, orders the tabs and wires the handlers. Form_Load lays the three rows out and sets
 * firstActivation_. Form_Activate spends that flag on the first activation to focus and empty the
 * old box. The old password is tested against record NumEnrPass when its box is left and again on
 * OK. OK hides the dialog only after saveNewPassword succeeds.
 */
#include "shell/login/frmChangePass.h"

#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/session.h"
#include "shell/login/login_layout.h"
#include "shell/login/password_dialogs.h"
#include "shell/password/password_file.h"

#include <QApplication>

namespace ovane {

using namespace forms;

namespace {
// Shared by both tests, so a wrong password is reported the same way from the box and from OK.
const QString kMsgOldPasswordWrong =
    QStringLiteral("Votre ancien mot de passe est incorrect,veuillez le ressaisir");
}

frmChangePass::frmChangePass(QWidget* parent)
    : NewPasswordDialog(QStringLiteral("frmChangePass"),
                        QStringLiteral("Changement du mot de passe"), parent) {
    auto* lblOldPassword = new Label(this, QStringLiteral("Label3"),
                                     QStringLiteral("Saisissez votre ancien mot de passe"));
    auto* lblNewPassword =
        new Label(this, QStringLiteral("Label1"),
                  QStringLiteral("Saisissez votre nouveau mot de passe (20 car. max)"));
    auto* lblConfirmation =
        new Label(this, QStringLiteral("Label2"), QStringLiteral("Confirmez votre saisie"));
    for (QWidget* l : {static_cast<QWidget*>(lblOldPassword), static_cast<QWidget*>(lblNewPassword),
                       static_cast<QWidget*>(lblConfirmation)})
        makeBold(l);
    AncienPass = new TextBox(this, QStringLiteral("AncienPass"));
    AncienPass->setPasswordChar(true);
    createNewPasswordControls();

    // Caption and box pairs, placed by placeRows in Form_Load starting at 240, 480 twips.
    rows_ = {{lblOldPassword, AncienPass}, {lblNewPassword, Pass1}, {lblConfirmation, Pass2}};
    // The chain starts at Annuler, so Tab leads from it into the old password, then the two new
    // boxes, then OK.
    QWidget::setTabOrder(CommandAnul, AncienPass);
    QWidget::setTabOrder(AncienPass, Pass1);
    QWidget::setTabOrder(Pass1, Pass2);
    QWidget::setTabOrder(Pass2, CommandOK);
    onLostFocus<&frmChangePass::AncienPass_LostFocus>(AncienPass);
    onClick<&frmChangePass::CommandOK_Click>(CommandOK);
}

void frmChangePass::Form_Load() {
    setDialogSize(this, 7260, 2775);
    {
        LayoutPass pass(*this);
        placeRows(pass, this, rows_, 240, 480);
        placeInTwips(pass,
                     {{CommandOK, 2280, 1680, 1215, 375}, {CommandAnul, 3840, 1680, 1215, 375}});
    }
    centreOnOwner(this);
    // Set again at each load, so a reopened dialog empties its old box once more.
    firstActivation_ = true;
}

// Once per opening: the window becomes active again each time a message box closes, and
// that must not empty the old password the user is correcting.
void frmChangePass::Form_Activate() {
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    AncienPass->setFocus(Qt::OtherFocusReason);
    AncienPass->clear();
}

bool frmChangePass::oldPasswordMatches() const {
    StructPass record;
    // A record that cannot be read counts as a wrong password and gets the same message.
    return readPasswordRecord(session().NumEnrPass, record) &&
           record.verifyPassword(AncienPass->text());
}

void frmChangePass::AncienPass_LostFocus() {
    // Going to Annuler (a click, or Escape) is no attempt: nothing to test.
    if (QApplication::focusWidget() == CommandAnul)
        return;
    if (!oldPasswordMatches()) {
        MsgBox(kMsgOldPasswordWrong);
        AncienPass->setFocus(Qt::OtherFocusReason);
        // The box is emptied after the message, so the wrong password must be typed in full again.
        AncienPass->clear();
    } else {
        Pass1->setFocus(Qt::OtherFocusReason);
        // Moving on empties the new-password box.
        Pass1->clear();
    }
}

void frmChangePass::CommandOK_Click() {
    // When confirmationMatches returns false, nothing more happens here.
    if (!confirmationMatches(Pass1, Pass2))
        return;
    // The old password is tested again here: a click on OK straight from its box must not
    // replace the password without it.
    if (!oldPasswordMatches()) {
        MsgBox(kMsgOldPasswordWrong);
        AncienPass->setFocus(Qt::OtherFocusReason);
        AncienPass->clear();
        return;
    }
    if (saveNewPassword(Pass2->text()))
        Hide();
}

} // namespace ovane
