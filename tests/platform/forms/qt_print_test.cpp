// A failure comparing Qt values reads as the values the teacher sees; the printers come to
// every test file with the tests' build, so this file does not include them.

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using ::testing::PrintToString;

TEST(QtPrinters, TextsDatesAndTimesPrintAsTheyRead) {
    EXPECT_EQ(PrintToString(QStringLiteral("Très bien\r\n#b")), "\"Très bien\\r\\n#b\"");
    EXPECT_EQ(PrintToString(QStringLiteral("dit \"oui\"\tC:\\")), "\"dit \\\"oui\\\"\\tC:\\\\\"");
    EXPECT_EQ(PrintToString(QStringList{"MARTIN", "DURAND"}), "{ \"MARTIN\", \"DURAND\" }");
    EXPECT_EQ(PrintToString(QDate(2026, 12, 16)), "16/12/2026");
    EXPECT_EQ(PrintToString(QDate()), "no date");
    EXPECT_EQ(PrintToString(QDate(2026, 2, 30)), "no date"); // Qt keeps no such day
    EXPECT_EQ(PrintToString(QDateTime(QDate(2026, 1, 5), QTime(8, 30))), "05/01/2026 08:30:00");
    EXPECT_EQ(PrintToString(QDateTime(QDate(2026, 1, 5), QTime(8, 30, 0, 250))),
              "05/01/2026 08:30:00.250");
    EXPECT_EQ(PrintToString(QDateTime()), "no date and time");
}

TEST(QtPrinters, AFailedComparisonShowsTheValues) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QDate(2026, 12, 16), QDate(2026, 12, 17)), "17/12/2026");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QStringLiteral("Léa"), QStringLiteral("Lea")), "\"Léa\"");
}
