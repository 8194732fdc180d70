#pragma once

// A window a test opens and owns: deleted at the end of the test if it has not closed itself.

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace ovane::test {

template <class Window> struct ShownWindow {
    QPointer<Window> form;

    ~ShownWindow() { delete form; }

    // A new window, shown as the main window's menu shows it.
    void show() {
        form = new Window;
        form->Show();
    }
    // A new window, shown and made the active one, for a test that sends its keys to the
    // widget that has the focus.
    void showActive() {
        show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
};

} // namespace ovane::test
