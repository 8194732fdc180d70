#pragma once

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"
#include "platform/grid/grid_fwd.h"

namespace ovane {

// The teachers grid "GRILLE DE SAISIE DES PROFESSEURS": every teacher's family name and
// first name, by family name, in one grid where rows are added, changed and deleted.
class frmGrilleProf : public forms::Form {
    Q_OBJECT
public:
    frmGrilleProf();
    ~frmGrilleProf() override;

    void Form_Load() override;
    void Form_Resize() override;
    // Writes the row being typed; asks whether to close anyway when it is refused.
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;

    // Handlers, wired in the constructor.
    void DBGrid1_GotFocus();
    void DBGrid1_BeforeColUpdate(int colIndex, const QString& oldValue, bool& cancel);
    void CmdOk_Click();

private:
    grid::DBGrid* DBGrid1 = nullptr;
    grid::DataControl* Data1 = nullptr;
    forms::CommandButton* CmdOk = nullptr;
    bool loading_ = false;
};

} // namespace ovane
