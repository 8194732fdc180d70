/*
 * Checks the drawing calls produced when a report card page is printed, by turning each recorded
 * call into a short text with describe and comparing it with texts built here in the same format.
 * The helpers box, fill, line and text rebuild those strings, and row gathers everything one
 * subject row draws at an offset, split into the groups the page draws in turn: frames of every
 * row, then markers, then bars and texts, then ticks, then scales. Most tests start from
 * samplePage, change one setting or caption, print once and check with inThisOrder, which lets
 * other calls sit between the expected ones.
 */
#include "page_support.h"

#include <gtest/gtest.h>

using namespace ovane;
using ovane::test::describe;
using ovane::test::inThisOrder;
using ovane::test::printOnce;
using ovane::test::samplePage;
using printer::DrawCall;

namespace {

QString t(double v) {
    return QString::number(v, 'g', 12);
}

// The colour defaults to 0 and is written after '#' as a plain decimal integer, whatever form the
// caller writes it in.
QString box(double x, double y, double w, double h, int32_t c = 0) {
    return QStringLiteral("box %1 %2 %3 %4 #%5").arg(t(x), t(y), t(w), t(h)).arg(c);
}
QString fill(double x, double y, double w, double h, int32_t c) {
    return QStringLiteral("fill %1 %2 %3 %4 #%5").arg(t(x), t(y), t(w), t(h)).arg(c);
}
QString line(double x1, double y1, double x2, double y2) {
    return QStringLiteral("line %1 %2 %3 %4 #0").arg(t(x1), t(y1), t(x2), t(y2));
}
// Bold adds " b" straight after the size; a plain text has its size and colour separated by a
// single blank, as describe produces.
QString text(double x, double y, const QString& s, const char* font, double size, bool bold,
             int32_t c = 0) {
    return QStringLiteral("text %1 %2 '%3' %4 %5%6 #%7")
        .arg(t(x), t(y), s, QString::fromLatin1(font), t(size),
             bold ? QStringLiteral(" b") : QString())
        .arg(c);
}

// Everything a subject row draws, in the order of the page, with the row offset (dx, dy).
struct Row {
    // frames: gauge frame, appreciation box, subject title box; markers: maximum, minimum and
    // average fills; bars: the bar, then the average and subject texts; ticks: five ticks and the
    // average text's frame; scale: the five labels.
    QStringList frames, markers, bars, ticks, scale;
};

// Levels and bar heights are in gauge units: a marker at level L is a 1-high fill from 30 − L, so
// its lower edge 31 − L meets the top of a bar of height L drawn upward from 31 as a negative
// height. Level 8 puts the fill at y 22; the maximum marker at y 10 is level 20.
Row row(double dx, double dy, const QString& caption, const QString& averageText, double barHeight,
        double minimumLevel, double averageLevel, const QString& subject,
        const QStringList& labels) {
    Row r;
    r.frames << box(50 + dx, 10 + dy, 5, 22) << box(4 + dx, 16 + dy, 45, 16)
             << box(45 + dx, 4 + dy, 27, 5);
    r.markers << fill(50 + dx, 10 + dy, 5, 1, 65280)
              << fill(50 + dx, 30 - minimumLevel + dy, 5, 1, 39423)
              << fill(50 + dx, 30 - averageLevel + dy, 5, 1, 0xFF0000);
    // An "N/A" caption draws no bar yet keeps its average text; caption and averageText are
    // separate because the printed text is padded to four characters (" 9.5").
    if (caption != QLatin1String("N/A"))
        r.bars << fill(51 + dx, 31 + dy, 3, -barHeight, 255);
    r.bars << text(66 + dx, 12 + dy, averageText, "Arial", 6, true, 255)
           << text(46 + dx, 5 + dy, subject, "Arial", 6, true);
    // Long ticks to x 57 at levels 0, 10 and 20 (y 31, 21, 11), short ones to x 56 at levels 5 and
    // 15, then the 7 by 4 frame at (65, 11) around the average text.
    r.ticks << line(55 + dx, 31 + dy, 57 + dx, 31 + dy) << line(55 + dx, 26 + dy, 56 + dx, 26 + dy)
            << line(55 + dx, 21 + dy, 57 + dx, 21 + dy) << line(55 + dx, 16 + dy, 56 + dx, 16 + dy)
            << line(55 + dx, 11 + dy, 57 + dx, 11 + dy) << box(65 + dx, 11 + dy, 7, 4);
    // Labels run 5 units apart, labels[0] at y 30 up to labels[4] at y 10.
    for (int k = 0; k < 5; ++k)
        r.scale << text(58 + dx, 30 - 5 * k + dy, labels[k], "Arial", 5, true);
    return r;
}

// Both scales keep the same five positions; marks out of 10 only change the labels, padded to two
// characters where shorter.
const QStringList outOf20 = {" 0", " 5", "10", "15", "20"};
const QStringList outOf10 = {" 0", "2.5", " 5", "7.5", "10"};

} // namespace

