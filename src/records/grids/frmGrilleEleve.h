#pragma once

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"
#include "platform/grid/grid_fwd.h"

#include <cstdint>

namespace ovane {

// The pupil grid "GRILLE DE SAISIE DES ELEVES": the pupils of the current class and group,
// family names in capitals, first names capitalised, birth dates checked; new pupils typed
// in the empty row get the class and group; "OK" (and any close) checks the whole grid and
// stays on the first faulty cell; a list copied from a spreadsheet is pasted with
// Shift+Insert or Ctrl+V.
class frmGrilleEleve : public forms::Form {
    Q_OBJECT
public:
    frmGrilleEleve();
    ~frmGrilleEleve() override;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;

    // Handlers, wired in the constructor.
    void DBGrid1_GotFocus();
    void DBGrid1_BeforeColUpdate(int colIndex, const QString& oldValue, bool& cancel);
    void DBGrid1_AfterColUpdate(int colIndex);
    void DBGrid1_AfterColEdit(int colIndex);
    void DBGrid1_RowColChange(int lastRow, int lastCol);
    void DBGrid1_KeyDown(int keyCode, int shift);
    void DBGrid1_KeyPress(int keyAscii);

    // The whole-grid check; true when every row passed.
    bool checkGrid();
    // Appends one pupil row per line of the clipboard's text.
    void CollerEleves();

    // -1 when the last whole-grid check stopped at a faulty cell (LigneErreur, ColonneErreur).
    int16_t ErreurSaisie = 0;
    int16_t LigneErreur = 0;
    int16_t ColonneErreur = 0;

    void CmdOk_Click();

private:
    forms::Label* LblClasse = nullptr;
    forms::TextBox* TxtClasse = nullptr;
    forms::Label* LblNote = nullptr;
    grid::DBGrid* DBGrid1 = nullptr;
    forms::CommandButton* CmdOk = nullptr;
    grid::DataControl* Data1 = nullptr;
    forms::TextBox* TxtGroupe = nullptr;
    forms::Label* LblGroupe = nullptr;

    void createControls();
    void setUpGrid();
    // The steps of checkGrid; false ends the check.
    bool goToCell(int row, int col);
    bool checkNames(int rows, int col, const QString& emptyMessage,
                    QString (*normalise)(const QString&));
    bool checkBirthDates(int rows);
    bool checkNewPupil(int row);
    bool writeNewPupil();
    // Reports a faulty cell and stays on it; false.
    bool fail(const QString& message, int row, int col);
    // Writes the row being typed and goes to the empty row, where a paste starts; false when
    // the row is refused.
    bool goToEmptyRow();
    void applyColumns();
};

} // namespace ovane
