/*
 * Pins down the text conversions in ovane::formats. Dates are written day first for display and
 * month first for SQL, and a lenient reader takes day-first dates. Numbers are written and read,
 * one decimal is rounded with halves away from zero, other rounding keeps halves to even, and
 * values are narrowed to int16_t with a check. Each test walks a table of inputs and expected
 * results and tags every failure with its input, so one bad row is easy to spot. The functions
 * share no state and need no call order.
 */
#include "shell/core/formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ovane::formats;

TEST(Formats, Dates) {
    EXPECT_EQ(formatDate(QDate(2000, 2, 1)), "01/02/2000");
    EXPECT_EQ(formatDate(QDate(1999, 12, 31)), "31/12/1999");
    // A null QDate writes as the empty text rather than failing.
    EXPECT_EQ(formatDate(QDate()), "");
    // The SQL form is month first with no leading zeros: 5 March 2000 gives 3/5/2000.
    EXPECT_EQ(formatSqlDate(QDate(2000, 3, 5)), "3/5/2000");
    EXPECT_EQ(formatSqlDate(QDate(1999, 12, 31)), "12/31/1999");

    const struct {
        const char* text;
        QDate date; // null: not a date
    } cases[] = {
        {"1/2/2000", QDate(2000, 2, 1)},
        {"01/02/2000", QDate(2000, 2, 1)},
        {" 15/10/1999 ", QDate(1999, 10, 15)},
        {"29/02/2000", QDate(2000, 2, 29)},
        {"1-2-2000", QDate(2000, 2, 1)},
        {"1.2.2000", QDate(2000, 2, 1)},
        {"01 02 2000", QDate(2000, 2, 1)},
        {"1/2/00", QDate(2000, 2, 1)},
        {"1/2/29", QDate(2029, 2, 1)},
        {"1/2/30", QDate(1930, 2, 1)},
        {"1/2/99", QDate(1999, 2, 1)},
        {"1/2/5", QDate(2005, 2, 1)},
        {"31/02/2000", QDate()},
        {"29/02/1999", QDate()},
        {"32/01/2000", QDate()},
        {"01/13/2000", QDate()},
        {"0/1/2000", QDate()},
        {"abc", QDate()},
        {"", QDate()},
        {"1/2", QDate()},
        {"1/2/2000 10:00", QDate()},
        {"1/2/050", QDate()},
        {"2000/02/01", QDate()},
        {"1//2/2000", QDate()},
    };
    // Per the table, two-digit years pivot at 30: 29 reads as 2029 and 30 as 1930. A one-digit 5
    // reads as 2005, but a three-digit 050 is refused. The separator may be /, -, . or a space,
    // the year must come last, and a trailing time is refused.
    for (const auto& c : cases) {
        const auto d = parseDate(QString::fromUtf8(c.text));
        if (c.date.isValid()) {
            // ASSERT stops this case before *d is read when no value came back.
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(*d, c.date) << c.text;
        } else {
            EXPECT_FALSE(d.has_value()) << c.text;
        }
    }
}

TEST(Formats, NumbersToText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},   {3, "3"},           {0, "0"},
        {-0.0, "0"},      {0.5, "0.5"},       {-0.25, "-0.25"},
        {14400, "14400"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
        {-1, "-1"},       {1e20, "1E+20"},    {123456789012345.0, "123456789012345"},
    };
    // Up to 15 significant digits are written, so 0.1 + 0.2 prints as 0.3 and 1/3 as
    // 0.333333333333333. -0.0 prints as 0, and 1e20 takes the exponent form 1E+20.
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value), c.text) << c.value;
    // formatSingle writes the float's own short decimal, so 0.1f gives 0.1 rather than the digits
    // of the widened double.
    EXPECT_EQ(formatSingle(7200.f), "7200");
    EXPECT_EQ(formatSingle(0.1f), "0.1");
    EXPECT_EQ(formatSingle(3270.f), "3270");
    EXPECT_EQ(formatSingle(14400.f * 0.3f), "4320");
}

TEST(Formats, TextToNumbers) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5}, {"12,5", 12.5}, {" 3 ", 3},     {"-0.25", -0.25}, {"+4", 4},
        {".5", 0.5},    {",5", 0.5},    {"5.", 5},      {"1E3", 1000},    {"2e-1", 0.2},
        {"", {}},       {"abc", {}},    {"12.5.3", {}}, {"1,2.3", {}},    {"1 000", {}},
        {"inf", {}},    {"nan", {}},    {"1e999", {}},  {"12a", {}},      {"-", {}},
    };
    // Either comma or point is the decimal mark, but only one is allowed, so 12.5.3 and 1,2.3
    // fail. Inner spaces, trailing letters, a lone sign, inf, nan and the overflowing 1e999 all
    // give no value.
    for (const auto& c : cases) {
        const auto v = parseNumber(QString::fromUtf8(c.text));
        // Comparing presence first keeps *v and *c.value from being read when either is empty.
        ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
        }
    }
    // Every text formatNumber writes reads back as the same value.
    for (double x : {12.5, 1.0 / 3, -7.25, 1e-5, 32767.0})
        EXPECT_DOUBLE_EQ(*parseNumber(formatNumber(x)), std::stod(formatNumber(x).toStdString()));
}