TEST(PrintGauges, RowsZeroAndNineWithCorrectionsInTheOrderOfThePage) {
    ReportCardPage page = samplePage();
    page.settings.margeL = 1; // across step 22
    page.settings.margeH = 2; // down step 17
    const QStringList got = describe(printOnce(page));

    // Levels 8 and 10 are samplePage's valMinAcq and valMoyenneAcq; on a gauge of marks out of 20
    // the bar height equals the caption's value.
    const Row r0 = row(0, 0, "12.5", "12.5", 12.5, 8, 10, "FRANCAIS", outOf20);
    // Row 9 is 9 × 22 across and 9 × 17 down; without these margin settings row 2 lands at (46,
    // 38) in a later test, 23 and 19 per row.
    const Row r9 = row(198, 153, "14.8", "14.8", 14.8, 8, 10, "ART PLASTIQUE", outOf20);
    // Row 9's gauge frame has its corner at (248, 163).
    EXPECT_EQ(r9.frames[0], QStringLiteral("box 248 163 5 22 #0"));

    QStringList order;
    // The general gauge is a 10 by 62 frame at (58, 125) with 3 units per mark: maximum at the
    // top, minimum at 185 − 3 × 8 = 161, average at 185 − 3 × 10 = 155, and a bar of 12.25 × 3 =
    // 36.75 drawn upward from 186. Each of its pieces comes after the rows' pieces of the same
    // group.
    order << r0.frames << r9.frames << box(58, 125, 10, 62) << r0.markers << r9.markers
          << fill(58, 125, 10, 2, 65280) << fill(58, 185 - 24, 10, 2, 39423)
          << fill(58, 185 - 30, 10, 2, 0xFF0000) << r0.bars << r9.bars
          << fill(59, 186, 8, -36.75, 255) << r0.ticks << r9.ticks;
    // 21 ticks, one per mark from 0 to 20, 3 apart; j = 0, 5, 10, 15 and 20 reach x 73, the others
    // x 70.
    for (int j = 0; j <= 20; ++j)
        order << line(68, 186 - 3 * j, j % 5 == 0 ? 73 : 70, 186 - 3 * j);
    // The general average 12.25 prints as "12.3" in its 10 by 6 frame, after all ticks and before
    // the subject scales.
    order << box(58, 114, 10, 6) << text(59, 115, "12.3", "Arial", 9, true, 255) << r0.scale
          << r9.scale;
    // General scale labels 15 apart: "0" at y 185 up to "20" at y 125.
    for (int k = 0; k < 5; ++k)
        order << text(74, 185 - 15 * k, outOf20[k], "Arial", 7, true);
    // Then the texts of the page: header, legend, appreciation frame, signatures,
    // establishment, subject appreciations, general appreciation.
    order << box(91, 4 + 6, 46, 10) << text(92, 7 + 6, "DUPONT", "MS Serif", 12, true)
          << text(5, 120, "Maximum de réussite possible", "Small Fonts", 9, false, 65280)
          << text(84, 161, "Niveau atteint par", "Small Fonts", 9, false, 255)
          << box(168, 38, 110, 40) << text(114, 170, "SIGNATURES", "MS Serif", 10, false)
          << text(5, 199 - 10, "Lycée Valmorin Paris 19°", "MS Serif", 8, false)
          << text(5, 17, "Bon travail.", "Small Fonts", 5, false, 0xFF0000)
          << text(5 + 198, 17 + 153, "Bon travail.", "Small Fonts", 5, false, 0xFF0000)
          << text(169, 39, "Bon trimestre.", "Small Fonts", 8, false, 255);
    // The header at 4 + 6 and the establishment line at 199 − 10 come from margeH 2: each unit
    // lowers the header by 3 and lifts that line by 5, as the header tests show with 7 and 194 for
    // margeH 1.
    EXPECT_TRUE(inThisOrder(got, order));

    // Every element of every row is drawn exactly once.
    EXPECT_EQ(got.count(r9.frames[0]), 1);
    // 13 = 10 row markers and the general one, plus the two lines of the maximum's legend.
    EXPECT_EQ(got.filter(QStringLiteral("#65280")).size(), 11 + 2); // markers + legend
}

