#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"
#include "support/window_controls.h"

#include <QPointer>

// A mark that is no number, typed into the mark-entry grid, is refused with the message that
// tells how to write it.

using namespace ovane;
using ovane::test::RecordsFixture;

TEST(MarkText, TheGridTellsHowToWriteAMark) {
    for (const test::TypedMark& mark : test::kTypedMarks) {
        SCOPED_TRACE(mark.typed);
        RecordsFixture t;
        t.database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        QPointer<FrmGrille> form = new FrmGrille;
        form->Show();
        test::control<forms::ComboBox>(*form, "Combo1")->setCurrentIndex(0);
        form->Combo1_LostFocus();
        form->Text3_LostFocus();

        test::expectTypedMarkAnswer(t.responder, test::control<grid::DBGrid>(*form, "DBGrid1"), 0,
                                    2, mark, "");
        delete form;
    }
}
