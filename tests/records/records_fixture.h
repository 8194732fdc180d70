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
