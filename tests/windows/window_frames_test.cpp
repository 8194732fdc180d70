// The frame of every window: its border and the buttons of its title bar, as each window's
// design gives them.

#include "options/dialog/frmOptions.h"
#include "options/period/frmOptionDuree.h"
#include "platform/forms/desktop.h"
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

// Each constant changes only the fields it names from WindowFrame's defaults, and kSizable keeps
// them all; the test further down shows that those defaults keep both the minimise and the
// maximise button.
constexpr WindowFrame kSizable{};
constexpr WindowFrame kNoMinimise{.minButton = false};
constexpr WindowFrame kNoMaximise{.maxButton = false};
// A fixed dialog border with neither button; a top-level window with this frame is expected to be
// typed Qt::Dialog.
constexpr WindowFrame kFixedDialog{
    .border = BorderStyle::FixedDialog, .minButton = false, .maxButton = false};

// One row of the table: the name shown in a failing trace, a factory that builds the window
// without showing it, and the frame its design gives.
struct Fenetre {
    const char* nom;
    std::function<forms::Form*()> creer;
    WindowFrame cadre;
};

// Members are built before the constructor body runs, so home_ already points OVANE_HOME at a
// temporary directory when the session is reset and given a connected teacher, before any window
// is built.
class WindowFrames : public ::testing::Test {
protected:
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
    // One row per window; adding a window to the program without a row here leaves its frame
    // unchecked.
    const Fenetre fenetres[] = {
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
    for (const Fenetre& f : fenetres) {
        // Names the window in every failure raised in this pass of the loop.
        SCOPED_TRACE(f.nom);
        // Owned here, so each window is deleted before the next one is built.
        std::unique_ptr<forms::Form> form(f.creer());
        EXPECT_EQ(form->frame(), f.cadre);
        // Inside the main window or on its own, the flags Qt gets.
        const bool mdi = form->kind() == forms::FormKind::MdiChild;
        // An MDI child's own widget flags do not describe the frame it gets inside the main
        // window, so its flags are computed as windowFlagsFor gives them to a child (the second
        // argument true).
        const Qt::WindowFlags flags =
            mdi ? forms::windowFlagsFor(form->frame(), true) : form->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), f.cadre.minButton);
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), f.cadre.maxButton);
        // The close button stays in every frame of this table.
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        // Without it Qt, and the window manager after it, show every button.
        if (!f.cadre.minButton || !f.cadre.maxButton) {
            // Once any button is dropped, the flags must carry CustomizeWindowHint, or the dropped
            // button comes back.
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        }
        // Only a top-level fixed dialog is checked for the Dialog type; inside the main window the
        // type is the child's.
        if (!mdi && f.cadre.border == BorderStyle::FixedDialog) {
            EXPECT_EQ(form->windowType(), Qt::Dialog);
        }
    }
}

TEST(WindowFlagsFor, ShowOnlyTheButtonsAskedFor) {
    const Qt::WindowFlags dialogue = forms::windowFlagsFor(kFixedDialog, false);
    // The mask keeps only the window type bits, so the other hints do not affect the comparison.
    EXPECT_EQ(dialogue & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(dialogue.testFlag(Qt::CustomizeWindowHint)) << "no button Qt adds by itself";
    EXPECT_TRUE(dialogue.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    EXPECT_FALSE(dialogue.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialogue.testFlag(Qt::WindowMaximizeButtonHint));

    // The same frame as an MDI child is a SubWindow that keeps its maximise button.
    const Qt::WindowFlags enfant = forms::windowFlagsFor(kNoMinimise, true);
    EXPECT_EQ(enfant & Qt::WindowType_Mask, Qt::SubWindow);
    EXPECT_TRUE(enfant.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(enfant.testFlag(Qt::WindowMinimizeButtonHint));

    // Without its control box a title bar shows no button at all.
    const Qt::WindowFlags sansMenu = forms::windowFlagsFor(WindowFrame{.controlBox = false}, false);
    EXPECT_FALSE(sansMenu.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(sansMenu.testFlag(Qt::WindowMinimizeButtonHint));
    // A border of None asks Qt for no frame at all.
    EXPECT_TRUE(forms::windowFlagsFor(WindowFrame{.border = BorderStyle::None}, false)
                    .testFlag(Qt::FramelessWindowHint));
}

// Openbox draws the minimise and maximise buttons on every dialog whatever the Motif hints
// say; a window without them is typed for it as a torn-off menu first, then as a dialog.
TEST(CloseBoxOnlyWindowTypes, OpenboxIsToldByTheWindowType) {
    // The order is part of the result: the menu type comes first, and the dialog type follows.
    EXPECT_EQ(forms::closeBoxOnlyWindowTypes(QStringLiteral("Openbox")),
              QStringList({"_NET_WM_WINDOW_TYPE_MENU", "_NET_WM_WINDOW_TYPE_DIALOG"}));
    EXPECT_TRUE(forms::closeBoxOnlyWindowTypes(QStringLiteral("KWin")).isEmpty());
    // Any other window manager, or none named, gets no window type, and the hints alone decide.
    EXPECT_TRUE(forms::closeBoxOnlyWindowTypes(QString()).isEmpty());
}
