#pragma once

#include "platform/forms/msgbox.h"
#include "shell/core/report_period.h"
#include "shell/core/session.h"
#include "support/fixture_db.h"
#include "support/temp_home.h"

namespace ovane::test {

// A teacher logged in on one class, group "a", over a fresh database and settings folder,
// with the message boxes answered by `responder`. The session and the clock are reset when
// it ends.
struct ClassFixture {
    ClassFixture(const QString& teacherName, const QString& teacherFirstName,
                 const QString& className) {
        resetSession();
        teacher = database.addTeacher(teacherName, teacherFirstName);
        database.addClass(className, teacher);
        Session& s = session();
        s.CheminBase = database.path();
        s.NomProfConnecte = teacherName;
        s.IdProfConnecte = static_cast<int16_t>(teacher);
        s.ClasseCourante = className;
        s.GroupeCourant = "a";
    }
    ~ClassFixture() {
        setClockDate(QDate());
        resetSession();
    }
    ClassFixture(const ClassFixture&) = delete;
    ClassFixture& operator=(const ClassFixture&) = delete;

    TempHome home;
    FixtureDb database;
    forms::MsgBoxResponder responder;
    int teacher = 0; // id_prof
};

} // namespace ovane::test

namespace ovane::test {

// Teacher DUPONT Jean on class CM1 with its two pupils, MARTIN Paul and DURAND Léa, in the
// first trimester of 1999-2000 (begun on 1/9/1999), the program started on 15/10/1999.
struct DupontClassFixture : ClassFixture {
    DupontClassFixture() : ClassFixture("DUPONT", "Jean", "CM1") {
        martin = database.addPupil("MARTIN", "Paul", QDate(1990, 4, 3), true, "CM1");
        durand = database.addPupil("DURAND", "Léa", QDate(1991, 11, 20), false, "CM1");
        Session& s = session();
        s.DebutPeriode = QDate(1999, 9, 1);
        s.DateJour = QDate(1999, 10, 15);
    }

    int martin = 0; // id_eleve
    int durand = 0;
};

} // namespace ovane::test
