#include "mark_grid_keys.h"
#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"
#include "support/shown_window.h"
#include "support/window_controls.h"

// A mark that is no number, typed into the mark-entry grid, is refused with the message that
// tells how to write it.

using namespace ovane;
using ovane::test::RecordsFixture;

TEST(MarkText, TheGridTellsHowToWriteAMark) {
    for (const test::TypedMark& mark : test::kTypedMarks) {
        SCOPED_TRACE(mark.typed);
        RecordsFixture t;
        t.database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        test::ShownWindow<FrmGrille> window;
        ASSERT_NO_FATAL_FAILURE(window.showActive());
        ASSERT_NO_FATAL_FAILURE(test::chooseSubjectAndDate(*window.form, 0));

        test::expectTypedMarkAnswer(
            t.responder, test::control<grid::DBGrid>(*window.form, "DBGrid1"), 0, 2, mark, "");
    }
}
