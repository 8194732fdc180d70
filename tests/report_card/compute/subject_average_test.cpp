/*
 * The tests cover CalcMoyenneMatiere, which averages one pupil's marks in one subject over a
 * period taken from the session and the stored settings. It returns -1 when no mark falls in the
 * period, counts the dates that lie in no trimester, and reports an engine error as text instead
 * of showing a message. The fixture makes a teacher with classes CM1 and CM2 and the pupil MARTIN,
 * and pins the clock. Each test sets session().DebutPeriode and DateJour, adds marks, and may
 * store settings.
 */
#include "report_card/compute/averages.h"

#include "platform/forms/msgbox.h"
#include "shell/core/session.h"
#include "support/class_fixture.h"
#include "support/stored_settings.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace ovane;

namespace {

// Takes day, month and year in the order the tests write French dates, and reorders them for
// QDate.
QDate d(int day, int month, int year) {
    return QDate(year, month, day);
}

// Teacher DUPONT's pupil MARTIN of class CM1 (the teacher also has a class CM2); the clock is
// pinned to 15/02/2000.
class SubjectAverageTest : public ::testing::Test, protected test::ClassFixture {
protected:
    SubjectAverageTest() : ClassFixture("DUPONT", "Jean", "CM1") {
        database.addClass("CM2", teacher);
        pupil = database.addPupil("MARTIN", "Paul", d(3, 4, 1990), true, "CM1");
        setClockDate(d(15, 2, 2000));
    }
    // A pupilId of 0 means the fixture's pupil.
    void addMark(const QDate& date, int subject, double value, int pupilId = 0) {
        database.addMark(date, subject, teacher, pupilId ? pupilId : pupil, value);
    }
    // Also expects no error text; -1 is the value for a subject with no counted mark.
    float average(int subject = 1) {
        const SubjectAverage m =
            CalcMoyenneMatiere(static_cast<int16_t>(pupil), static_cast<int16_t>(subject));
        EXPECT_TRUE(m.error.isEmpty()) << m.error.toStdString();
        return m.value;
    }

    int pupil = 0;
};

} // namespace

