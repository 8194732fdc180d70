#pragma once

// Typing into a bound grid as the user does.

#include "platform/grid/db_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace ovane::test {

// Types `text` into a cell as the user would, then ends the edit as leaving the cell does.
// False when the edit was refused.
inline bool typeInto(grid::DBGrid* grid, int row, int col, const QString& text) {
    if (!grid->setCurrentCell(row, col))
        return false;
    QTableView* v = grid->view();
    v->edit(v->model()->index(row, col));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    if (!editor)
        return false;
    editor->setText(text);
    return grid->commitEdit();
}

// Types `text` into a cell key by key, each key going to the widget that has the focus, then
// presses Enter, which ends the edit as on screen. The grid's window must be shown.
inline void typeKeys(grid::DBGrid* grid, int row, int col, const QString& text) {
    QWidget* window = grid->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_TRUE(grid->setCurrentCell(row, col));
    grid->view()->setFocus();
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor's Enter ends the edit queued
}

// The text a cell shows.
inline QString cell(grid::DBGrid* grid, int row, int col) {
    return grid->view()->model()->index(row, col).data().toString();
}

} // namespace ovane::test
