#pragma once

#include "records/forms/record_form.h"

#include <QVariant>

namespace ovane {

// The classes form "SAISIE DES CLASSES": every row of CLASSES, one at a time; a new class
// gets the logged-in teacher and the group "a"; closing deletes the incomplete class rows.
// A class name is the class's identity: a name another row holds already is refused.
class frmCLASSES : public RecordForm {
    Q_OBJECT
public:
    frmCLASSES();

    void Form_Resize() override;
    void cmdAdd_Click() override;
    void Data1_Reposition() override;

protected:
    void purgeOnClose() override;
    void checkBeforeWrite(int row) override;

private:
    // The name of the record current since the last move, as it is stored.
    QVariant shownName_;
};

} // namespace ovane