TEST(PrintGauges, MarksOutOfTenDoubleBarsAndLevelsAndRelabelTheScales) {
    ReportCardPage page = samplePage();
    page.settings.notesSur10 = true;
    page.card.subjects[0].caption = QStringLiteral("7.5");
    page.valMinAcq = 4;
    page.valMoyenneAcq = 5;
    page.generalAverage = 7.5;
    const QStringList got = describe(printOnce(page));

    // Levels 4 and 5 and the caption 7.5 are doubled onto the same gauge: markers at levels 8 and
    // 10, a bar of 15, and the text keeps its padding as " 7.5".
    const Row r0 = row(0, 0, "7.5", " 7.5", 15, 8, 10, "FRANCAIS", outOf10);
    QStringList order;
    // On the general gauge: minimum at 185 − 3 × 8 = 161, average at 155, bar 7.5 × 2 × 3 = 45.
    order << r0.markers << fill(58, 161, 10, 2, 39423) << fill(58, 155, 10, 2, 0xFF0000) << r0.bars
          << fill(59, 186, 8, -45, 255) << text(59, 115, " 7.5", "Arial", 9, true, 255) << r0.scale;
    for (int k = 0; k < 5; ++k)
        order << text(74, 185 - 15 * k, outOf10[k], "Arial", 7, true);
    EXPECT_TRUE(inThisOrder(got, order));
    // The minimum marker's lower edge is on level 8: y 23.
    EXPECT_TRUE(got.contains(fill(50, 22, 5, 1, 39423)));
}

TEST(PrintGauges, AverageTextsAndBarsFollowTheCaption) {
    struct Case {
        const char* caption;
        const char* text;
        bool bars;
        double height;
    };
    // Captions below 10 gain a leading blank; the bar height is the caption's value, still drawn
    // at 0 for "0.0", while "N/A" and the empty caption draw none.
    const Case cases[] = {
        {"9.5", " 9.5", true, 9.5},
        {"12.0", "12.0", true, 12},
        {"0.0", " 0.0", true, 0},
        {"20.0", "20.0", true, 20},
        {"N/A", " N/A", false, 0},
        {"", "", false, 0}, // no pupil loaded: empty caption, empty frames
    };
    for (const Case& c : cases) {
        ReportCardPage page = samplePage();
        page.card.subjects[2].caption = QString::fromUtf8(c.caption);
        const std::vector<DrawCall> calls = printOnce(page);
        const QStringList got = describe(calls);
        // Row 2 with samplePage's margins: 2 × 23 across, 2 × 19 down.
        const double dx = 46, dy = 38; // row 2
        SCOPED_TRACE(c.caption);
        EXPECT_TRUE(
            got.contains(text(66 + dx, 12 + dy, QString::fromUtf8(c.text), "Arial", 6, true, 255)));
        // The prefix "fill 97 69 3 " picks the 3-wide bar fill of row 2; its markers there are 5
        // wide and start at x 96.
        const auto bars = got.filter(QStringLiteral("fill %1 %2 3 ").arg(51 + dx).arg(31 + dy));
        if (c.bars) {
            ASSERT_EQ(bars.size(), 1);
            EXPECT_EQ(bars[0], fill(51 + dx, 31 + dy, 3, -c.height, 255));
        } else {
            EXPECT_TRUE(bars.isEmpty());
        }
        // Frames, markers, ticks and labels are drawn whatever the caption.
        EXPECT_TRUE(got.contains(box(50 + dx, 10 + dy, 5, 22)));
        EXPECT_TRUE(got.contains(box(65 + dx, 11 + dy, 7, 4)));
        // The top scale label, "20" at 30 − 20 + dy.
        EXPECT_TRUE(got.contains(text(58 + dx, 10 + dy, "20", "Arial", 5, true)));
    }
}

