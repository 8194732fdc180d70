#pragma once

#include "records/forms/record_form.h"

namespace ovane {

// The classes form "SAISIE DES CLASSES": every row of CLASSES, one at a time; a new class
// gets the logged-in teacher and the group "a"; closing deletes the incomplete class rows.
class frmCLASSES : public RecordForm {
    Q_OBJECT
public:
    frmCLASSES();

    void Form_Resize() override;
    void cmdAdd_Click() override;

protected:
    void purgeOnClose() override;
};

} // namespace ovane
