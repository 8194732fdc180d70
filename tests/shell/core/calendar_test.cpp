/*
 * Checks CalcTrimEnCour, which maps a day to "Trimestre N" with the school year, or to "0" when no
 * trimester holds it. Its bounds come from the teacher's settings and default to
 * September–December, January–March and April–June. Only their months are compared, and trimesters
 * are tried from 1 up. The school year starts with the date's own year from September to December,
 * and with the year before from January on.
 */
#include "core_test_support.h"
#include "shell/core/calendar.h"
#include "support/stored_settings.h"

using namespace ovane;

namespace {

class Calendar : public ovane::test::TeacherCoreTest {};

} // namespace

TEST_F(Calendar, DefaultBounds) {
    const struct {
        QDate date;
        const char* label;
    } cases[] = {
        {QDate(1999, 10, 15), "Trimestre 1 1999-2000"},
        {QDate(1999, 9, 1), "Trimestre 1 1999-2000"},
        {QDate(1999, 12, 31), "Trimestre 1 1999-2000"},
        {QDate(2000, 3, 15), "Trimestre 2 1999-2000"},
        {QDate(2000, 1, 1), "Trimestre 2 1999-2000"},
        {QDate(2000, 4, 1), "Trimestre 3 1999-2000"},
        {QDate(2000, 6, 30), "Trimestre 3 1999-2000"},
        {QDate(2026, 11, 2), "Trimestre 1 2026-2027"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcTrimEnCour(c.date), c.label) << c.date.toString().toStdString();
    EXPECT_TRUE(responder.messages().empty());
    // The trimester's digit is the label's 11th character.
    EXPECT_EQ(CalcTrimEnCour(QDate(2000, 3, 15)).at(10), QChar('2'));
}

TEST_F(Calendar, SummerFallsInNoTrimester) {
    for (const QDate& d : {QDate(2000, 7, 14), QDate(2000, 8, 20)})
        EXPECT_EQ(CalcTrimEnCour(d), "0");
    EXPECT_TRUE(responder.messages().empty()); // the windows that ask show it
}

TEST_F(Calendar, OnlyTheMonthsOfTheBoundsCount) {
    // The day of a bound is ignored: with trimester 1 starting mid-September, an early September
    // day still matches.
    test::storeSetting("Debut_Trim1", "15/09");
    EXPECT_EQ(CalcTrimEnCour(QDate(1999, 9, 2)), "Trimestre 1 1999-2000");
    test::storeSetting("Date_fin_trim1", "30/11");
    // Ending trimester 1 in November leaves December uncovered, since trimester 2 begins in
    // January.
    EXPECT_EQ(CalcTrimEnCour(QDate(1999, 12, 10)), "0");
}

TEST_F(Calendar, BoundsAreRefreshedIntoTheSession) {
    test::storeSetting("Date_fin_trim2", "15/04");
    // Each call reads the bound settings again into the session's strings, defaults included.
    CalcTrimEnCour(QDate(2000, 1, 10));
    const Session& s = session();
    EXPECT_EQ(s.DebutTrim1, "01/09");
    EXPECT_EQ(s.DebutTrim2, "01/01");
    EXPECT_EQ(s.DebutTrim3, "01/04");
    EXPECT_EQ(s.FinTrim1, "31/12");
    EXPECT_EQ(s.FinTrim2, "15/04");
    EXPECT_EQ(s.FinTrim3, "30/06");
    // Overlapping bounds give the lower trimester.
    EXPECT_EQ(CalcTrimEnCour(QDate(2000, 4, 10)), "Trimestre 2 1999-2000");
}

TEST_F(Calendar, BoundsAcrossTheNewYearNeverMatch) {
    test::storeSetting("Debut_Trim1", "01/11");
    test::storeSetting("Date_fin_trim1", "28/02");
    // A start month after the end month covers no month, so November matches nothing while
    // February still falls in trimester 2.
    EXPECT_EQ(CalcTrimEnCour(QDate(1999, 11, 15)), "0");
    EXPECT_EQ(CalcTrimEnCour(QDate(2000, 2, 1)), "Trimestre 2 1999-2000");
}

TEST_F(Calendar, BoundThatIsNotADateMakesItsTrimesterMatchNothing) {
    test::storeSetting("Debut_Trim2", "janvier");
    // A bound that is not a date makes trimester 2 match nothing, and the later trimesters are
    // still tried.
    EXPECT_EQ(CalcTrimEnCour(QDate(2000, 2, 1)), "0");
    EXPECT_EQ(CalcTrimEnCour(QDate(2000, 5, 1)), "Trimestre 3 1999-2000");
}
