#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "shell/password/struct_pass.h"

namespace ovane {

class StandInGuard;

// The login window of the single-station edition. Main creates a new instance, shows it
// modally and reads OK when the show returns: true once the password check has passed, and
// the session then holds NomProfConnecte, IdProfConnecte, ClasseCourante, DebutPeriode,
// TrimestreChoisi, DebutTrim1..3 and FlagOptionDuree. Also the door to the password dialogs
// and, with an empty teachers table, to the first-use form.
class frmLoginMonoPoste : public forms::Form {
    Q_OBJECT
public:
    explicit frmLoginMonoPoste(QWidget* parent = nullptr);

    // True once the password check has passed.
    bool OK = false;

    // Operations on the password file (they work on the session's open-file state).
    void OpenFichierPass();
    void initialiseFichierPass();
    void LireStructSaisie();
    void CherchEnrPass();
    void LireFichierScr();
    // The remember box's handler: writes the box's state as the current record's flag. Runs
    // on every change of the box's state, by the user or by the login itself.
    void Mem_Click();

    // The text put in the password box in place of a remembered password: 20 characters,
    // shown masked; OK passes while the box still holds it as the login put it there.
    // Entering the box selects it whole, so that a password typed over it replaces it.
    static QString rememberedStandIn();

    void Form_Load() override;

    // Handlers, wired in the constructor.
    void LogUserName_LostFocus();
    void DateDebutTrim_LostFocus();
    void ComboClasse_LostFocus();
    void ChangerPass_Click();
    void Command1_Click() { LireFichierScr(); }
    // OK: checks the choices and the password; Annuler: OK false and the window hides.
    void CmdOk_Click();
    void CmdCancel_Click();

private:
    forms::TextBox* LogUserName;
    forms::TextBox* txtPassword;
    forms::ComboBox* DateDebutTrim;
    forms::ComboBox* ComboClasse;
    forms::CommandButton* cmdOK;
    forms::CheckBox* Mem;
    forms::CommandButton* ChangerPass;
    forms::CommandButton* Command1;
    forms::CommandButton* cmdCancel;

    void createControls();
    void createInputs();
    bool readTeacher();
    void fillTrimesters();
    void ControlePass();
    void setPasswordBox(const QString& text, bool remembered);
    void showRememberFlag();
    void refuse(const QString& message);

    StructPass EnrPass;
    StandInGuard* standIn_ = nullptr;
};

} // namespace ovane
