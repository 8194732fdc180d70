#pragma once

// The program's main window for the tests that open windows inside it.

#include "shell/core/session.h"
#include "shell/windows/frmMain.h"

#include <QTest>
#include <gtest/gtest.h>

namespace ovane::test {

// The main window, shown and active as Main leaves it after the login.
inline frmMain* showMainWindow() {
    auto* main = new frmMain();
    session().FenetrePrincipale = main;
    main->Show();
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main));
    return main;
}

} // namespace ovane::test
