#include "records/records_fixture.h"
#include "records/statement/frmReleveNotes.h"
#include "records/statement/statement_columns.h"
#include "shell/core/report_period.h"
#include "support/window_controls.h"

#include <QPointer>

// A corrected mark that is no number, typed into the marks statement, is refused with the
// message that tells how to write it, and the stored mark stays.

using namespace ovane;
using ovane::test::RecordsFixture;

TEST(MarkText, TheStatementTellsHowToWriteAMark) {
    for (const test::TypedMark& mark : test::kTypedMarks) {
        SCOPED_TRACE(mark.typed);
        RecordsFixture t;
        session().DebutPeriode = QDate(2026, 9, 1);
        setClockDate(QDate(2026, 12, 16));
        const int zoe = t.database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        t.database.addMark(QDate(2026, 10, 1), 1, t.teacher, zoe, 12.0);
        QPointer<frmReleveNotes> f = new frmReleveNotes;
        f->Show();
        test::control<forms::ComboBox>(*f, "CboMat")->setText("Français");
        f->CboMat_LostFocus();
        f->CboEleve_GotFocus();
        test::control<forms::ComboBox>(*f, "CboEleve")->setText("ZOE");
        f->CmdAfficher_Click();
        auto* marks = test::control<grid::DBGrid>(*f, "DBGrid1");
        ASSERT_EQ(marks->rowCount(), 1);

        test::expectTypedMarkAnswer(t.responder, marks, 0, statementColumn("note"), mark, "12");
        delete f;
        setClockDate(QDate());
    }
}
