// The frame a window asks Qt and the window manager for: the title bar's buttons of each
// kind of frame, and the window types that keep a window manager to the close box.

#include "platform/forms/desktop.h"
#include "platform/forms/form.h"

#include <QTest>
#include <gtest/gtest.h>

using ovane::forms::BorderStyle;
using ovane::forms::WindowFrame;

namespace forms = ovane::forms;

namespace {

constexpr WindowFrame kNoMinimise{.minButton = false};
constexpr WindowFrame kFixedDialog{
    .border = BorderStyle::FixedDialog, .minButton = false, .maxButton = false};

} // namespace

TEST(WindowFlagsFor, ShowOnlyTheButtonsAskedFor) {
    const Qt::WindowFlags dialog = forms::windowFlagsFor(kFixedDialog, false);
    EXPECT_EQ(dialog & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(dialog.testFlag(Qt::CustomizeWindowHint)) << "no button Qt adds by itself";
    EXPECT_TRUE(dialog.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    EXPECT_FALSE(dialog.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(dialog.testFlag(Qt::WindowMaximizeButtonHint));

    const Qt::WindowFlags child = forms::windowFlagsFor(kNoMinimise, true);
    EXPECT_EQ(child & Qt::WindowType_Mask, Qt::SubWindow);
    EXPECT_TRUE(child.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(child.testFlag(Qt::WindowMinimizeButtonHint));

    // Without its control box a title bar shows no button at all.
    const Qt::WindowFlags withoutControlBox =
        forms::windowFlagsFor(WindowFrame{.controlBox = false}, false);
    EXPECT_FALSE(withoutControlBox.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(withoutControlBox.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(forms::windowFlagsFor(WindowFrame{.border = BorderStyle::None}, false)
                    .testFlag(Qt::FramelessWindowHint));
}

// Openbox draws the minimise and maximise buttons on every dialog whatever the Motif hints
// say; a window without them is typed for it as a torn-off menu first, then as a dialog.
TEST(CloseBoxOnlyWindowTypes, OpenboxIsToldByTheWindowType) {
    EXPECT_EQ(forms::closeBoxOnlyWindowTypes(QStringLiteral("Openbox")),
              QStringList({"_NET_WM_WINDOW_TYPE_MENU", "_NET_WM_WINDOW_TYPE_DIALOG"}));
    EXPECT_TRUE(forms::closeBoxOnlyWindowTypes(QStringLiteral("KWin")).isEmpty());
    EXPECT_TRUE(forms::closeBoxOnlyWindowTypes(QString()).isEmpty());
}

// A window manager that draws a button the window has not (Openbox draws both beside either)
// cannot minimise or maximise a window that has none: it comes back; with the button it stays.
TEST(WindowFrame, AWindowComesBackFromAStateItHasNoButtonFor) {
    const struct {
        WindowFrame frame;
        Qt::WindowState state;
        bool kept;
    } cases[] = {
        {{.minButton = false}, Qt::WindowMinimized, false},
        {{.minButton = true}, Qt::WindowMinimized, true},
        {{.maxButton = false}, Qt::WindowMaximized, false},
        {{.maxButton = true}, Qt::WindowMaximized, true},
        {kFixedDialog, Qt::WindowMaximized, false},
    };
    for (const auto& c : cases) {
        forms::Form form(QStringLiteral("frmGrid"));
        form.setDeleteOnUnload(false);
        form.setFrame(c.frame);
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.setWindowState(c.state); // what the window manager's button does
        QTest::qWait(50);
        EXPECT_EQ(form.windowState().testFlag(c.state), c.kept)
            << "min " << c.frame.minButton << " max " << c.frame.maxButton << " state " << c.state;
        EXPECT_TRUE(form.isVisible());
    }
}