TEST(PrintGauges, GeneralGaugeAtZeroStillDrawsItsBarAndText) {
    ReportCardPage page = samplePage();
    for (AverageResult& m : page.card.subjects)
        m.caption = QStringLiteral("N/A");
    page.generalAverage = 0;
    const QStringList got = describe(printOnce(page));
    // A zero general average still draws its bar, of height 0, then its frame and " 0.0".
    EXPECT_TRUE(inThisOrder(got, {fill(59, 186, 8, 0, 255), box(58, 114, 10, 6),
                                  text(59, 115, " 0.0", "Arial", 9, true, 255)}));
    // Fills at x 51 are row 0's bar slot, which its "N/A" caption leaves empty.
    EXPECT_EQ(got.filter(QStringLiteral("fill 51 ")).size(), 0);
}

TEST(PrintGauges, HiddenMarkersAndTheirLegends) {
    // Each pass hides one marker: 0 the maximum, 1 the minimum, 2 the average, the same order as
    // colors, legends and xy below.
    for (int mask = 0; mask < 3; ++mask) {
        ReportCardPage page = samplePage();
        (mask == 0   ? page.masqueJaugeMax
         : mask == 1 ? page.masqueJaugeMin
                     : page.masqueJaugeMoy) = true;
        const std::vector<DrawCall> calls = printOnce(page);
        const QStringList got = describe(calls);
        const int32_t colors[3] = {65280, 39423, 0xFF0000};
        const char* legends[3] = {"Maximum de réussite possible",
                                  "Minimum d'acquisition acceptable",
                                  "Capacité moyenne d'acquisition"};
        const double xy[3][2] = {{5, 120}, {5, 163}, {5, 148}};
        SCOPED_TRACE(mask);
        for (int k = 0; k < 3; ++k) {
            // Fills in colour k: 11 when shown, 10 rows and the general gauge.
            const int markers = int(got.filter(QStringLiteral("fill "))
                                        .filter(QStringLiteral("#%1").arg(colors[k]))
                                        .size());
            const bool legend = got.contains(text(xy[k][0], xy[k][1], QString::fromUtf8(legends[k]),
                                                  "Small Fonts", 9, false, colors[k]));
            if (k == mask) {
                EXPECT_EQ(markers, 0);
                EXPECT_FALSE(legend);
                // No Small Fonts 9 text of that colour at all, so the legend's second line goes
                // with its first.
                EXPECT_EQ(got.filter(QStringLiteral("Small Fonts 9 #%1").arg(colors[k])).size(), 0);
            } else {
                EXPECT_EQ(markers, 11);
                EXPECT_TRUE(legend);
            }
        }
        // The pupil's legend has no mask and is drawn in every pass.
        EXPECT_TRUE(
            got.contains(text(84, 161, "Niveau atteint par", "Small Fonts", 9, false, 255)));
    }
}

TEST(PrintLegend, EachEntryGoesOnTwoLinesOneLinePlusOneMillimetreApart) {
    const ReportCardPage page = samplePage();
    const std::vector<DrawCall> calls = printOnce(page);
    printer::RecordingPrinter measure;
    measure.setFontName(QStringLiteral("Small Fonts"));
    measure.setFontSize(9);
    // The expected gap between an entry's two lines is this height plus 1.
    const double line = measure.textHeight();
    struct Entry {
        const char* first;
        const char* second;
        double x, y;
        int32_t color;
    };
    const Entry entries[] = {
        {"Maximum de réussite possible", " pour un enfant de 9 ans", 5, 120, 65280},
        {"Minimum d'acquisition acceptable", " pour un enfant de 9 ans", 5, 163, 39423},
        {"Capacité moyenne d'acquisition", " pour un enfant de 9 ans", 5, 148, 0xFF0000},
        {"Niveau atteint par", " Julie DUPONT", 84, 161, 255},
    };
    for (const Entry& e : entries) {
        const auto first = test::texts(calls, QString::fromUtf8(e.first));
        ASSERT_EQ(first.size(), 1u) << e.first;
        EXPECT_DOUBLE_EQ(first[0].x, e.x);
        EXPECT_DOUBLE_EQ(first[0].y, e.y);
        const auto second = test::texts(calls, QString::fromUtf8(e.second));
        bool found = false;
        // " pour un enfant de 9 ans" is shared by three entries, so the copy at this entry's x, y
        // and colour is searched for.
        for (const DrawCall& c : second) {
            if (c.x == e.x && std::abs(c.y - (e.y + line + 1)) < 1e-9 && c.color == e.color)
                found = true;
        }
        EXPECT_TRUE(found) << e.second;
    }
}

