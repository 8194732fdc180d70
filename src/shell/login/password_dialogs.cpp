#include "shell/login/password_dialogs.h"

#include "platform/forms/msgbox.h"
#include "shell/core/session.h"
#include "shell/password/password_file.h"

namespace ovane {

bool confirmationMatches(forms::TextBox* pass1, forms::TextBox* pass2) {
    if (pass2->text() == pass1->text())
        return true;
    forms::MsgBox(QStringLiteral("La confirmation étant incorrecte, veuillez recommencer."));
    pass1->clear();
    pass2->clear();
    pass1->setFocus(Qt::OtherFocusReason);
    return false;
}

bool saveNewPassword(const QString& password) {
    const Session& s = session();
    if (writePassword(s.NumEnrPass, s.IdProfConnecte, s.NomProfConnecte, password, 0))
        return true;
    forms::MsgBox(QStringLiteral("Le mot de passe n'a pas pu être enregistré dans le fichier "
                                 "des mots de passe :\n%1")
                      .arg(s.FichierPass));
    return false;
}

} // namespace ovane
