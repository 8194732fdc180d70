#pragma once

#include "records/grids/frmGrilleEleve.h"
#include "records/records_fixture.h"
#include "support/keyboard.h"
#include "support/shown_window.h"
#include "support/window_controls.h"

#include <QClipboard>

#include <vector>

namespace ovane::test {

// A pupil grid over the fixture's class CE1, group "a".
struct PupilGridWindow : RecordsFixture, ShownWindow<frmGrilleEleve> {
    grid::DBGrid* grid = nullptr;

    bool active = false; // opened by openActive()

    // The window shown; the test does not wait for it to become active, nor lets the events
    // of its showing run.
    void open() {
        show();
        grid = test::control<grid::DBGrid>(*form, "DBGrid1");
    }
    // The window shown and active, its grid focused.
    void openActive() {
        showActive();
        grid = test::control<grid::DBGrid>(*form, "DBGrid1");
        active = true;
        ASSERT_TRUE(grid->view()->hasFocus());
    }
    // The grid's record set, by its control's name.
    grid::DataControl* data() const { return test::control<grid::DataControl>(*form, "Data1"); }
    // Types into a cell and ends the edit; false when the edit was refused.
    bool type(int row, int col, const QString& text) { return typeInto(grid, row, col, text); }
    // A list on the clipboard, pasted with Shift+Insert: in an active window as a teacher
    // presses the keys (to the focused widget, then the events they lead to), otherwise
    // straight to the grid, with no event run that the window has not had yet.
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        if (active)
            pressKey(Qt::Key_Insert, Qt::ShiftModifier);
        else
            QTest::keyClick(grid->view(), Qt::Key_Insert, Qt::ShiftModifier);
    }

    // Every row of ELEVES, in id order.
    struct Pupil {
        QString familyName, firstName;
        QVariant birthDate, sex, schoolClass, group;
    };
    std::vector<Pupil> pupils() {
        std::vector<Pupil> out;
        auto rs = database.db()->openRecordset("SELECT * FROM ELEVES ORDER BY id_eleve;");
        for (; !rs->eof(); rs->moveNext())
            out.push_back({rs->field("Nom").toString(), rs->field("Prénom").toString(),
                           rs->field("date de naissance"), rs->field("sexe"),
                           rs->field("id_classe"), rs->field("id_gpe")});
        return out;
    }
    // The same rows as "NOM|Prénom|date|sexe|classe|groupe".
    QStringList stored() {
        QStringList out;
        for (const Pupil& p : pupils()) {
            const QString date =
                p.birthDate.isNull() ? QString() : p.birthDate.toDate().toString("dd/MM/yyyy");
            out << QStringList{p.familyName,
                               p.firstName,
                               date,
                               p.sex.toString(),
                               p.schoolClass.toString(),
                               p.group.toString()}
                       .join("|");
        }
        return out;
    }
};

} // namespace ovane::test
