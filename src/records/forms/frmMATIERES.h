#pragma once

#include "records/forms/record_form.h"

namespace ovane {

// The subjects record form "MATIERES": one subject at a time, its id and its name, with a
// fixed border and no placement kept. Its "&Grille" button does nothing.
class frmMATIERES : public RecordForm {
    Q_OBJECT
public:
    frmMATIERES();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    // Puts the controls at their design places, once the window has its fixed size.
    void placeControls();

    forms::CommandButton* cmdGrid = nullptr;
};

} // namespace ovane
