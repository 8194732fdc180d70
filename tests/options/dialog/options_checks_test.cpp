/*
 * Checks the readers of typed option values, each returning a result that tests false on refused
 * text. Trimester bounds must name a real day of 1999, zoom and whole numbers are bounded, and
 * corrections take any number within float range.
 */
#include "options/dialog/options_checks.h"

#include <gtest/gtest.h>

using namespace ovane;

// 29/02 is refused because 1999 is not a leap year, and 31/04 because April has 30 days. Each part
// must be exactly two digits, with no spaces and no other separator.
TEST(TrimesterBound, TwoDigitsSlashTwoDigitsMakingADayOf1999) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"01/09", true},   {"31/12", true},   {"28/02", true},  {"30/06", true},  {"29/02", false},
        {"1/9", false},    {"01/9", false},   {"1/09", false},  {"", false},      {"31/04", false},
        {"00/01", false},  {"01/13", false},  {"01-09", false}, {"ab/cd", false}, {"01/09 ", false},
        {" 01/09", false}, {"01/091", false}, {"٠١/٠٩", false}, // other digits than 0-9
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTrimesterBound(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(OptionNumbers, ZoomIsANumberTheprinterTakes) {
    EXPECT_FLOAT_EQ(*readZoom("100"), 100.f);
    EXPECT_FLOAT_EQ(*readZoom("87.5"), 87.5f);
    // A comma is read as the decimal mark as well, so 1,5 gives 1.5.
    EXPECT_FLOAT_EQ(*readZoom("1,5"), 1.5f);
    EXPECT_FLOAT_EQ(*readZoom("32767"), 32767.f);
    for (const char* refuse : {"", "abc", "0", "0.5", "-10", "32768", "1e9", "12.5.3"})
        EXPECT_FALSE(readZoom(refuse)) << refuse;
}

TEST(OptionNumbers, WholeSixteenBitNumbersFromTheirMinimum) {
    EXPECT_EQ(*readWholeOption("53", 2), 53);
    EXPECT_EQ(*readWholeOption(" 3 ", 0), 3);
    EXPECT_EQ(*readWholeOption("2.5", 0), 2); // half to even, as the session copy is made
    EXPECT_EQ(*readWholeOption("0", 0), 0);
    EXPECT_EQ(*readWholeOption("32767", 0), 32767);
    for (const char* refuse : {"", "x", "-1", "32768", "1e6"})
        EXPECT_FALSE(readWholeOption(refuse, 0)) << refuse;
    // The second argument is the lowest accepted value: 1 is refused against a minimum of 2, while
    // 0 passes against a minimum of 0.
    EXPECT_FALSE(readWholeOption("1", 2));
}

TEST(OptionNumbers, CorrectionsAreAnyNumber) {
    EXPECT_FLOAT_EQ(*readCorrection("-1.5"), -1.5f);
    EXPECT_FLOAT_EQ(*readCorrection("0"), 0.f);
    // 1e300 is written as a number but lies beyond the float range, so it is refused.
    for (const char* refuse : {"", "deux", "1e300"})
        EXPECT_FALSE(readCorrection(refuse)) << refuse;
}
