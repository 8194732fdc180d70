#pragma once

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"
#include "platform/grid/grid_fwd.h"
#include "records/statement/statement_columns.h"

#include <QDate>
#include <cstdint>

namespace ovane {

// The marks statement "Relevé de notes": the marks one pupil of the current class got in one
// subject from the logged-in teacher over the report period (the custom period, or the
// chosen trimester up to the start-up day or to the trimester's end), in date order. The
// marks can be corrected in the grid's "note" column (0 to 20, or 0 to 10) and deleted with
// the Delete key. Several statements may be open; closing one refreshes every open report
// card and statement (RafraichirBilans), which calls CmdAfficher_Click by name.
class frmReleveNotes : public forms::Form {
    Q_OBJECT
public:
    frmReleveNotes();
    ~frmReleveNotes() override;

    void Form_Load() override;
    // Recomputes the period, then lays the controls out in proportion to the window.
    void Form_Resize() override;
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;

    // Handlers, wired in the constructor.
    void DBGrid1_GotFocus();
    void DBGrid1_BeforeColUpdate(int colIndex, const QString& oldValue, bool& cancel);

    // The period shown (the zero date, 30/12/1899, until computed).
    QDate DateDebutReleve() const { return dateDebutReleve_; }
    QDate DateFinReleve() const { return dateFinReleve_; }

    // The grid's record source for a period, a pupil, a subject and a teacher: the dates as
    // month/day/year between "#", the ids as decimal digits; it selects `columns`.
    static QString statementQuery(const QDate& start, const QDate& end, int16_t pupil,
                                  int16_t subject, int16_t teacher,
                                  StatementColumns columns = kStatementColumns);

    // Shows the statement of the chosen pupil and subject; called by name too (the refresh).
    Q_INVOKABLE void CmdAfficher_Click();
    void CboMat_LostFocus();
    void CboEleve_GotFocus();
    void CmdOk_Click();

private:
    forms::Label* Label1 = nullptr;
    forms::ComboBox* CboMat = nullptr;
    forms::Label* LblDu = nullptr;
    forms::TextBox* TxtDate1 = nullptr;
    forms::Label* LblAu = nullptr;
    forms::TextBox* TxtDate2 = nullptr;
    forms::Label* Label2 = nullptr;
    forms::ComboBox* CboEleve = nullptr;
    forms::CommandButton* CmdAfficher = nullptr;
    forms::Label* Label3 = nullptr;
    forms::TextBox* TxtPrenom = nullptr;
    forms::TextBox* TxtClasse = nullptr;
    grid::DBGrid* DBGrid1 = nullptr;
    forms::CommandButton* CmdOk = nullptr;
    grid::DataControl* Data1 = nullptr;

    void createControls();
    void computePeriod();
    void showPeriod();
    int16_t findChosenPupil();
    bool bindGrid(int16_t pupil, int16_t subject);
    bool writePendingRow();
    void setUpColumns();

    QDate dateDebutReleve_;
    QDate dateFinReleve_;
    bool resizing_ = false;
};

} // namespace ovane
