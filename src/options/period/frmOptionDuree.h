#pragma once

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"

#include <QDate>

namespace ovane {

// The exam period dialog "Période d'examen personnalisée": replaces the report period of the
// trimester chosen at login by a custom period, first and last day of its own. A child of
// the main window that exists once (defaultInstance). Its state lives in the teacher's
// settings ("Flag_option_duree", "date_debut", "date_fin") and in the session
// (FlagOptionDuree follows the check box at once; DateDebutPerso and DateFinPerso change on
// OK, or are read back from the settings when the dialog closes without saving). OK saves
// and refreshes the open report cards and marks statements (RafraichirBilans).
class frmOptionDuree : public forms::Form {
    Q_OBJECT
public:
    frmOptionDuree();
    ~frmOptionDuree() override;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;

    // Handlers, wired in the constructor.
    // The box ticked or unticked: FlagOptionDuree follows it; the date boxes are enabled and
    // white (and receive the period's dates) or disabled and grey (keeping their texts).
    void ChkActiverChoix_Click();
    // Tests the dates (box ticked), saves, refreshes the open report views and closes.
    void CmdOk_Click();
    // Closes without saving; the session values are read back from the settings.
    void CmdCancel_Click();

private:
    // The controls, reached by tests through their names (test::control).
    forms::Label* LblActiverChoix = nullptr;
    forms::CheckBox* ChkActiverChoix = nullptr;
    forms::Label* LblDateDebut = nullptr;
    forms::TextBox* TxtDateDebut = nullptr;
    forms::Label* LblDateFin = nullptr;
    forms::TextBox* TxtDateFin = nullptr;
    forms::CommandButton* CmdOk = nullptr;
    forms::CommandButton* CmdCancel = nullptr;

    bool checkDates();
    bool accept();
    void applyColours(bool enabled);
    void scaleFonts();

    bool saved_ = false; // the period was saved by this opening
};

} // namespace ovane
