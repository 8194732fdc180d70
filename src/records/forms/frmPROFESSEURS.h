#pragma once

#include "records/forms/record_form.h"

namespace ovane {

// The teachers form "SAISIE DES PROFESSEURS": every row of PROFESSEURS, one at a time;
// "&Grille" opens the single teachers grid.
class frmPROFESSEURS : public RecordForm {
    Q_OBJECT
public:
    frmPROFESSEURS();

    void Form_Resize() override;
    void cmdAdd_Click() override;
    void cmdGrid_Click();

private:
    forms::CommandButton* cmdGrid = nullptr;
};

} // namespace ovane
