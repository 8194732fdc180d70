#pragma once

#include "shell/login/password_dialogs.h"

namespace ovane {

// The change-password dialog: tests the old password when its box is left, then writes the
// confirmed new password as the current password record (NumEnrPass), remember flag off.
class frmChangePass : public NewPasswordDialog {
    Q_OBJECT
public:
    explicit frmChangePass(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;

    // Handlers, wired in the constructor.
    void AncienPass_LostFocus();
    void CommandOK_Click();

private:
    forms::TextBox* AncienPass;
    QList<QPair<QWidget*, QWidget*>> rows_;
    bool firstActivation_ = false;
    bool oldPasswordMatches() const;
};

} // namespace ovane
