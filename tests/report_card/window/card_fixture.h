#pragma once

#include "platform/forms/msgbox.h"
#include "report_card/compute/averages.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/session.h"
#include "support/class_fixture.h"
#include "support/window_controls.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace ovane::test {

inline QDate makeDate(int day, int month, int year) {
    return QDate(year, month, day);
}

// The report card's class, trimester 1 chosen; the clock is pinned to 15/02/2000.
class CardTest : public ::testing::Test, protected DupontClassFixture {
protected:
    void SetUp() override {
        session().TrimestreChoisi = "Trimestre 1";
        setClockDate(makeDate(15, 2, 2000));
    }
    void TearDown() override { card.reset(); }
    void addMark(int pupil, const QDate& date, int subject, double value) {
        database.addMark(date, subject, teacher, pupil, value);
    }
    frmDocument& openCard() {
        card = std::make_unique<frmDocument>();
        card->setDeleteOnUnload(false);
        card->load();
        return *card;
    }
    // A saved BILAN TRIMESTRIEL row of class CM1 for the pupil and trimester.
    void storeSavedRow(int pupil, const QString& trim, const QVariantMap& fields) {
        auto table = database.db()->openRecordset("BILAN TRIMESTRIEL", db::RecordsetType::Table);
        table->addNew();
        table->setField("id_eleve", pupil);
        table->setField("id_classe", "CM1");
        table->setField("Trim", trim);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            table->setField(it.key(), it.value());
        table->update();
        table->close();
    }
    // The card's controls, by the names the window gives them (test::control).
    forms::ComboBox* Combo1() const { return control<forms::ComboBox>(*card, "Combo1"); }
    forms::RichTextEdit* RichTextBox(int i) const {
        return control<forms::RichTextEdit>(*card, "RichTextBox", i);
    }
    forms::RichTextEdit* AprGrale() const {
        return control<forms::RichTextEdit>(*card, "AprGrale");
    }
    forms::Label* lblMoy(int i) const { return control<forms::Label>(*card, "lblMoy", i); }
    // "Gauge1" to "Gauge11".
    forms::Gauge* Gauge(int i) const {
        return control<forms::Gauge>(*card, QStringLiteral("Gauge%1").arg(i));
    }

    // Focus on the list (fills it), choose `name`, press "OK".
    void loadPupilNamed(const QString& name) {
        card->Combo1_GotFocus();
        Combo1()->setText(name);
        card->Command1_Click();
    }

    std::unique_ptr<frmDocument> card;
};

} // namespace ovane::test
