/*
 * Opens each record form in an active MDI area and checks which bound box holds the focus once
 * pending events have run. It also checks that a Space pressed right after the subjects form opens
 * leaves the MATIERES table as it was.
 */
#include "forms_fixture.h"
#include "records/forms/frmCLASSES.h"
#include "records/forms/frmELEVES.h"
#include "records/forms/frmEXAMENS.h"
#include "records/forms/frmMATIERES.h"
#include "records/forms/frmPROFESSEURS.h"

#include <functional>

using namespace ovane;
using ovane::test::MdiHost;

namespace {

TEST(RecordForms, OpenWithTheFocusInTheirFirstBox) {
    struct Case {
        const char* name;
        std::function<RecordForm*(test::FormsFixture&)> open;
        int firstBox; // index in txtFields: the first box of the tab order
    } cases[] = {
        {"frmCLASSES", [](test::FormsFixture& f) { return f.open<frmCLASSES>(); }, 0},
        {"frmPROFESSEURS", [](test::FormsFixture& f) { return f.open<frmPROFESSEURS>(); }, 1},
        {"frmELEVES", [](test::FormsFixture& f) { return f.open<frmELEVES>(); }, 1},
        {"frmEXAMENS", [](test::FormsFixture& f) { return f.open<frmEXAMENS>(); }, 1},
        {"frmMATIERES", [](test::FormsFixture& f) { return f.open<frmMATIERES>(); }, 0},
    };
    for (const Case& c : cases) {
        test::FormsFixture f;
        // One pupil in CE1 is added for every case, so each form starts over the same data.
        f.database.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
        // Qt reports a focus widget only for the active window, so each form is opened inside a
        // main window that has already been activated.
        test::MdiHost host;
        RecordForm* form = c.open(f);
        // Showing and focusing are handled through queued events, so these events are run before
        // the focus is read.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), test::txtFields(form, c.firstBox)) << c.name;
    }
}

// The subjects form used to open with the focus on "&Supprimer", where one Space deleted
// the first subject.
TEST(RecordForms, ASpaceTypedAtOpeningDeletesNothing) {
    test::FormsFixture f;
    test::MdiHost host;
    f.open<frmMATIERES>();
    QApplication::processEvents();
    // The key has to reach a widget; if it went to no widget, the test would pass without checking
    // anything.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The fixture database starts with ten subjects, so ten rows here mean the Space removed none.
    EXPECT_EQ(f.count("MATIERES"), 10);
    EXPECT_TRUE(f.column("MATIERES", "matière").contains("Français"));
}

} // namespace