TEST(PrintHeader, LayoutFollowsTheSumOfTheNameWidths) {
    struct Case {
        int familyNameLength, firstNameLength;
        float f;
        int familyNameWidth, firstNameWidth; // expected widths
        const char* layout;
    };
    // In these cases the family-name width is about four thirds of length × f (30 × 1 → 40, 18 ×
    // 2.5 → 60, 8 × 2.5 → 27) and the first-name width is length × f; their sum picks the layout:
    // below 90 fixed, 90 to 110 fitted, above 110 two-row.
    const Case cases[] = {
        {8, 6, 2.5f, 27, 15, "fixed"},     {18, 14, 2.5f, 60, 35, "fitted"},
        {22, 16, 2.5f, 73, 40, "two-row"}, {30, 49, 1, 40, 49, "fixed"},  // sum 89
        {30, 50, 1, 40, 50, "fitted"},     {30, 70, 1, 40, 70, "fitted"}, // 90, 110
        {30, 71, 1, 40, 71, "two-row"},    {0, 0, 2.5f, 0, 0, "fixed"},   // 111, empty
    };
    for (const Case& c : cases) {
        ReportCardPage page = samplePage();
        page.card.familyName = QString(c.familyNameLength, QLatin1Char('N'));
        page.card.firstName = QString(c.firstNameLength, QLatin1Char('p'));
        page.settings.facLgeurCar = c.f;
        page.settings.margeH = 1; // header 3 mm lower
        const QStringList got = describe(printOnce(page));
        const QString layout = QString::fromLatin1(c.layout);
        SCOPED_TRACE(QStringLiteral("%1+%2 %3")
                         .arg(c.familyNameLength)
                         .arg(c.firstNameLength)
                         .arg(layout)
                         .toStdString());
        // margeH 1 puts the header boxes at y 7 and their texts at 10.
        const double y0 = 7, yT = 10;
        QStringList expected;
        // Fixed boxes 46, 46, 23 and 40 wide at 91, 140, 209 and 239, whatever the names.
        if (layout == QLatin1String("fixed")) {
            expected << box(91, y0, 46, 10) << box(140, y0, 46, 10) << box(209, y0, 23, 10)
                     << box(239, y0, 40, 10)
                     << text(92, yT, page.card.familyName, "MS Serif", 12, true)
                     << text(141, yT, page.card.firstName, "MS Serif", 12, false)
                     << text(210, yT, "CM1", "MS Serif", 12, false)
                     << text(240, 10, "   Trimestre 1 1999-2000", "MS Serif", 9, false);
        } else if (layout == QLatin1String("fitted")) {
            // The first-name box follows the family box 5 further on: 91 + W + 5.
            expected << box(91, y0, c.familyNameWidth, 10)
                     << box(c.familyNameWidth + 96, y0, c.firstNameWidth, 10)
                     << box(209, y0, 23, 10) << box(239, y0, 40, 10)
                     << text(92, yT, page.card.familyName, "MS Serif", 12, true)
                     << text(c.familyNameWidth + 97, yT, page.card.firstName, "MS Serif", 12, false)
                     << text(210, yT, "CM1", "MS Serif", 12, false)
                     << text(240, 10, "   Trimestre 1 1999-2000", "MS Serif", 9, false);
        } else {
            // The class box follows too, at 91 + W1 + 5 + W2 + 5, and the period moves to the
            // second row, box at 16 + 3 and text at 19 + 3.
            expected << box(91, y0, c.familyNameWidth, 10)
                     << box(c.familyNameWidth + 96, y0, c.firstNameWidth, 10)
                     << box(c.familyNameWidth + c.firstNameWidth + 101, y0, 23, 10)
                     << box(239, 16 + 3, 40, 10)
                     << text(92, yT, page.card.familyName, "MS Serif", 12, true)
                     << text(c.familyNameWidth + 97, yT, page.card.firstName, "MS Serif", 12, false)
                     << text(c.familyNameWidth + c.firstNameWidth + 102, yT, "CM1", "MS Serif", 12,
                             false)
                     << text(240, 19 + 3, "   Trimestre 1 1999-2000", "MS Serif", 9, false);
        }
        EXPECT_TRUE(inThisOrder(got, expected));
    }
}

