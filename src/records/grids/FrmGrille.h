#pragma once

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"
#include "platform/grid/grid_fwd.h"

#include <QDate>
#include <memory>

namespace ovane::db {
class Database;
}

namespace ovane {

// The mark-entry grid "GRILLE DE SAISIE DES NOTES D'EXAMEN": the marks of one exam (one
// subject, one date) for every pupil of the current class. At load it purges the incomplete
// rows of EXAMENS and adds one blank row per pupil of the class; each mark typed stamps its
// row with the subject, the teacher and the date; at closing the pending row is written,
// the incomplete rows are purged again and the open report views are refreshed.
class FrmGrille : public forms::Form {
    Q_OBJECT
public:
    FrmGrille();
    ~FrmGrille() override;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;

    // Handlers, wired in the constructor.
    void DBGrid1_BeforeColUpdate(int colIndex, const QString& oldValue, bool& cancel);
    void DBGrid1_AfterColUpdate(int colIndex);
    void DBGrid1_GotFocus();
    void DBGrid1_LostFocus();

    // The exam date last taken from the date box (the zero date, 30/12/1899, at first).
    QDate DateSaisie() const { return dateSaisie_; }

    void Combo1_LostFocus();
    void Text3_GotFocus();
    void Text3_LostFocus();
    void CmdOk_Click();

private:
    forms::ComboBox* Combo1 = nullptr;
    forms::TextBox* Text1 = nullptr;
    forms::TextBox* Text2 = nullptr;
    forms::TextBox* Text3 = nullptr;
    grid::DBGrid* DBGrid1 = nullptr;
    grid::DataControl* Data1 = nullptr;
    forms::CommandButton* CmdOk = nullptr;
    forms::Label* Label1 = nullptr;
    forms::Label* Label2 = nullptr;

    void addBlankRows();
    void bindGrid();
    void purgeIncompleteRows();
    void moveToFirstShownMark();
    void showDateBox();

    std::shared_ptr<db::Database> db_;
    QDate dateSaisie_;
    QString examDate_; // what the date box shows on a row whose mark is not typed
    bool showingRow_ = false;
    QString text3Before_;
};

} // namespace ovane
