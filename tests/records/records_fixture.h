#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "platform/grid/dbgrid.h"
#include "shell/core/session.h"
#include "support/fixture_db.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace ovane::test {

// The messages of the mark check, and one mark typed into a grid with the message it gets.
inline const QString kMsgMarkNotANumber =
    QStringLiteral("La note doit être un nombre, avec un point pour les décimales : 12.5");
inline const QString kMsgMarkOutOf20 = QStringLiteral("La note doit être comprise entre 0 et 20 !");
struct TypedMark {
    const char* typed;
    QString message; // empty: accepted
};

// A teacher logged in on class CE1, group "a", over a fresh database and settings folder.
struct RecordsFixture {
    TempHome home;
    FixtureDb fx;
    int prof = 0;
    forms::MsgBoxResponder responder;

    RecordsFixture() {
        resetSession();
        prof = fx.addTeacher("DURAND", "Anne");
        fx.addClass("CE1", prof);
        Session& s = session();
        s.CheminBase = fx.path();
        s.NomProfConnecte = "DURAND";
        s.IdProfConnecte = static_cast<int16_t>(prof);
        s.ClasseCourante = "CE1";
        s.GroupeCourant = "a";
        s.DateJour = QDate(2026, 12, 16);
        s.LargeurMain = 14400;
        s.HauteurMain = 10900;
    }

    // Types `text` into a cell as the user would, then ends the edit as leaving the cell
    // does. False when the edit was refused.
    static bool typeInto(grid::DBGrid* grid, int row, int col, const QString& text) {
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

    // Types `text` into a cell key by key, each key going to the widget that has the focus,
    // then presses Enter, which ends the edit as on screen. The grid's window must be shown.
    static void typeKeys(grid::DBGrid* grid, int row, int col, const QString& text) {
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

    static QString cell(grid::DBGrid* grid, int row, int col) {
        return grid->view()->model()->index(row, col).data().toString();
    }
};

} // namespace ovane::test
