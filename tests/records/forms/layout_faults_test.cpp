// A control added to a record form or to the teachers grid that the window's layout never
// places is a layout fault, so that it cannot sit unnoticed wherever it was made.

#include "forms_fixture.h"
#include "records/forms/register.h"

#include "platform/forms/layout_pass.h"
#include "support/recorded_faults.h"
#include "support/window_events.h"

using namespace ovane;

namespace {

TEST(RecordFormLayouts, AControlTheLayoutNeverPlacesIsAFault) {
    registerRecordForms();
    for (const char* name : {"frmCLASSES", "frmPROFESSEURS", "frmELEVES", "frmEXAMENS",
                             "frmMATIERES", "frmGrilleProf"}) {
        test::FormsFixture t;
        forms::Form* f = forms::createForm(QString::fromLatin1(name));
        ASSERT_NE(f, nullptr) << name;
        t.opened.emplace_back(f);
        new forms::TextBox(f, QStringLiteral("TxtOublie")); // shown with the window
        test::RecordedFaults log;
        f->Show();
        test::settle();
        log.faults.removeDuplicates();
        EXPECT_EQ(log.faults, QStringList{QString::fromLatin1(name) +
                                          ": the layout gives no place to TxtOublie"})
            << name;
    }
}

} // namespace
