#include "records/records_fixture.h"
#include "records/statement/frmReleveNotes.h"
#include "shell/core/report_period.h"

#include <QPointer>

// A corrected mark that is no number, typed into the marks statement, is refused with the
// message that tells how to write it, and the stored mark stays.

using namespace ovane;
using ovane::test::RecordsFixture;
using ovane::test::TypedMark;

TEST(MarkText, TheStatementTellsHowToWriteAMark) {
    const TypedMark cases[] = {
        {"12,5", test::kMsgMarkNotANumber},
        {"abc", test::kMsgMarkNotANumber},
        {"21", test::kMsgMarkOutOf20},
        {"12.5", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RecordsFixture t;
        session().DebutPeriode = QDate(2026, 9, 1);
        setClockDate(QDate(2026, 12, 16));
        const int zoe = t.database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        t.database.addMark(QDate(2026, 10, 1), 1, t.teacher, zoe, 12.0);
        QPointer<frmReleveNotes> f = new frmReleveNotes;
        f->Show();
        f->CboMat->setText("Français");
        f->CboMat_LostFocus();
        f->CboEleve_GotFocus();
        f->CboEleve->setText("ZOE");
        f->CmdAfficher_Click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        t.responder.clear();

        t.responder.answer(forms::MsgResult::OK);
        test::typeKeys(f->DBGrid1, 0, 4, c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(t.responder.texts().isEmpty())
                << t.responder.texts().join("|").toStdString();
            EXPECT_EQ(test::cell(f->DBGrid1, 0, 4), c.typed);
        } else {
            EXPECT_EQ(t.responder.texts(), QStringList{c.message});
            EXPECT_EQ(test::cell(f->DBGrid1, 0, 4), "12");
        }
        delete f;
        setClockDate(QDate());
    }
}
