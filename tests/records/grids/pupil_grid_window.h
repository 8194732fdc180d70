#pragma once

#include "keyboard.h"
#include "records/grids/frmGrilleEleve.h"
#include "records/records_fixture.h"

#include <QClipboard>
#include <QPointer>

namespace ovane::test {

// A pupil grid shown and active, its grid focused, over the fixture's class CE1, group "a".
struct PupilGridWindow : RecordsFixture {
    QPointer<frmGrilleEleve> form;
    grid::DBGrid* grid = nullptr;

    ~PupilGridWindow() {
        if (form)
            delete form;
    }
    void open() {
        form = new frmGrilleEleve;
        form->Show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        grid = form->DBGrid1;
        ASSERT_TRUE(grid->view()->hasFocus());
    }
    // A list on the clipboard, pasted with Shift+Insert in the grid.
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        pressKey(Qt::Key_Insert, Qt::ShiftModifier);
    }
    // "NOM|Prénom|date|sexe|classe|groupe" of every row of ELEVES, in id order.
    QStringList stored() {
        QStringList out;
        auto rs = database.db()->openRecordset("SELECT * FROM ELEVES ORDER BY id_eleve;");
        for (; !rs->eof(); rs->moveNext()) {
            const QVariant date = rs->field("date de naissance");
            out << QStringList{rs->field("Nom").toString(),
                               rs->field("Prénom").toString(),
                               date.isNull() ? QString() : date.toDate().toString("dd/MM/yyyy"),
                               rs->field("sexe").toString(),
                               rs->field("id_classe").toString(),
                               rs->field("id_gpe").toString()}
                       .join("|");
        }
        return out;
    }
};

} // namespace ovane::test
