/*
 * Shows every teacher's family name and first name in one editable grid bound to a data control on
 * the database of the session. Form_Load restores the saved placement, lays the window out, then
 * binds Data1 to the query and reads the rows. Form_Resize sizes the grid and the OK button as
 * fractions of the window, and sets the column widths only outside the load. Each cell is
 * flattened to one line before it is stored. Closing first writes the pending row and, if that is
 * refused, asks whether to close anyway; the unload then saves the placement.
 */
#include "records/forms/frmGrilleProf.h"

#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/grid/db_grid.h"
#include "records/common/grid_formats.h"
#include "records/common/grid_refusals.h"
#include "shell/core/one_line_text.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"

#include <functional>

namespace ovane {

namespace {

const QString kRecordSource = QStringLiteral(
    "SELECT PROFESSEURS.Nom, PROFESSEURS.Prénom From PROFESSEURS ORDER BY PROFESSEURS.Nom;");

} // namespace

frmGrilleProf::frmGrilleProf() : Form(QStringLiteral("frmGrilleProf"), forms::FormKind::Window) {
    installGridFormats();
    setCaption(QStringLiteral("GRILLE DE SAISIE DES PROFESSEURS"));
    setFrame({.minButton = false});
    DBGrid1 = makeRecordsGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setCaption(QStringLiteral("SAISIE DES PROFESSEURS"));
    DBGrid1->setAllowAddNew(true);
    DBGrid1->setAllowDelete(true);
    DBGrid1->setAllowUpdate(true);
    DBGrid1->setRecordSelectors(true); // a row selected whole is deleted with Delete
    DBGrid1->setTabAction(grid::TabAction::ColumnNavigation);
    CmdOk = new forms::CommandButton(this, QStringLiteral("CmdOk"), QStringLiteral("OK"));
    Data1 = new grid::DataControl(this, QStringLiteral("Data1"));
    setTabOrder(DBGrid1, CmdOk);
    setWidth(6465);
    setHeight(5235);
    DBGrid1->beforeColUpdate = std::bind_front(&frmGrilleProf::DBGrid1_BeforeColUpdate, this);
    onGotFocus<&frmGrilleProf::DBGrid1_GotFocus>(DBGrid1);
    onClick<&frmGrilleProf::CmdOk_Click>(CmdOk);
}

frmGrilleProf::~frmGrilleProf() = default;

void frmGrilleProf::Form_Load() {
    // Form_Resize reads this flag, so the resize just below leaves the column widths alone while
    // Data1 is not yet bound.
    loading_ = true;
    restorePlacement(*this, kSaisieGridProfPlacement);
    Form_Resize();
    loading_ = false;
    Data1->setDatabaseName(session().CheminBase);
    Data1->setRecordSource(kRecordSource);
    Data1->setOptions(grid::DataControl::dbInconsistent);
    DBGrid1->setDataSource(Data1);
    refreshRecords(*Data1, QStringLiteral("Ovane ne peut pas lire la liste des professeurs : "));
}

void frmGrilleProf::Form_Resize() {
    const float W = Width();
    const float H = Height();
    forms::LayoutPass pass(*this);
    pass.place(DBGrid1);
    // Every place is a share of the window: at the design width of 6465 twips the grid starts
    // about 1177 twips from the left and is about 4021 wide.
    forms::setTwips(DBGrid1, 0.182f * W, 0.106f * H, 0.622f * W, 0.683f * H);
    const float okWidth = 0.1663f * W;
    pass.place(CmdOk);
    forms::setTwips(CmdOk, 0.401f * W, 0.8298f * H, okWidth, 0.0532f * H);
    // At the design width the button is about 1075 twips wide, so the font is 8 × 1075 / 1095 ≈
    // 7.85; the font grows and shrinks with the window.
    forms::setFontSize(CmdOk, 8 * okWidth / 1095);
    // The two columns share the grid once the window shows (not during the load).
    if (!loading_) {
        // At most the first two columns are set, each to 2.3/5 = 0.46 of the grid, so together
        // they fill 0.92 of it.
        for (int i = 0; i < DBGrid1->ColumnCount() && i < 2; ++i) {
            DBGrid1->Columns(i).setWidthFraction(2.3 / 5);
            DBGrid1->Columns(i).setAlignment(grid::ColumnAlignment::Center);
        }
        DBGrid1->applyColumnWidths();
    }
}

void frmGrilleProf::DBGrid1_GotFocus() {
    const int first = DBGrid1->FirstRow();
    // A negative first row means the grid shows no row, and there is no cell to move to.
    if (first < 0)
        return;
    try {
        // Moving the current cell can write the row being left, which is where a DbError comes
        // from.
        DBGrid1->setCurrentCell(first, 0);
    } catch (const db::DbError&) {
        // Ignored on purpose: the refused row stays current with its changes, and leaving it
        // or closing the window says why it cannot be written.
    }
}

// Names are stored as typed, on one line: a text pasted into a cell brings no tab or line end.
void frmGrilleProf::DBGrid1_BeforeColUpdate(int colIndex, const QString& oldValue, bool& cancel) {
    Q_UNUSED(oldValue);
    Q_UNUSED(cancel);
    grid::Column& col = DBGrid1->Columns(colIndex);
    // The flattened text replaces the cell's text before the column is updated, so the stored
    // value is the one-line form.
    col.setText(oneLineText(col.Text()));
}

void frmGrilleProf::CmdOk_Click() {
    Unload();
}

void frmGrilleProf::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    try {
        DBGrid1->writePending(); // no check of this grid refuses a cell
        // A normal return means nothing was pending or the row was written, and the close goes on.
        return;
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas enregistrer la ligne : ") + e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    }
    // Any answer other than Yes keeps the window open with the refused row still current.
    if (forms::MsgBox(QStringLiteral("Voulez-vous fermer la grille sans enregistrer cette ligne ?"),
                      forms::MsgButtons::YesNo, forms::MsgIcon::Question) != forms::MsgResult::Yes)
        cancel = true;
}

void frmGrilleProf::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    // The same setting that Form_Load restored, so the window reopens where it was closed.
    savePlacement(*this, kSaisieGridProfPlacement);
}

} // namespace ovane
