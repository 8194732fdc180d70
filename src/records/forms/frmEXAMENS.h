#pragma once

#include "records/forms/record_form.h"

namespace ovane {

// The exams record form "SAISIE DES EXAMENS": one mark at a time with its date, subject and
// pupil by name. "&Ajouter" switches to entry mode, where the subject and the pupil are
// chosen by name in that order after the date, then the mark (0 to 20) is typed and stored
// with "&Enregistrer". Losing the activation deletes the marks without a date and those
// without subject, pupil and mark; closing reloads every open report card.
class frmEXAMENS : public RecordForm {
    Q_OBJECT
public:
    frmEXAMENS();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void Data1_Reposition() override;

    void cmdAdd_Click() override;
    void cmdDelete_Click() override;
    void cmdUpdate_Click() override;

    // True in entry mode (after "&Ajouter"), false in display mode.
    bool inEntryMode() const { return entryMode_; }

    // Handlers, wired in the constructor.
    void CboMatiere_GotFocus();
    void CboMatiere_LostFocus();
    void CboEleve_GotFocus();
    void CboEleve_LostFocus();
    void txtFields_GotFocus(int index);
    void txtFields_LostFocus(int index);
    void cmdGrid_Click();

private:
    forms::TextBox* TxtMatiere = nullptr; // "TxtMatière"
    forms::TextBox* TxtNom = nullptr;
    forms::TextBox* TxtPrenom = nullptr;
    forms::Label* LblChoixMat = nullptr;
    forms::ComboBox* CboMatiere = nullptr;
    forms::Label* LblChoixEleve = nullptr;
    forms::ComboBox* CboEleve = nullptr;
    forms::TextBox* TxtChoixPrenom = nullptr;
    forms::Label* LblAvert = nullptr;
    forms::CommandButton* cmdGrid = nullptr;

    void addMarkFields();
    void createChoiceControls();
    void setEntryMode(bool entry);
    void fillLists();
    void purge();

    bool entryMode_ = false;
    // True while the mark box sends the focus back to the pupil list.
    bool markRefused_ = false;
};

} // namespace ovane
