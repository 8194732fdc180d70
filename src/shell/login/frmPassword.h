#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace ovane {

// The new-password dialog: asks for a password and its confirmation and writes them as the
// current password record (NumEnrPass) of the logged-in teacher, remember flag off.
// Shown modally by the login; hidden by OK or Annuler; the login then reads Pass2.
class frmPassword : public forms::Form {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    forms::TextBox* Pass1;
    forms::TextBox* Pass2;
    forms::CommandButton* CommandOK;
    forms::CommandButton* CommandAnul;

    void Form_Load() override;

    // Handlers, wired in the constructor.
    void CommandOK_Click();
    void CommandAnul_Click();

private:
    QList<QPair<QWidget*, QWidget*>> rows_;
};

} // namespace ovane
