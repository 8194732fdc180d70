#pragma once

// Pasting into a box through its context menu: the menu the box opens on a right-click, and a
// click on its paste item.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace ovane::test {

inline void pasteFromContextMenu(QLineEdit* box) {
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The paste item is the one that shows the paste key.
        const QString pasteKey = QKeySequence(QKeySequence::Paste).toString();
        for (QAction* a : menu->actions())
            if (a->text().endsWith(u'\t' + pasteKey)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
    });
    const QPoint at = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event); // the menu pops up, and the timer clicks in it
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    // Without a window manager the closed menu does not give the box's window back its
    // activation by itself.
    QWidget* window = box->window();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    if (QApplication::focusWidget() != box)
        box->setFocus(Qt::PopupFocusReason);
}

} // namespace ovane::test
