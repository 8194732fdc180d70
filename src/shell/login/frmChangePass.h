#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ovane {

// The change-password dialog: tests the old password when its box is left, then writes the
// confirmed new password as the current password record (NumEnrPass), remember flag off.
// Shown modally by the login; hidden by OK or Annuler; the login then reads Pass2.
class frmChangePass : public forms::Form {
    Q_OBJECT
public:
    explicit frmChangePass(QWidget* parent = nullptr);

    forms::TextBox* AncienPass;
    forms::TextBox* Pass1;
    forms::TextBox* Pass2;
    forms::CommandButton* CommandOK;
    forms::CommandButton* CommandAnul;

    void Form_Load() override;
    void Form_Activate() override;

    // Handlers, wired in the constructor.
    void AncienPass_LostFocus();
    void CommandOK_Click();
    void CommandAnul_Click();

private:
    QList<QPair<QWidget*, QWidget*>> rows_;
    bool firstActivation_ = false;
    bool oldPasswordMatches() const;
};

} // namespace ovane
