// Every window of the program built as the program builds it: each handler finds its
// control, and each window the registry makes bears its name and has the operations other
// windows call on it by name. A fault is reported while the window is built.

#include "program_fixture.h"

#include "report_card/window/frmAppreciation.h"
#include "shell/login/frm1ereUtilisation.h"
#include "shell/login/frmChangePass.h"
#include "shell/login/frmLoginMonoPoste.h"
#include "shell/login/frmPassword.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmSplash.h"
#include "support/recorded_faults.h"

#include <functional>
#include <memory>

using namespace ovane;
using namespace ovane::test;

TEST_F(ProgramTest, EveryWindowFindsItsControlsAndOperations) {
    test::RecordedFaults recorded;

    // The windows other windows open by name, registered as the program registers them.
    const QStringList registered = forms::registeredForms();
    EXPECT_TRUE(registered.contains(QStringLiteral("frmDocument")));
    EXPECT_TRUE(registered.contains(QStringLiteral("frmReleveNotes")));
    for (const QString& name : registered) {
        const std::unique_ptr<forms::Form> form(forms::createForm(name));
        EXPECT_NE(form, nullptr) << name.toStdString();
    }
    // The windows opened by their class; the main window is the fixture's.
    const std::function<forms::Form*()> others[] = {
        [] { return new frmLoginMonoPoste(); }, [] { return new frm1ereUtilisation(); },
        [] { return new frmChangePass(); },     [] { return new frmPassword(); },
        [] { return new frmAbout(); },          [] { return new frmSplash(); },
        [] { return new frmAppreciation(); },
    };
    for (const auto& make : others)
        delete make();

    recorded.stop();
    EXPECT_EQ(recorded.faults, QStringList());
}
