#pragma once

#include "platform/forms/twips.h"
#include "platform/grid/data_control.h"
#include "records/forms/record_form.h"
#include "records/records_fixture.h"
#include "support/stored_settings.h"
#include "support/window_controls.h"

#include <QMdiArea>
#include <QPointer>
#include <QToolButton>
#include <vector>

namespace ovane::test {

// A teacher logged in on CE1 over a fresh database; the form under test is deleted with it.
struct FormsFixture : RecordsFixture {
    std::vector<QPointer<forms::Form>> opened;

    ~FormsFixture() {
        for (auto& f : opened)
            if (f)
                delete f.data();
    }

    template <class F> F* open() {
        auto* f = new F;
        opened.emplace_back(f);
        f->Show();
        return f;
    }

    // The values of one column of a table, in rowid order (null as "<null>").
    QStringList column(const QString& table, const QString& field, const QString& where = {}) {
        QStringList out;
        auto rs =
            database.db()->openRecordset("SELECT [" + field + "] FROM [" + table + "]" +
                                         (where.isEmpty() ? QString() : " WHERE " + where) + ";");
        for (; !rs->eof(); rs->moveNext()) {
            const QVariant v = rs->field(0);
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return out;
    }
    int count(const QString& table) {
        auto rs = database.db()->openRecordset("SELECT COUNT(*) FROM [" + table + "];");
        return rs->field(0).toInt();
    }

    // The caption of the form's record navigator.
    static QString caption(const RecordForm* f) {
        return control<RecordNavigator>(*f, QStringLiteral("Data1"))->Caption();
    }
};

// A record form's bound box txtFields(index) and its buttons, by the names the form gives them.
inline forms::TextBox* txtFields(const QWidget* form, int index) {
    return control<forms::TextBox>(*form, QStringLiteral("txtFields"), index);
}
inline forms::CommandButton* button(const QWidget* form, const QString& name) {
    return control<forms::CommandButton>(*form, name);
}
// A move button of the form's navigator: "Premier", "Precedent", "Suivant" or "Dernier".
inline QToolButton* navigatorButton(const QWidget* form, const QString& move) {
    return control<QToolButton>(*form, QStringLiteral("Data1_") + move);
}

// A main window's MDI area, active, in which the record forms open as the menu opens them.
struct MdiHost {
    QWidget main;
    MdiHost() {
        auto* area = new QMdiArea(&main);
        area->resize(1200, 900);
        main.resize(1200, 900);
        forms::setMdiArea(area);
        main.show();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    ~MdiHost() { forms::setMdiArea(nullptr); }
};

} // namespace ovane::test