// "###0.0" rounds a half away from zero, as a teacher does, judged on the decimal value:
// 12.35 held in binary as 12.3499... is still a half.
TEST(Formats, OneDecimalRoundsHalfAwayFromZero) {
    // Values below a half lose their sign when they round to zero, so -0.04 writes 0.0. (12.3 +
    // 12.4) / 2 writes 12.4 whatever its binary error.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.25, "12.3"},
        {12.35, "12.4"},
        {12.45, "12.5"},
        {12.55, "12.6"},
        {-0.05, "-0.1"},
        {0.05, "0.1"},
        {9.95, "10.0"},
        {19.999, "20.0"},
        {19.94, "19.9"},
        {0, "0.0"},
        {0.15, "0.2"},
        {0.04, "0.0"},
        {0.06, "0.1"},
        {99.95, "100.0"},
        {20, "20.0"},
        {-1, "-1.0"},
        {-1.25, "-1.3"},
        {-0.04, "0.0"},
        {1234.5, "1234.5"},
        {12.251, "12.3"},
        {12.249, "12.2"},
        {(12.3 + 12.4) / 2, "12.4"},
        {(12.1 + 12.6) / 2, "12.4"},
        {10.0 / 3, "3.3"},
        {1e-9, "0.0"},
    };
    // A carry can add an integer digit: 9.95 gives 10.0 and 99.95 gives 100.0. Whole numbers keep
    // their decimal, so 0 gives 0.0 and 20 gives 20.0.
    for (const auto& c : cases)
        EXPECT_EQ(formatOneDecimal(c.value), c.text) << c.value;

    // An average is a 32-bit float: its own decimal value counts, not the float widened.
    const struct {
        float value;
        const char* text;
    } singles[] = {
        {12.25f, "12.3"}, {12.35f, "12.4"}, {12.45f, "12.5"},  {9.95f, "10.0"},
        {0.05f, "0.1"},   {-0.05f, "-0.1"}, {19.999f, "20.0"}, {float((12.4 + 12.5) / 2), "12.5"},
    };
    // The float overload must not widen to double first. Widened, 12.35f is a double just off
    // 12.35, yet the expected text is 12.4, the same as for the decimal 12.35.
    for (const auto& c : singles)
        EXPECT_EQ(formatOneDecimal(c.value), c.text) << c.value;
}

// Halves go to the even neighbour where the program rounds a number to store or place it
// (CInt, gauges, layout, zoom), also judged on the decimal value.
TEST(Formats, RoundHalfEvenKeepsHalvesToEven) {
    // At the rounding place, halves go to the even digit: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2.
    EXPECT_DOUBLE_EQ(roundHalfEven(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(roundHalfEven(3.5, 0), 4);
    EXPECT_DOUBLE_EQ(roundHalfEven(-2.5, 0), -2);
    EXPECT_DOUBLE_EQ(roundHalfEven(0.5, 0), 0);
    EXPECT_DOUBLE_EQ(roundHalfEven(1.5, 0), 2);
    // Read as decimals, 2.675 and 2.665 are both halves at two places, so they go to their even
    // neighbours 2.68 and 2.66.
    EXPECT_DOUBLE_EQ(roundHalfEven(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundHalfEven(2.665, 2), 2.66);
    EXPECT_DOUBLE_EQ(roundHalfEven(1234.5678, 2), 1234.57);
    EXPECT_DOUBLE_EQ(roundHalfEven(0.0004, 3), 0);
    EXPECT_DOUBLE_EQ(roundHalfEven(0.0006, 3), 0.001);
    // At three places, 0.0005 is a half between 0 and 0.001, so it goes to 0, while 0.0015 goes to
    // 0.002.
    EXPECT_DOUBLE_EQ(roundHalfEven(0.0005, 3), 0);
    EXPECT_DOUBLE_EQ(roundHalfEven(0.0015, 3), 0.002);
}

TEST(Formats, SixteenBitValuesRefuseWhatDoesNotFit) {
    const struct {
        double value;
        std::optional<int16_t> result;
    } cases[] = {
        {0, 0},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {12.4, 12},
        {12.6, 13},
        {32767, 32767},
        {32767.4, 32767},
        {32767.5, {}},
        {32768, {}},
        {-32768, -32768},
        {-32768.5, -32768},
        {-32768.6, {}},
        {-32769, {}},
        {1e300, {}},
        {std::nan(""), {}},
        {std::numeric_limits<double>::infinity(), {}},
    };
    // Per the table, halves go to even before the range check. 32767.5 rounds to 32768 and is
    // refused, while -32768.5 rounds to -32768 and is kept. NaN, infinity and 1e300 give no value.
    for (const auto& c : cases)
        EXPECT_EQ(toInt16(c.value), c.result) << c.value;

    EXPECT_EQ(toInt16(QString("12")), int16_t(12));
    // The text is read by the number rules, so 12,5 is 12.5 and rounds to the even 12.
    EXPECT_EQ(toInt16(QString("12,5")), int16_t(12));
    EXPECT_EQ(toInt16(QString(" -7 ")), int16_t(-7));
    // 40000 reads as a number but does not fit in 16 bits.
    EXPECT_EQ(toInt16(QString("40000")), std::nullopt);
    EXPECT_EQ(toInt16(QString("abc")), std::nullopt);
    EXPECT_EQ(toInt16(QString("")), std::nullopt);
}