TEST_F(SubjectAverageTest, TrimesterOfTheStartUpDayEndsOnThatDayBoundsIncluded) {
    session().DebutPeriode = d(1, 9, 1999);
    session().DateJour = d(15, 10, 1999);
    EXPECT_EQ(average(), -1.0f);     // no mark yet
    addMark(d(31, 8, 1999), 1, 0);   // the day before the period
    addMark(d(1, 9, 1999), 1, 12);   // first day
    addMark(d(15, 10, 1999), 1, 15); // the start-up day
    addMark(d(16, 10, 1999), 1, 20); // after the start-up day
    addMark(d(1, 10, 1999), 2, 3);   // another subject
    // Only 1/9 (12) and 15/10 (15) fall between the start and the start-up day: (12 + 15) / 2 =
    // 13.5. 31/8 and 16/10 are left out.
    EXPECT_FLOAT_EQ(average(1), 13.5f);
    EXPECT_FLOAT_EQ(average(2), 3.0f);
    EXPECT_EQ(average(3), -1.0f);
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(SubjectAverageTest, EarlierTrimesterEndsOnItsSettingsBound) {
    struct Case {
        QDate start, today, clock;
        QDate lastCount, firstLeftOut;
    };
    // In each case the mark on the start (10) and on the last counted day (16) give (10 + 16) / 2
    // = 13. The 0 on the day after would lower the average if it were counted.
    const Case cases[] = {
        // Trimester 1 chosen, started in February: ends 31/12 of the clock year minus one.
        {d(1, 9, 1999), d(15, 2, 2000), d(15, 2, 2000), d(31, 12, 1999), d(1, 1, 2000)},
        // Trimester 2 chosen, started in May: ends 31/03 of the clock year.
        {d(1, 1, 2000), d(10, 5, 2000), d(10, 5, 2000), d(31, 3, 2000), d(1, 4, 2000)},
        // Trimester 3 chosen, started in the next school year: 30/06 of the clock year.
        {d(1, 4, 2000), d(20, 9, 2000), d(20, 9, 2000), d(30, 6, 2000), d(1, 7, 2000)},
    };
    // Each case uses its own subject, so the marks of earlier cases do not enter its average.
    int subject = 1;
    for (const Case& c : cases) {
        session().DebutPeriode = c.start;
        session().DateJour = c.today;
        setClockDate(c.clock);
        addMark(c.start, subject, 10);
        addMark(c.lastCount, subject, 16);
        addMark(c.firstLeftOut, subject, 0);
        EXPECT_FLOAT_EQ(average(subject), 13.0f) << c.start.toString().toStdString();
        ++subject;
    }
}

TEST_F(SubjectAverageTest, TrimesterEndComesFromTheSettings) {
    test::storeSetting("Date_fin_trim1", "30/11");
    session().DebutPeriode = d(1, 9, 1999);
    session().DateJour = d(15, 2, 2000);
    // With the trimester ending on 30/11, only the 8 counts; the 20 of 1/12 falls after the end.
    addMark(d(30, 11, 1999), 1, 8);
    addMark(d(1, 12, 1999), 1, 20);
    EXPECT_FLOAT_EQ(average(), 8.0f);
    EXPECT_EQ(session().FinTrim1, "30/11");
}

TEST_F(SubjectAverageTest, CustomPeriodWinsOverTheTrimester) {
    session().DebutPeriode = d(1, 9, 1999);
    session().DateJour = d(15, 10, 1999);
    addMark(d(30, 9, 1999), 1, 2);
    addMark(d(1, 10, 1999), 1, 10);
    addMark(d(15, 12, 1999), 1, 14);
    addMark(d(16, 12, 1999), 1, 20);
    // From 1/9 to 15/10, the marks 2 and 10 give 6.
    EXPECT_FLOAT_EQ(average(), 6.0f); // trimester up to the start-up day

    test::storeSetting("Flag_option_duree", "1");
    test::storeSetting("date_debut", "01/10/1999");
    test::storeSetting("date_fin", "15/12/1999");
    // The custom period from 1/10 to 15/12 counts 10 and 14, giving 12. The marks on 30/9 and
    // 16/12 fall outside it.
    EXPECT_FLOAT_EQ(average(), 12.0f); // read again at this call
    EXPECT_TRUE(session().FlagOptionDuree);
    EXPECT_EQ(session().DateDebutPerso, d(1, 10, 1999));
    EXPECT_EQ(session().DateFinPerso, d(15, 12, 1999));
}

TEST_F(SubjectAverageTest, UnreadableSettingsTakeTheirDefaults) {
    session().DebutPeriode = d(1, 9, 1999);
    session().DateJour = d(15, 10, 1999);
    // "oui" is not read as a flag, and "hier" is not read as a date.
    test::storeSetting("Flag_option_duree", "oui");
    test::storeSetting("date_debut", "hier");
    addMark(d(1, 10, 1999), 1, 9);
    EXPECT_FLOAT_EQ(average(), 9.0f);
    EXPECT_FALSE(session().FlagOptionDuree);
    // The unreadable start falls back to DebutPeriode, and the end falls back to DateJour.
    EXPECT_EQ(session().DateDebutPerso, d(1, 9, 1999));
    EXPECT_EQ(session().DateFinPerso, d(15, 10, 1999));
}

TEST_F(SubjectAverageTest, OnlyThePupilsCurrentClassAndGroupCount) {
    session().DebutPeriode = d(1, 9, 1999);
    session().DateJour = d(15, 10, 1999);
    const int other = database.addPupil("DURAND", "Léa", d(1, 1, 1990), false, "CM2");
    const int otherGroup = database.addPupil("PETIT", "Luc", d(1, 1, 1990), true, "CM1", "b");
    // DURAND is in CM2, and PETIT is in CM1 but in group "b". With the class the fixture sets,
    // neither mark counts.
    addMark(d(1, 10, 1999), 1, 11, other);
    addMark(d(1, 10, 1999), 1, 11, otherGroup);
    EXPECT_EQ(CalcMoyenneMatiere(static_cast<int16_t>(other), 1).value, -1.0f);
    EXPECT_EQ(CalcMoyenneMatiere(static_cast<int16_t>(otherGroup), 1).value, -1.0f);
    // Once CM2 is the current class, DURAND's 11 counts.
    session().ClasseCourante = "CM2";
    EXPECT_FLOAT_EQ(CalcMoyenneMatiere(static_cast<int16_t>(other), 1).value, 11.0f);
}

TEST_F(SubjectAverageTest, TrimesterStartInNoTrimesterGivesNoMark) {
    session().DebutPeriode = d(15, 7, 1999); // July: no trimester with the default bounds
    session().DateJour = d(15, 10, 1999);
    addMark(d(1, 10, 1999), 1, 15);
    const SubjectAverage m = CalcMoyenneMatiere(static_cast<int16_t>(pupil), 1);
    EXPECT_EQ(m.value, -1.0f);
    // Only the start (15/7) lies in no trimester; the count rises to 2 once the start-up day,
    // 20/8/2000, also lies outside.
    EXPECT_EQ(m.datesInNoTrimester, 1); // the start; the start-up day lies in trimester 1
    EXPECT_TRUE(m.error.isEmpty());
    EXPECT_TRUE(responder.messages().empty()); // left to the window

    session().DateJour = d(20, 8, 2000); // in no trimester either
    EXPECT_EQ(CalcMoyenneMatiere(static_cast<int16_t>(pupil), 1).datesInNoTrimester, 2);
}

TEST_F(SubjectAverageTest, DatabaseFailureGivesNoMarkAndTheEngineMessage) {
    session().DebutPeriode = d(1, 9, 1999);
    session().DateJour = d(15, 10, 1999);
    // The base path points into a folder that does not exist, so opening fails. The value is -1
    // and the error text names the file.
    session().CheminBase = database.folder() + "/absent/Ovane.mdb";
    const SubjectAverage m = CalcMoyenneMatiere(static_cast<int16_t>(pupil), 1);
    EXPECT_EQ(m.value, -1.0f);
    EXPECT_TRUE(m.error.contains("Ovane.mdb")) << m.error.toStdString();
    EXPECT_TRUE(responder.messages().empty()); // left to the caller
}
