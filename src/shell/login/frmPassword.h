#pragma once

#include "shell/login/password_dialogs.h"

namespace ovane {

// The new-password dialog: asks for a password and its confirmation and writes them as the
// current password record (NumEnrPass) of the logged-in teacher, remember flag off.
class frmPassword : public NewPasswordDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    void Form_Load() override;

    // Handler, wired in the constructor.
    void CommandOK_Click();

private:
    QList<QPair<QWidget*, QWidget*>> rows_;
};

} // namespace ovane
