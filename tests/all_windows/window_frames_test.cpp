// The frame of every window: its border and the buttons of its title bar, as each window's
// design gives them.

#include "options/dialog/frmOptions.h"
#include "options/period/frmOptionDuree.h"
#include "platform/forms/form.h"
#include "records/forms/frmCLASSES.h"
#include "records/forms/frmELEVES.h"
#include "records/forms/frmEXAMENS.h"
#include "records/forms/frmGrilleProf.h"
#include "records/forms/frmMATIERES.h"
#include "records/forms/frmPROFESSEURS.h"
#include "records/grids/FrmGrille.h"
#include "records/grids/frmGrilleEleve.h"
#include "records/statement/frmReleveNotes.h"
#include "report_card/window/frmAppreciation.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/session.h"
#include "shell/login/frmChangePass.h"
#include "shell/login/frmLoginMonoPoste.h"
#include "shell/login/frmPassword.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmMain.h"
#include "support/temp_home.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ovane;
using forms::BorderStyle;
using forms::WindowFrame;

namespace {

// Takes every member's default; the three below change only the members they name, so each
// expected frame differs from the default in just those members.
constexpr WindowFrame kSizable{};
constexpr WindowFrame kNoMinimise{.minButton = false};
constexpr WindowFrame kNoMaximise{.maxButton = false};
// Fixed dialog border with neither minimise nor maximise button; a window with this border that is
// not an MDI child must also be of type Qt::Dialog.
constexpr WindowFrame kFixedDialog{
    .border = BorderStyle::FixedDialog, .minButton = false, .maxButton = false};

// One row of the table: the name SCOPED_TRACE shows on a failure, a factory for a fresh window,
// and the frame its design gives.
struct ExpectedFrame {
    const char* name;
    std::function<forms::Form*()> create;
    WindowFrame frame;
};

class WindowFrames : public ::testing::Test {
protected:
    // Members are built before this body runs, so home_ already exists when the session is reset
    // and the connected teacher's name and id are set, all before the test body creates any
    // window.
    WindowFrames() {
        resetSession();
        session().NomProfConnecte = QStringLiteral("DUPONT");
        session().IdProfConnecte = 3;
    }
    test::TempHome home_;
};

} // namespace

// Each window shows the buttons its design lists, no more: Qt is asked for exactly those.
TEST_F(WindowFrames, EveryWindowAsksForTheButtonsOfItsDesign) {
    // Each factory returns a new window with no owner; the loop below takes ownership of it.
    const ExpectedFrame windows[] = {
        {"frmMain", [] { return new frmMain; }, kSizable},
        {"frmLoginMonoPoste", [] { return new frmLoginMonoPoste; }, kFixedDialog},
        {"frmPassword", [] { return new frmPassword; }, kFixedDialog},
        {"frmChangePass", [] { return new frmChangePass; }, kFixedDialog},
        {"frmAbout", [] { return new frmAbout; }, kFixedDialog},
        {"frmAppreciation", [] { return new frmAppreciation; }, kFixedDialog},
        {"FrmGrille", [] { return new FrmGrille; }, kNoMinimise},
        {"frmGrilleEleve", [] { return new frmGrilleEleve; }, kNoMinimise},
        {"frmGrilleProf", [] { return new frmGrilleProf; }, kNoMinimise},
        {"frmOptions", [] { return new frmOptions; }, kNoMaximise},
        {"frmDocument", [] { return new frmDocument; }, kSizable},
        {"frmReleveNotes", [] { return new frmReleveNotes; }, kSizable},
        {"frmCLASSES", [] { return new frmCLASSES; }, kNoMinimise},
        {"frmPROFESSEURS", [] { return new frmPROFESSEURS; }, kNoMinimise},
        {"frmELEVES", [] { return new frmELEVES; }, kNoMinimise},
        {"frmEXAMENS", [] { return new frmEXAMENS; }, kNoMinimise},
        {"frmMATIERES", [] { return new frmMATIERES; }, kFixedDialog},
        {"frmOptionDuree", [] { return new frmOptionDuree; }, kNoMinimise},
    };
    for (const ExpectedFrame& f : windows) {
        SCOPED_TRACE(f.name);
        // Owned here, so each window is deleted at the end of its own iteration, before the next
        // one is built.
        std::unique_ptr<forms::Form> form(f.create());
        EXPECT_EQ(form->frame(), f.frame);
        // Inside the main window or on its own, the flags Qt gets.
        const bool mdi = form->kind() == forms::FormKind::MdiChild;
        // An MDI child is checked on the flags windowFlagsFor computes from its frame; any other
        // window is checked on the flags it carries itself.
        const Qt::WindowFlags flags =
            mdi ? forms::windowFlagsFor(form->frame(), true) : form->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), f.frame.minButton);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), f.frame.maxButton);
        // A close button is expected in every row, whatever its minimise and maximise buttons are.
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        // Without it Qt, and the window manager after it, show every button.
        if (!f.frame.minButton || !f.frame.maxButton) {
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        }
        // windowType() keeps only the type bits of the flags, so this compares the type alone; MDI
        // children are left out.
        if (!mdi && f.frame.border == BorderStyle::FixedDialog) {
            EXPECT_EQ(form->windowType(), Qt::Dialog);
        }
    }
}
