#pragma once

#include "platform/forms/msgbox.h"
#include "report_card/compute/averages.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/session.h"
#include "support/fixture_db.h"
#include "support/temp_home.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace ovane::test {

inline QDate makeDate(int day, int month, int year) {
    return QDate(year, month, day);
}

// A class CM1 of teacher DUPONT with two pupils, trimester 1 of 1999-2000 chosen and the
// program started on 15/10/1999; the clock is pinned to 15/02/2000.
class CardTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSession();
        Session& s = session();
        s.CheminBase = fixture.path();
        s.GroupeCourant = "a";
        s.ClasseCourante = "CM1";
        s.NomProfConnecte = "DUPONT";
        prof = fixture.addTeacher("DUPONT", "Jean");
        s.IdProfConnecte = static_cast<int16_t>(prof);
        s.DebutPeriode = makeDate(1, 9, 1999);
        s.DateJour = makeDate(15, 10, 1999);
        s.TrimestreChoisi = "Trimestre 1";
        fixture.addClass("CM1", prof);
        martin = fixture.addPupil("MARTIN", "Paul", makeDate(3, 4, 1990), true, "CM1");
        durand = fixture.addPupil("DURAND", "Léa", makeDate(20, 11, 1991), false, "CM1");
        setDateHorloge(makeDate(15, 2, 2000));
    }
    void TearDown() override {
        card.reset();
        setDateHorloge(QDate());
        resetSession();
    }
    void addMark(int pupil, const QDate& date, int subject, double value) {
        fixture.addMark(date, subject, prof, pupil, value);
    }
    frmDocument& openCard() {
        card = std::make_unique<frmDocument>();
        card->setDeleteOnUnload(false);
        card->load();
        return *card;
    }
    // A saved BILAN TRIMESTRIEL row of class CM1 for the pupil and trimester.
    void storeSavedRow(int pupil, const QString& trim, const QVariantMap& fields) {
        auto table = fixture.db()->openRecordset("BILAN TRIMESTRIEL", db::RecordsetType::Table);
        table->addNew();
        table->setField("id_eleve", pupil);
        table->setField("id_classe", "CM1");
        table->setField("Trim", trim);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            table->setField(it.key(), it.value());
        table->update();
        table->close();
    }
    // Focus on the list (fills it), choose `name`, press "OK".
    void loadPupilNamed(const QString& name) {
        card->Combo1_GotFocus();
        card->Combo1->setText(name);
        card->Command1_Click();
    }

    TempHome home;
    FixtureDb fixture;
    forms::MsgBoxResponder responder;
    std::unique_ptr<frmDocument> card;
    int prof = 0;
    int martin = 0;
    int durand = 0;
};

} // namespace ovane::test
