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

inline QDate jour(int day, int month, int year) {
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
        s.DebutPeriode = jour(1, 9, 1999);
        s.DateJour = jour(15, 10, 1999);
        s.TrimestreChoisi = "Trimestre 1";
        fixture.addClass("CM1", prof);
        martin = fixture.addPupil("MARTIN", "Paul", jour(3, 4, 1990), true, "CM1");
        durand = fixture.addPupil("DURAND", "Léa", jour(20, 11, 1991), false, "CM1");
        setDateHorloge(jour(15, 2, 2000));
    }
    void TearDown() override {
        card.reset();
        setDateHorloge(QDate());
        resetSession();
    }
    void note(int eleve, const QDate& date, int mat, double valeur) {
        fixture.addMark(date, mat, prof, eleve, valeur);
    }
    frmDocument& ouvrir() {
        card = std::make_unique<frmDocument>();
        card->setDeleteOnUnload(false);
        card->load();
        return *card;
    }
    // A saved BILAN TRIMESTRIEL row of class CM1 for the pupil and trimester.
    void sauver(int eleve, const QString& trim, const QVariantMap& champs) {
        auto table = fixture.db()->openRecordset("BILAN TRIMESTRIEL", db::RecordsetType::Table);
        table->addNew();
        table->setField("id_eleve", eleve);
        table->setField("id_classe", "CM1");
        table->setField("Trim", trim);
        for (auto it = champs.begin(); it != champs.end(); ++it)
            table->setField(it.key(), it.value());
        table->update();
        table->close();
    }
    // Focus on the list (fills it), choose `nom`, press "OK".
    void charger(const QString& nom) {
        card->Combo1_GotFocus();
        card->Combo1->setText(nom);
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
