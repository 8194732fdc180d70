/*
 * Shows the default splash form and checks its three labels, its frameless window with no title,
 * and its size in twips, then unloads it.
 */
#include "windows_test_support.h"

#include "platform/forms/controls.h"
#include "shell/windows/frmSplash.h"

using namespace ovane;

namespace {

class Splash : public ovane::test::WindowsTest {};

TEST_F(Splash, SplashShowsProductPlatformAndVersion) {
    frmSplash& splash = forms::defaultInstance<frmSplash>();
    splash.Show();
    auto text = [&](const char* label) {
        return test::control<forms::Label>(splash, label)->text();
    };
    EXPECT_EQ(text("lblVersion"), "Version 1.0");
    EXPECT_EQ(text("lblProductName"), "Ovane");
    EXPECT_EQ(text("lblPlatform"), "WINDOWS 32 bits");
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowTitle().isEmpty());
    // Width and Height are in twips and may differ from the expected size by up to one pixel's
    // worth of twips on each axis.
    EXPECT_NEAR(splash.Width(), 7455, forms::twipsPerPixelX());
    EXPECT_NEAR(splash.Height(), 4710, forms::twipsPerPixelY());
    EXPECT_TRUE(splash.Unload());
}

} // namespace
