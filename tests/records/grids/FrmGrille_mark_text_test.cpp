#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"

#include <QPointer>

// A mark that is no number, typed into the mark-entry grid, is refused with the message that
// tells how to write it.

using namespace ovane;
using ovane::test::RecordsFixture;
using ovane::test::TypedMark;

TEST(MarkText, TheGridTellsHowToWriteAMark) {
    const TypedMark cases[] = {
        {"12,5", test::kMsgMarkNotANumber},
        {"abc", test::kMsgMarkNotANumber},
        {"12.5.3", test::kMsgMarkNotANumber},
        {"1 2", test::kMsgMarkNotANumber},
        {"21", test::kMsgMarkOutOf20},
        {"1e3", test::kMsgMarkOutOf20},
        {"12.5", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RecordsFixture t;
        t.database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        QPointer<FrmGrille> form = new FrmGrille;
        form->Show();
        form->Combo1->setCurrentIndex(0);
        form->Combo1_LostFocus();
        form->Text3_LostFocus();
        t.responder.clear();

        t.responder.answer(forms::MsgResult::OK);
        test::typeKeys(form->DBGrid1, 0, 2, c.typed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(t.responder.texts().isEmpty())
                << t.responder.texts().join("|").toStdString();
            EXPECT_EQ(test::cell(form->DBGrid1, 0, 2), c.typed);
        } else {
            EXPECT_EQ(t.responder.texts(), QStringList{c.message});
            EXPECT_EQ(test::cell(form->DBGrid1, 0, 2), "");
        }
        delete form;
    }
}
