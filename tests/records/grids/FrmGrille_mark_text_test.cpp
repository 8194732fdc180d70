#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"

#include <QPointer>

// A mark that is no number, typed into the mark-entry grid, is refused with the message that
// tells how to write it.

using namespace ovane;
using ovane::test::NoteTapee;
using ovane::test::RecordsFixture;

TEST(MarkText, TheGridTellsHowToWriteAMark) {
    const NoteTapee cases[] = {
        {"12,5", test::kMsgNoteNonNumerique},
        {"abc", test::kMsgNoteNonNumerique},
        {"12.5.3", test::kMsgNoteNonNumerique},
        {"1 2", test::kMsgNoteNonNumerique},
        {"21", test::kMsgNoteSur20},
        {"1e3", test::kMsgNoteSur20},
        {"12.5", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RecordsFixture t;
        t.fx.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        QPointer<FrmGrille> form = new FrmGrille;
        form->Show();
        form->Combo1->setCurrentIndex(0);
        form->Combo1_LostFocus();
        form->Text3_LostFocus();
        t.responder.clear();

        t.responder.answer(forms::MsgResult::OK);
        RecordsFixture::typeKeys(form->DBGrid1, 0, 2, c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(t.responder.texts().isEmpty())
                << t.responder.texts().join("|").toStdString();
            EXPECT_EQ(RecordsFixture::cell(form->DBGrid1, 0, 2), c.typed);
        } else {
            EXPECT_EQ(t.responder.texts(), QStringList{c.message});
            EXPECT_EQ(RecordsFixture::cell(form->DBGrid1, 0, 2), "");
        }
        delete form;
    }
}
