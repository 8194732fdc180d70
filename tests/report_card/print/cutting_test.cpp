#include "page_support.h"

#include <gtest/gtest.h>

using namespace ovane;

namespace {

QStringList lines(const QString& text, int width) {
    QStringList l;
    for (const PrintedLine& line : cutIntoPrintedLines(text, width))
        l << line.text;
    return l;
}

// `n` characters of words of four letters and a blank ("abc abc ...").
QString words(int n) {
    QString s;
    while (s.size() < n)
        s += (s.size() % 4 == 3) ? QLatin1Char(' ') : QLatin1Char('a' + s.size() % 4);
    return s;
}

} // namespace

TEST(CouperAuMot, KeepsThePieceUpToItsLastBlankUnlessTheCutFallsOnABlank) {
    struct Case {
        const char *piece, *next, *expected;
    };
    const Case cases[] = {
        {"le chat dort", " ", "le chat dort"},         // next character is a blank
        {"le chat dort", "x", "le chat "},             // cut back to the last blank
        {"anticonstitution", "n", "anticonstitution"}, // no blank: cut inside the word
        {"bien ", "v", "bien "},                       // ends with a blank already
        {" mot", "s", " "},
        {"", "a", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CouperAuMot(QString::fromUtf8(c.piece), QString::fromUtf8(c.next)),
                  QString::fromUtf8(c.expected))
            << c.piece << "|" << c.next;
}

TEST(cutIntoPrintedLines, LinesAtWidthFiftyThree) {
    // 52 characters print whole.
    const QString l52 = words(52);
    EXPECT_EQ(lines(l52 + "\r\n", 53), QStringList{l52});
    // 53 characters are cut to at most 52.
    const QStringList l53 = lines(words(53) + "\r\n", 53);
    ASSERT_EQ(l53.size(), 2);
    EXPECT_LE(l53[0].size(), 52);
    EXPECT_EQ(l53.join(QString()), words(53));

    // 60 characters whose last blank among the first 52 is the 47th: 1-47, then 48 on.
    QString l60 = QString(46, QLatin1Char('x')) + QLatin1Char(' ') + QString(13, QLatin1Char('y'));
    ASSERT_EQ(l60.size(), 60);
    EXPECT_EQ(lines(l60 + "\r\n", 53), (QStringList{l60.left(47), l60.mid(47)}));

    // A word of 60 letters: 52 letters, then 8.
    const QString word(60, QLatin1Char('m'));
    EXPECT_EQ(lines(word + "\r\n", 53), (QStringList{word.left(52), word.mid(52)}));

    // The cut just before a blank: the next line begins with that blank.
    const QString beforeSpace = QString(52, QLatin1Char('z')) + QStringLiteral(" fin");
    EXPECT_EQ(lines(beforeSpace + "\r\n", 53),
              (QStringList{beforeSpace.left(52), QStringLiteral(" fin")}));
}

TEST(cutIntoPrintedLines, LineBreaksEmptyLinesAndTextWithoutFinalBreak) {
    EXPECT_EQ(lines("un\r\n\r\ndeux\r\n", 53), (QStringList{"un", "", "deux"}));
    // A last line without CR LF is printed too.
    EXPECT_EQ(lines("un\r\ndeux", 53), (QStringList{"un", "deux"}));
    EXPECT_EQ(lines("", 53), QStringList{});
    // The no-marks sentence (31 characters) on one line, or cut when the width is 31 or less.
    const QString phrase = QStringLiteral("Pas de notes pour ce trimestre.");
    EXPECT_EQ(lines(phrase, 53), QStringList{phrase});
    EXPECT_EQ(lines(phrase, 31), (QStringList{"Pas de notes pour ce ", "trimestre."}));
    // Widths below 2 are 2: every piece advances by one character.
    EXPECT_EQ(lines("abc", 1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(lines("abc", -5), (QStringList{"a", "b", "c"}));
}

TEST(cutIntoPrintedLines, EachLineKnowsWhereItStarts) {
    const QString text = QString(60, QLatin1Char('r')) + "\r\nbleu\r\n";
    const auto l = cutIntoPrintedLines(text, 53);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].start, 0);
    EXPECT_EQ(l[1].start, 52);
    EXPECT_EQ(l[2].start, 62);
}

TEST(PrintAppreciations, EachPrintedLineTakesTheColourOfItsFirstCharacter) {
    ReportCardPage page = test::samplePage();
    page.settings.margeL = 1;
    page.settings.margeH = 2;
    // Box 10: a long red line that wraps, then a short blue one.
    ColouredText& a = page.card.appreciations[9];
    const QString red = words(70);
    a.text = red + "\r\nbleu\r\n";
    a.colors.assign(size_t(red.size() + 2), printer::kRed);
    a.colors.resize(size_t(a.text.size()), printer::kBlue);
    // The general box: a blue line then a red one, at width 10.
    page.settings.nbreCarAprecGrale = 10;
    page.card.generalAppreciation.text = QStringLiteral("Très bien travaillé\r\nSuite");
    page.card.generalAppreciation.colors.assign(21, printer::kBlue);
    page.card.generalAppreciation.colors.resize(26, printer::kRed);

    const auto calls = test::printOnce(page);
    printer::RecordingPrinter measure;
    measure.setFontName(QStringLiteral("Small Fonts"));
    measure.setFontSize(5);
    const double step5 = measure.textHeight() + 1;
    measure.setFontSize(8);
    const double step8 = measure.textHeight() + 1;

    std::vector<printer::DrawCall> box10, general;
    for (const auto& c : calls) {
        if (c.kind == printer::DrawCall::Text && c.font.name == QLatin1String("Small Fonts") &&
            c.font.size == 5 && c.x == 5 + 9 * 22)
            box10.push_back(c);
        if (c.kind == printer::DrawCall::Text && c.font.size == 8 && c.x == 169)
            general.push_back(c);
    }
    const auto expected = cutIntoPrintedLines(a.text, 53);
    ASSERT_EQ(box10.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(box10[k].text, expected[k].text);
        EXPECT_NEAR(box10[k].y, 17 + 9 * 17 + step5 * double(k), 1e-9);
    }
    EXPECT_EQ(box10[0].color, printer::kRed);
    EXPECT_EQ(box10[1].color, printer::kRed);
    EXPECT_EQ(box10[2].color, printer::kBlue);

    ASSERT_EQ(general.size(), 4u);
    // The cut falls on the blank after "bien": the next piece is that blank alone.
    EXPECT_EQ(general[0].text, QStringLiteral("Très bien"));
    EXPECT_EQ(general[1].text, QStringLiteral(" "));
    EXPECT_EQ(general[2].text, QStringLiteral("travaillé"));
    EXPECT_EQ(general[3].text, QStringLiteral("Suite"));
    EXPECT_EQ(general[3].color, printer::kRed);
    EXPECT_EQ(general[0].color, printer::kBlue);
    EXPECT_NEAR(general[0].y, 39, 1e-9);
    EXPECT_NEAR(general[3].y, 39 + 3 * step8, 1e-9);
}