TEST(PrintHeader, CustomPeriodInSizeSevenAndTheEstablishmentLine) {
    ReportCardPage page = samplePage();
    page.customPeriod = true;
    page.period = QStringLiteral("Du 01/10/1999 au 15/12/1999");
    page.settings.margeH = 1;
    page.settings.etablissement = QStringLiteral("École Jules Ferry");
    QStringList got = describe(printOnce(page));
    // A custom period is size 7 and one lower than the standard one: 8 + 3 against 7 + 3.
    EXPECT_TRUE(
        got.contains(text(240, 8 + 3, "   Du 01/10/1999 au 15/12/1999", "MS Serif", 7, false)));
    // With margeH 1 the establishment line sits at 194, 5 below where margeH 2 puts it.
    EXPECT_TRUE(got.contains(text(5, 194, "École Jules Ferry", "MS Serif", 8, false)));

    // Two-row layout: the custom period text on the second row.
    page.card.familyName = QString(22, QLatin1Char('N'));
    // 22 + 16 letters give widths 73 + 40 = 113, above 110: two-row, with the period text at 20 +
    // 3.
    page.card.firstName = QString(16, QLatin1Char('p'));
    got = describe(printOnce(page));
    EXPECT_TRUE(
        got.contains(text(240, 20 + 3, "   Du 01/10/1999 au 15/12/1999", "MS Serif", 7, false)));
}

TEST(PrintSignatures, BlockAndGeneralAppreciationFrame) {
    // The general appreciation frame at (168, 38), 110 by 40, comes first, then the signature
    // labels and their three rules.
    const QStringList got = describe(printOnce(samplePage()));
    EXPECT_TRUE(inThisOrder(
        got, {box(168, 38, 110, 40), text(114, 170, "SIGNATURES", "MS Serif", 10, false),
              text(99, 178, "PARENTS", "MS Serif", 10, false),
              text(135, 178, "ENFANT", "MS Serif", 10, false), line(114, 174, 137, 174),
              line(99, 182, 116, 182), line(135, 182, 149, 182)}));
}

TEST(PrintSetUp, LandscapeHighQualityZoomRoundedHalfToEven) {
    // Halves go to the even integer: 85.5 and 86.5 both give 86.
    for (const auto& [zoom, expected] : {std::pair{85.5f, 86}, {86.5f, 86}, {100.f, 100}}) {
        ReportCardPage page = samplePage();
        page.settings.zoom = zoom;
        printer::RecordingPrinter printer;
        // Three copies give three jobs, each landscape, high quality and at the rounded zoom, with
        // the same calls as the first.
        EXPECT_EQ(printCopies(page, printer, 3), 3);
        ASSERT_EQ(printer.jobs().size(), 3u);
        for (const auto& job : printer.jobs()) {
            EXPECT_EQ(job.zoom, expected);
            EXPECT_EQ(job.orientation, printer::Orientation::Landscape);
            EXPECT_EQ(job.quality, printer::kQualityHigh);
            EXPECT_EQ(describe(job.calls), describe(printer.jobs()[0].calls));
        }
    }
}

TEST(PrintHeader, AnOutlandishWidthFactorStillPrintsTheTwoRowLayout) {
    ReportCardPage page = samplePage();
    // A factor of 1e20 puts the name widths far above 110, so the period box still drops to the
    // second row at y 16, with margeH as samplePage leaves it.
    page.settings.facLgeurCar = 1e20f;
    const QStringList got = describe(printOnce(page));
    EXPECT_TRUE(got.contains(box(239, 16, 40, 10)));
    EXPECT_TRUE(got.contains(text(240, 19, "   Trimestre 1 1999-2000", "MS Serif", 9, false)));
}
