/*
 * The tests cover CalcMoyenneGenerale, which averages ten subject captions weighted by
 * session().CoefMatiere, and AnnulerCoefficient, which zeroes one coefficient by a subject number
 * from 1 to 10. They also cover CalcAge, which gives whole years as French text. The fixture
 * resets the shared session around each test and sets every coefficient to 1. TearDown clears the
 * pinned clock date, so no later test inherits it.
 */
#include "report_card/compute/averages.h"
#include "report_card/compute/report_card.h"

#include "shell/core/session.h"

#include <gtest/gtest.h>

using namespace ovane;

namespace {

class GeneralAverage : public ::testing::Test {
protected:
    void SetUp() override {
        resetSession();
        session().CoefMatiere.fill(1);
    }
    void TearDown() override {
        resetSession();
        setClockDate(QDate());
    }
    static std::array<QString, 10> allNotAvailable() {
        std::array<QString, 10> c;
        c.fill(QStringLiteral("N/A"));
        return c;
    }
};

} // namespace

TEST_F(GeneralAverage, WeighsOnlySubjectsWithMarks) {
    auto captions = allNotAvailable();
    captions[0] = "12.5";
    captions[3] = "8.0";
    // (12.5 × 2 + 8.0 × 1) / (2 + 1) = 33 / 3 = 11.
    session().CoefMatiere = {2, 0, 0, 1, 0, 0, 0, 0, 0, 0}; // N/A subjects already dropped
    EXPECT_DOUBLE_EQ(CalcMoyenneGenerale(captions), 11.0);
}

// All ten coefficients are zeroed, so the divisor is 0 and the result is 0.
TEST_F(GeneralAverage, AllNotAvailableGivesZero) {
    for (int16_t i = 1; i <= 10; ++i)
        AnnulerCoefficient(i);
    EXPECT_EQ(CalcMoyenneGenerale(allNotAvailable()), 0.0);
}

TEST_F(GeneralAverage, DividesByTheSumOfAllTenCoefficients) {
    // A coefficient left on an "N/A" subject still counts in the divisor.
    auto captions = allNotAvailable();
    captions[1] = "15.0";
    session().CoefMatiere = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    // 15 × 1 / (1 + 1) = 7.5: the coefficient of the "N/A" subject 0 halves the result.
    EXPECT_DOUBLE_EQ(CalcMoyenneGenerale(captions), 7.5);
}

TEST_F(GeneralAverage, CaptionThatIsNotANumberWeighsNothing) {
    auto captions = allNotAvailable();
    captions[0] = "";
    captions[1] = "10.0";
    session().CoefMatiere = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    // The empty caption carries coefficient 0 here; 10 × 2 / 2 = 10.
    EXPECT_DOUBLE_EQ(CalcMoyenneGenerale(captions), 10.0);
}

TEST_F(GeneralAverage, LargeCoefficientsDoNotOverflow) {
    std::array<QString, 10> captions;
    captions.fill("20.0");
    // The ten coefficients sum to 327670, beyond the int16_t range of each one, yet the average of
    // ten 20s is still 20.
    session().CoefMatiere.fill(32767);
    EXPECT_DOUBLE_EQ(CalcMoyenneGenerale(captions), 20.0);
}

TEST_F(GeneralAverage, ReadsTheCaptionsOfACard) {
    ReportCard card;
    for (size_t i = 0; i < 10; ++i)
        card.subjects[i].caption = i < 2 ? QStringLiteral("14.0") : QStringLiteral("N/A");
    session().CoefMatiere = {3, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(CalcMoyenneGenerale(card.captions()), 14.0);
}

// 0, 11 and -3 fall outside 1 to 10 and change nothing. Subject 1 maps to index 0 and subject 10
// to index 9, and index 4 keeps its 1.
TEST_F(GeneralAverage, DropCoefficientOnlyInRange) {
    AnnulerCoefficient(0);
    AnnulerCoefficient(11);
    AnnulerCoefficient(-3);
    for (const int16_t c : session().CoefMatiere)
        EXPECT_EQ(c, 1);
    AnnulerCoefficient(1);
    AnnulerCoefficient(10);
    EXPECT_EQ(session().CoefMatiere[0], 0);
    EXPECT_EQ(session().CoefMatiere[9], 0);
    EXPECT_EQ(session().CoefMatiere[4], 1);
}

TEST_F(GeneralAverage, AgeCountsYearsOnly) {
    // With the clock on 15/02/2000, the age is the difference of the years: 31/12/1999 gives "1
    // an" (singular), and a birth in 2001 gives "-1 ans".
    setClockDate(QDate(2000, 2, 15));
    EXPECT_EQ(CalcAge(QDate(2000, 12, 31)), "0 ans");
    EXPECT_EQ(CalcAge(QDate(1999, 12, 31)), "1 an"); // birthday in the previous year
    EXPECT_EQ(CalcAge(QDate(1999, 1, 1)), "1 an");
    EXPECT_EQ(CalcAge(QDate(1990, 6, 1)), "10 ans");
    EXPECT_EQ(CalcAge(QDate(2001, 1, 1)), "-1 ans");
}

TEST_F(GeneralAverage, AgeUsesTheRealClockByDefault) {
    const int year = QDate::currentDate().year();
    // No date is pinned here, so CalcAge uses the current date. The expected 8 holds on any day,
    // because only the years count.
    EXPECT_EQ(CalcAge(QDate(year - 8, 3, 1)), "8 ans");
}
