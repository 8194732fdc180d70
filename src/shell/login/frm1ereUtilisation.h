#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>
#include <cstdint>

namespace ovane::db {
class Recordset;
}
namespace ovane::forms {
class LayoutPass;
}

namespace ovane {

// The first-use form ("frm1èreUtilisation"): on an empty database, asks for the
// establishment, the teacher, the class and a password; Accepter adds the teacher and the
// class, writes a new password file with the teacher's record (remembered) and saves the
// establishment in the teacher's settings, then unloads the form. Shown modally through its
// default instance by Main and by the login.
class frm1ereUtilisation : public forms::Form {
    Q_OBJECT
public:
    explicit frm1ereUtilisation(QWidget* parent = nullptr);

    void Form_Load() override;

    // Handlers, wired in the constructor.
    void TxtNom_LostFocus();
    void CmdContinue_Click();

private:
    forms::TextBox* TxtBahu;
    forms::TextBox* TxtNom;
    forms::TextBox* TxtPrenom;
    forms::TextBox* TxtClasse;
    forms::TextBox* TxtMdP;
    forms::TextBox* TxtConfirm;
    forms::CommandButton* CmdContinue;

    void createControls();
    // The six boxes in the order they are filled in.
    std::array<forms::TextBox*, 6> boxes() const;
    void addCaptionedRows(forms::LayoutPass& pass);
    bool refuse(const QString& message, forms::TextBox* box);
    bool save();
    int16_t addTeacher(db::Recordset& teachers);
    void addClass(db::Recordset& classes, int16_t teacherId);
    void takeFirstTeacher(db::Recordset& teachers, int16_t addedId);
    bool writePasswordFile(int16_t teacherId);
};

} // namespace ovane
