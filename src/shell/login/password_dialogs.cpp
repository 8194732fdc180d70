/*
 * Shared pieces of the two password dialogs. The base constructor fixes the frame and the 8-point
 * font, createNewPasswordControls adds the two masked boxes and the two buttons, and Annuler only
 * hides the dialog. The free functions are the steps each dialog's OK runs in order:
 * confirmationMatches first, then saveNewPassword, which writes with the session's record number
 * and teacher.
 */
#include "shell/login/password_dialogs.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/session.h"
#include "shell/password/password_file.h"

namespace ovane {

using namespace forms;

NewPasswordDialog::NewPasswordDialog(const QString& name, const QString& caption, QWidget* parent)
    : Form(name, FormKind::Window, parent) {
    setCaption(caption);
    setFrame({.border = BorderStyle::FixedDialog, .minButton = false, .maxButton = false});
    setFontSize(this, 8);
}

void NewPasswordDialog::createNewPasswordControls() {
    Pass1 = new TextBox(this, QStringLiteral("Pass1"));
    Pass1->setPasswordChar(true);
    Pass2 = new TextBox(this, QStringLiteral("Pass2"));
    Pass2->setPasswordChar(true);
    CommandOK = new CommandButton(this, QStringLiteral("CommandOK"), QStringLiteral("OK"));
    CommandAnul = new CommandButton(this, QStringLiteral("CommandAnul"), QStringLiteral("Annuler"));
    CommandAnul->setCancelButton(true);
    onClick<&NewPasswordDialog::CommandAnul_Click>(CommandAnul);
}

QString NewPasswordDialog::confirmationText() const {
    return Pass2->text();
}

void NewPasswordDialog::CommandAnul_Click() {
    Hide();
}

bool confirmationMatches(forms::TextBox* pass1, forms::TextBox* pass2) {
    if (pass2->text() == pass1->text())
        return true;
    forms::MsgBox(QStringLiteral("La confirmation étant incorrecte, veuillez recommencer."));
    // Both boxes are emptied so that the pair is typed again rather than only one box being
    // corrected.
    pass1->clear();
    pass2->clear();
    pass1->setFocus(Qt::OtherFocusReason);
    return false;
}

bool saveNewPassword(const QString& password) {
    const Session& s = session();
    // The remember flag is written as 0, so a newly chosen password is never left remembered.
    if (writePassword(s.NumEnrPass, s.IdProfConnecte, s.NomProfConnecte, password, 0))
        return true;
    // The message names FichierPass so that the file that failed is shown.
    forms::MsgBox(QStringLiteral("Le mot de passe n'a pas pu être enregistré dans le fichier "
                                 "des mots de passe :\n%1")
                      .arg(s.FichierPass));
    return false;
}

} // namespace ovane
