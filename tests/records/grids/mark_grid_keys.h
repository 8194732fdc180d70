#pragma once

// The mark-entry grid's subject and exam date chosen from the keyboard, as a teacher does
// before typing the marks: each key to the widget that has the focus.

#include "platform/forms/controls.h"
#include "platform/grid/db_grid.h"
#include "records/grids/FrmGrille.h"
#include "support/keyboard.h"
#include "support/window_controls.h"

#include <gtest/gtest.h>

namespace ovane::test {

// Shift+Tab back to the subject list, from wherever the focus is in the window.
inline void backToTheSubjectList(FrmGrille& form) {
    auto* list = test::control<forms::ComboBox>(form, "Combo1");
    for (int i = 0; i < 4 && focused() != list; ++i)
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), list);
}

// In the subject list: the subject at `position` chosen with Home and Down, then Tab to the
// date box, which shows today's date; `date`, when given, typed over it; Tab into the grid.
// The window must be active.
inline void chooseSubjectAndDate(FrmGrille& form, int position, const QString& date = {}) {
    ASSERT_NO_FATAL_FAILURE(backToTheSubjectList(form));
    pressKey(Qt::Key_Home);
    for (int i = 0; i < position; ++i)
        pressKey(Qt::Key_Down);
    ASSERT_EQ(test::control<forms::ComboBox>(form, "Combo1")->ListIndex(), position);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused(), test::control<forms::TextBox>(form, "Text3"));
    if (!date.isEmpty()) {
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(date);
    }
    pressKey(Qt::Key_Tab);
    ASSERT_TRUE(test::control<grid::DBGrid>(form, "DBGrid1")->isAncestorOf(focused()));
}

} // namespace ovane::test
