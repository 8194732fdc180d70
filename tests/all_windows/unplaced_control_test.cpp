// A control added to a window and given no place by the window's layout is a layout fault,
// which fails the test that lays the window out: here the windows that lay out their controls
// when they load, each given one check box more than its layout knows.

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "shell/core/session.h"
#include "shell/login/frmChangePass.h"
#include "shell/login/frmPassword.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmSplash.h"
#include "support/qstring_print.h"
#include "support/recorded_faults.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>

using namespace ovane;

namespace {

struct LaidOutAtLoad {
    const char* name;
    std::function<forms::Form*()> make;
};

const LaidOutAtLoad kWindows[] = {
    {"frmPassword", [] { return new frmPassword; }},
    {"frmChangePass", [] { return new frmChangePass; }},
    {"frmAbout", [] { return new frmAbout; }},
    {"frmSplash", [] { return new frmSplash; }},
};

} // namespace

TEST(UnplacedControl, AControlTheLayoutDoesNotPlaceIsAFault) {
    resetSession();
    for (const LaidOutAtLoad& w : kWindows) {
        SCOPED_TRACE(w.name);
        test::RecordedFaults recorded;
        forms::Form* form = w.make();
        new forms::CheckBox(form, QStringLiteral("Check1"), QStringLiteral("Nouvelle case"));
        form->load();
        recorded.stop();
        EXPECT_EQ(recorded.faults.join('\n'),
                  QString::fromLatin1(w.name) +
                      QStringLiteral(": the layout gives no place to Check1"));
        form->Unload();
        QApplication::processEvents();
    }
}
