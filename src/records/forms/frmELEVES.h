#pragma once

#include "records/forms/record_form.h"

namespace ovane {

// The pupils record form "SAISIE DES ELEVES": every row of ELEVES, one at a time; a new
// pupil gets the current class and group; the incomplete pupils (no class, family name,
// first name, birth date or group) are deleted when it closes and before "&Grille" opens
// the pupil grid.
class frmELEVES : public RecordForm {
    Q_OBJECT
public:
    frmELEVES();

    void Form_Resize() override;
    void cmdAdd_Click() override;
    void cmdGrid_Click();

protected:
    void purgeOnClose() override;

private:
    forms::CheckBox* chkFields4 = nullptr; // chkFields(4), bound to sexe
    forms::CommandButton* cmdGrid = nullptr;
};

} // namespace ovane
