#pragma once

#include "platform/forms/controls.h"
#include "platform/grid/db_grid.h"
#include "support/class_fixture.h"
#include "support/grid_input.h"
#include "support/qstring_print.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace ovane::test {

// The messages of the mark check, and one mark typed into a grid with the message it gets.
inline const QString kMsgMarkNotANumber =
    QStringLiteral("La note doit être un nombre, avec un point pour les décimales : 12.5");
inline const QString kMsgMarkOutOf20 = QStringLiteral("La note doit être comprise entre 0 et 20 !");
struct TypedMark {
    const char* typed;
    QString message; // empty: accepted
};

// The marks every window that takes a typed mark is tried with: the one check answers them
// the same way in each.
inline const TypedMark kTypedMarks[] = {
    {"12,5", kMsgMarkNotANumber},   // a comma is no decimal mark
    {"abc", kMsgMarkNotANumber},    // no number
    {"12.5.3", kMsgMarkNotANumber}, // two decimal marks
    {"1 2", kMsgMarkNotANumber},    // a space inside
    {"21", kMsgMarkOutOf20},        // above 20
    {"1e3", kMsgMarkOutOf20},       // a number all the same, and above 20
    {"12.5", QString()},            // accepted
};

// Types the mark into the cell key by key, the message box answered, and checks the window's
// answer: an accepted mark shows as typed with no message, a refused one gets its message and
// the cell shows `before` again.
inline void expectTypedMarkAnswer(forms::MsgBoxResponder& responder, grid::DBGrid* grid, int row,
                                  int col, const TypedMark& mark, const QString& before) {
    responder.clear();
    responder.answer(forms::MsgResult::OK);
    typeKeys(grid, row, col, mark.typed);
    if (mark.message.isEmpty()) {
        EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join("|").toStdString();
        EXPECT_EQ(cell(grid, row, col), mark.typed);
    } else {
        EXPECT_EQ(responder.texts(), QStringList{mark.message});
        EXPECT_EQ(cell(grid, row, col), before);
    }
}

// Teacher DURAND Anne logged in on class CE1, group "a", on 16/12/2026, under a main window
// of the usual size.
struct RecordsFixture : ClassFixture {
    RecordsFixture() : ClassFixture("DURAND", "Anne", "CE1") {
        Session& s = session();
        s.DateJour = QDate(2026, 12, 16);
        s.LargeurMain = 14400;
        s.HauteurMain = 10900;
    }
};

} // namespace ovane::test
