#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ovane {

// What the two password dialogs share: a fixed dialog in 8-point text holding the new
// password and its confirmation (Pass1, Pass2, shown as stars), OK and Annuler (the cancel
// button). Shown modally by the login; hidden by OK or Annuler; the login then reads Pass2.
class NewPasswordDialog : public forms::Form {
    Q_OBJECT
public:
    // The text of the confirmation box Pass2, which the login takes once the dialog has closed.
    QString confirmationText() const;

    // Hides the dialog; nothing is written.
    void CommandAnul_Click();

protected:
    NewPasswordDialog(const QString& name, const QString& caption, QWidget* parent);

    // Protected, not private: both dialogs are this pair of boxes and buttons plus their own,
    // and each handles them itself; no other code reaches them (the login reads the
    // confirmation through confirmationText()).
    forms::TextBox* Pass1 = nullptr;
    forms::TextBox* Pass2 = nullptr;
    forms::CommandButton* CommandOK = nullptr;
    forms::CommandButton* CommandAnul = nullptr;

    // Creates Pass1, Pass2, CommandOK and CommandAnul, after the dialog's own boxes so that
    // they follow them in the focus chain, and wires CommandAnul; the dialog wires CommandOK.
    void createNewPasswordControls();
};

// The confirmation test of the password dialogs: when the two texts differ (exact,
// case-sensitive), the message, both boxes emptied, the focus in the first; false then.
bool confirmationMatches(forms::TextBox* pass1, forms::TextBox* pass2);

// Writes `password` as the logged-in teacher's password record (record NumEnrPass, the
// remember flag cleared). When the record cannot be written, says so; false then.
bool saveNewPassword(const QString& password);

} // namespace ovane
