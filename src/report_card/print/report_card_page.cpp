/*
 * Draws a report card page on a printer, in millimetres. The page has ten subject panels, a
 * general gauge, header boxes, a legend, signatures and wrapped appreciations. readPrintSettings
 * converts the stored settings, and setUpPrinter applies quality, orientation and zoom.
 * printCopies then runs PageDrawing::drawAll and endDoc once per copy. The printer's font, colour
 * and current position carry over from one call to the next, so each drawing step sets what it
 * needs before it prints. cutIntoPrintedLines splits the appreciations, breaking too-long lines
 * with CouperAuMot.
 */
#include "report_card/print/report_card_page.h"

#include "shell/core/formats.h"
#include "shell/core/settings_catalogue.h"

#include <algorithm>
#include <cmath>

namespace ovane {

using printer::Printer;

namespace {

// Only this two-character pair ends an appreciation line; a lone CR or LF stays inside the printed
// text.
const QString kCrLf = QStringLiteral("\r\n");

// A print setting in millimetres or percent; a value no page could use is taken as missing.
float pageValue(const FloatSetting& setting) {
    const float value = readSetting(setting);
    // For example, a stored 3e38 yields setting.defaultValue, while 12.5 is kept as it is.
    return std::abs(value) > 1e30f ? setting.defaultValue : value;
}

// A line length of at least 2 characters.
int16_t lineLength(const Int16Setting& setting) {
    // A stored 0 or -5 becomes 2, so cutIntoPrintedLines always takes at least one character (w -
    // 1) per cut line.
    return std::max(readSetting(setting), int16_t(2));
}

// Rounded half to even; values beyond what a page can hold are kept within +-1e9.
int rounded(double value) {
    // Converting a double outside int range to int is undefined, so the clamp comes first. With
    // half-to-even rounding, 2.5 gives 2 and 3.5 gives 4.
    return int(std::clamp(formats::roundHalfEven(value, 0), -1e9, 1e9));
}

// The average caption as the print shows it: " N/A", a blank before an average below 10.
QString averageText(const QString& caption) {
    if (caption == QLatin1String("N/A"))
        return QStringLiteral(" N/A");
    // A caption that does not parse, the empty caption of a card without a pupil for instance, is
    // printed unchanged.
    const auto value = formats::parseNumber(caption);
    if (!value)
        return caption;
    const QString text = formats::formatOneDecimal(*value);
    // For example, 9.5 prints as " 9.5" and 12 as formatOneDecimal gives it, so units line up with
    // two-digit averages.
    return *value < 10 ? QLatin1Char(' ') + text : text;
}

// The scale labels run from the bottom (index 0) to the top of a gauge, out of 20 or out of 10;
// single-digit labels get a leading blank.
const std::array<QString, 5>& scaleTexts(bool notesSur10) {
    static const std::array<QString, 5> outOf20 = {QStringLiteral(" 0"), QStringLiteral(" 5"),
                                                   QStringLiteral("10"), QStringLiteral("15"),
                                                   QStringLiteral("20")};
    static const std::array<QString, 5> outOf10 = {QStringLiteral(" 0"), QStringLiteral("2.5"),
                                                   QStringLiteral(" 5"), QStringLiteral("7.5"),
                                                   QStringLiteral("10")};
    return notesSur10 ? outOf10 : outOf20;
}

void useFont(Printer& p, const char* name, double size, bool bold) {
    p.setFontName(QString::fromLatin1(name));
    p.setFontSize(size);
    p.setFontBold(bold);
}

void printAt(Printer& p, double x, double y, const QString& text) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(text);
}

// Where the header's boxes and texts stand across the page: long names get boxes as wide as
// their texts, and a class box that no longer fits beside them goes, with the period, on a
// second row.
struct HeaderLayout {
    double familyNameBoxWidth = 46;
    double firstNameBoxX = 140;
    double firstNameBoxWidth = 46;
    double firstNameTextX = 141;
    double classBoxX = 209;
    double classTextX = 210;
    bool twoRows = false;
};

// Worked example with facLgeurCar 2: a 30-character family name gives 60 + 19.8, rounded to 80,
// and a 16-character first name gives 32. The sum of 112 is at least 90, so the first-name box
// moves to x 176. The sum is also above 110, so the class box moves to 213 and the period goes on
// the second row.
HeaderLayout headerLayout(const ReportCardPage& page) {
    const double f = page.settings.facLgeurCar;
    const double familyNameLength = page.card.familyName.size();
    const double firstNameLength = page.card.firstName.size();
    const int familyNameWidth = rounded(familyNameLength * f + 0.33 * familyNameLength * f);
    const int firstNameWidth = rounded(firstNameLength * f);
    // Each width can reach 1e9 after clamping, so the sum is taken in long long to avoid int
    // overflow.
    const long long sum = static_cast<long long>(familyNameWidth) + firstNameWidth;

    HeaderLayout h;
    h.twoRows = sum > 110;
    if (sum >= 90) {
        h.familyNameBoxWidth = familyNameWidth;
        h.firstNameBoxX = familyNameWidth + 96;
        h.firstNameBoxWidth = firstNameWidth;
        h.firstNameTextX = familyNameWidth + 97;
    }
    if (h.twoRows) {
        h.classBoxX = double(familyNameWidth) + firstNameWidth + 101;
        h.classTextX = double(familyNameWidth) + firstNameWidth + 102;
    }
    return h;
}

// The geometry shared by the drawing steps.
struct Geometry {
    float s = 23; // across step
    float v = 19; // down step
    // Panel i is shifted i steps both across and down. With both margins at 0, panel 3 sits 69 mm
    // right of and 57 mm below panel 0.
    double dx(int i) const { return double(s * float(i)); }
    double dy(int i) const { return double(v * float(i)); }
};

class PageDrawing {
public:
    PageDrawing(const ReportCardPage& page, Printer& p) : page_(page), p_(p) {
        g_.s = 23 - page.settings.margeL;
        g_.v = 19 - page.settings.margeH;
        // The gauges are drawn out of 20, so marks out of 10 are doubled. For example, valMinAcq 6
        // gives a level of 12, which puts the panel marker at y 18 + dy and the general marker at
        // y 185 - 36 = 149.
        factor_ = page.settings.notesSur10 ? 2 : 1;
        minimumLevel_ = int(page.valMinAcq) * factor_;
        averageLevel_ = int(page.valMoyenneAcq) * factor_;
    }

    // Filled bars come before the ticks and frames drawn over them. The general bar has a negative
    // height, so it rises from y 186; an average of 15 gives a bar 45 mm tall.
    void drawAll() {
        frames();
        markers();
        for (int i = 0; i < 10; ++i)
            subjectBar(i);
        p_.box(59, 186, 8, -3.0 * factor_ * page_.generalAverage, printer::kRed, true);
        for (int i = 0; i < 10; ++i)
            subjectTicks(i);
        // Twenty-one ticks, 3 mm apart, on the general gauge; every fifth one is longer, level
        // with the generalScale labels that are 15 mm apart.
        for (int j = 0; j <= 20; ++j)
            p_.line(68, 186 - 3 * j, j % 5 == 0 ? 73 : 70, 186 - 3 * j, printer::kBlack);
        generalAverage();
        for (int i = 0; i < 10; ++i)
            subjectScale(i);
        generalScale();
        header();
        legend();
        p_.box(168, 38, 110, 40, printer::kBlack, false);
        signatures();
        useFont(p_, "MS Serif", 8, false);
        p_.setForeColor(printer::kBlack);
        // The establishment line moves up 5 mm for each unit of margeH.
        printAt(p_, 5, 199 - 5 * double(page_.settings.margeH), page_.settings.etablissement);
        appreciations();
    }

private:
    // Each panel gets a 22 mm gauge frame, an appreciation box and a title box; the general gauge
    // frame is drawn last.
    void frames() {
        for (int i = 0; i < 10; ++i) {
            const double x = g_.dx(i), y = g_.dy(i);
            p_.box(50 + x, 10 + y, 5, 22, printer::kBlack, false);
            p_.box(4 + x, 16 + y, 45, 16, printer::kBlack, false);
            p_.box(45 + x, 4 + y, 27, 5, printer::kBlack, false);
        }
        p_.box(58, 125, 10, 62, printer::kBlack, false);
    }

    void markers() {
        for (int i = 0; i < 10; ++i) {
            const double x = g_.dx(i), y = g_.dy(i);
            if (!page_.masqueJaugeMax)
                p_.box(50 + x, 10 + y, 5, 1, printer::kGreen, true);
            if (!page_.masqueJaugeMin)
                p_.box(50 + x, 30 - minimumLevel_ + y, 5, 1, printer::kOrange, true);
            if (!page_.masqueJaugeMoy)
                p_.box(50 + x, 30 - averageLevel_ + y, 5, 1, printer::kBlue, true);
        }
        if (!page_.masqueJaugeMax)
            p_.box(58, 125, 10, 2, printer::kGreen, true);
        if (!page_.masqueJaugeMin)
            p_.box(58, 185 - 3 * minimumLevel_, 10, 2, printer::kOrange, true);
        if (!page_.masqueJaugeMoy)
            p_.box(58, 185 - 3 * averageLevel_, 10, 2, printer::kBlue, true);
    }

    // The bar grows upward from y 31 + dy by the caption value times factor_. For example, "14"
    // out of 20 draws a 14 mm bar.
    void subjectBar(int i) {
        const double x = g_.dx(i), y = g_.dy(i);
        useFont(p_, "Arial", 6, true);
        const QString& caption = page_.card.subjects[size_t(i)].caption;
        // A card with no pupil has empty captions: no bar, like "N/A".
        if (const auto a = formats::parseNumber(caption); a && caption != QLatin1String("N/A"))
            p_.box(51 + x, 31 + y, 3, -*a * factor_, printer::kRed, true);
        p_.setForeColor(printer::kRed);
        printAt(p_, 66 + x, 12 + y, averageText(caption));
        p_.setForeColor(printer::kBlack);
        printAt(p_, 46 + x, 5 + y, kSubjectTitles[size_t(i)]);
    }

    // Ticks every 5 mm beside the panel gauge, long at the bottom, middle and top, level with the
    // five subjectScale labels.
    void subjectTicks(int i) {
        const double x = g_.dx(i), y = g_.dy(i);
        p_.line(55 + x, 31 + y, 57 + x, 31 + y, printer::kBlack);
        p_.line(55 + x, 26 + y, 56 + x, 26 + y, printer::kBlack);
        p_.line(55 + x, 21 + y, 57 + x, 21 + y, printer::kBlack);
        p_.line(55 + x, 16 + y, 56 + x, 16 + y, printer::kBlack);
        p_.line(55 + x, 11 + y, 57 + x, 11 + y, printer::kBlack);
        p_.box(65 + x, 11 + y, 7, 4, printer::kBlack, false);
    }

    void generalAverage() {
        p_.box(58, 114, 10, 6, printer::kBlack, false);
        useFont(p_, "Arial", 9, true);
        p_.setForeColor(printer::kRed);
        // Like averageText, an average below 10 gets a leading blank so its units line up; there
        // is no "N/A" case here.
        const double g = page_.generalAverage;
        const QString text = formats::formatOneDecimal(g);
        printAt(p_, 59, 115, g < 10 ? QLatin1Char(' ') + text : text);
        p_.setForeColor(printer::kBlack);
        p_.setFontSize(7);
    }

    void subjectScale(int i) {
        const double x = g_.dx(i), y = g_.dy(i);
        const auto& texts = scaleTexts(page_.settings.notesSur10);
        useFont(p_, "Arial", 5, true);
        p_.setForeColor(printer::kBlack);
        for (int k = 0; k < 5; ++k) {
            p_.setFontSize(5);
            printAt(p_, 58 + x, 30 - 5 * k + y, texts[size_t(k)]);
        }
    }

    void generalScale() {
        const auto& texts = scaleTexts(page_.settings.notesSur10);
        useFont(p_, "Arial", 7, true);
        p_.setForeColor(printer::kBlack);
        for (int k = 0; k < 5; ++k)
            printAt(p_, 74, 185 - 15 * k, texts[size_t(k)]);
    }

    // Each unit of margeH lowers the whole header by 3 mm. In two-row layout the period box drops
    // 12 mm under the name boxes.
    void header() {
        const double mh = page_.settings.margeH;
        const double y0 = 4 + 3 * mh;
        const double yT = 7 + 3 * mh;
        const HeaderLayout h = headerLayout(page_);
        p_.box(91, y0, h.familyNameBoxWidth, 10, printer::kBlack, false);
        p_.box(h.firstNameBoxX, y0, h.firstNameBoxWidth, 10, printer::kBlack, false);
        p_.box(h.classBoxX, y0, 23, 10, printer::kBlack, false);
        p_.box(239, h.twoRows ? 16 + 3 * mh : y0, 40, 10, printer::kBlack, false);

        p_.setForeColor(printer::kBlack);
        useFont(p_, "MS Serif", 12, true);
        printAt(p_, 92, yT, page_.card.familyName);
        p_.setFontBold(false);
        printAt(p_, h.firstNameTextX, yT, page_.card.firstName);
        printAt(p_, h.classTextX, yT, page_.card.className);
        double periodTextY;
        if (page_.customPeriod) {
            p_.setFontSize(7);
            // A custom period is printed 7 pt high and 1 mm lower than a trimester label printed
            // at 9 pt.
            periodTextY = (h.twoRows ? 20 : 8) + 3 * mh;
        } else {
            p_.setFontSize(9);
            periodTextY = (h.twoRows ? 19 : 7) + 3 * mh;
        }
        printAt(p_, 240, periodTextY, QStringLiteral("   ") + page_.period);
    }

    // The first `cut` characters go on one line, and the rest go 1 mm lower, starting at the same
    // x.
    void legendEntry(const QString& text, int cut, int32_t color, double x, double y) {
        p_.setForeColor(color);
        printAt(p_, x, y, text.left(cut));
        p_.setCurrentX(x);
        p_.setCurrentY(p_.currentY() + 1);
        p_.print(text.mid(cut));
    }

    void legend() {
        useFont(p_, "Small Fonts", 9, false);
        const QChar space = QLatin1Char(' ');
        if (!page_.masqueJaugeMax)
            legendEntry(kLegendMaximum + space + page_.card.ages, 28, printer::kGreen, 5, 120);
        if (!page_.masqueJaugeMin)
            legendEntry(kLegendMinimum + space + page_.card.ages, 32, printer::kOrange, 5, 163);
        if (!page_.masqueJaugeMoy)
            legendEntry(kLegendAverage + space + page_.card.ages, 30, printer::kBlue, 5, 148);
        // Unlike the three marker entries, the level entry is never hidden.
        legendEntry(kLegendLevel + space + page_.card.legendName, 18, printer::kRed, 84, 161);
    }

    void signatures() {
        useFont(p_, "MS Serif", 10, false);
        p_.setForeColor(printer::kBlack);
        printAt(p_, 114, 170, QStringLiteral("SIGNATURES"));
        printAt(p_, 99, 178, QStringLiteral("PARENTS"));
        printAt(p_, 135, 178, QStringLiteral("ENFANT"));
        p_.line(114, 174, 137, 174, printer::kBlack);
        p_.line(99, 182, 116, 182, printer::kBlack);
        p_.line(135, 182, 149, 182, printer::kBlack);
    }

    // Each line takes the colour found at its first character in the text. After a line, Y moves
    // down 1 mm and X returns to `x`, so the caller must set the starting position.
    void printLines(const ColouredText& appreciation, int width, double x) {
        for (const PrintedLine& line : cutIntoPrintedLines(appreciation.text, width)) {
            p_.setForeColor(appreciation.colorAt(line.start));
            p_.print(line.text);
            p_.setCurrentY(p_.currentY() + 1);
            p_.setCurrentX(x);
        }
    }

    // The text starts 1 mm inside each frame: subject boxes are framed at 4 + dx and 16 + dy, and
    // the general box at 168, 38.
    void appreciations() {
        for (int i = 0; i < 10; ++i) {
            useFont(p_, "Small Fonts", 5, false);
            const double x = 5 + g_.dx(i);
            p_.setCurrentX(x);
            p_.setCurrentY(17 + g_.dy(i));
            printLines(page_.card.appreciations[size_t(i)], page_.settings.nbreCarAprecs, x);
        }
        useFont(p_, "Small Fonts", 8, false);
        p_.setCurrentX(169);
        p_.setCurrentY(39);
        printLines(page_.card.generalAppreciation, page_.settings.nbreCarAprecGrale, 169);
    }

    const ReportCardPage& page_;
    Printer& p_;
    Geometry g_;
    int factor_ = 1;
    int minimumLevel_ = 0;
    int averageLevel_ = 0;
};

} // namespace

PrintSettings readPrintSettings() {
    PrintSettings r;
    r.notesSur10 = readSetting(kFormatNote);
    r.zoom = pageValue(kZoom);
    // The zoom is rounded half to even and must land in 1..32767. So 0.6 is kept, while 0.5 rounds
    // to 0 and reverts to the default.
    if (const double z = formats::roundHalfEven(r.zoom, 0); z < 1 || z > 32767)
        r.zoom = kZoom.defaultValue;
    r.margeL = pageValue(kMargeL);
    r.margeH = pageValue(kMargeH);
    r.facLgeurCar = pageValue(kFacLgeurCar);
    r.etablissement = readSetting(kEtablissement);
    r.nbreCarAprecs = lineLength(kNbreCarAprecs);
    r.nbreCarAprecGrale = lineLength(kNbreCarAprecGrale);
    return r;
}

// For example, piece "le travail es" with next "t" returns "le travail ", keeping the blank. A
// piece with no blank is returned whole, cutting the word.
QString CouperAuMot(const QString& piece, const QString& next) {
    const QChar space = QLatin1Char(' ');
    if (next == QString(space) || !piece.contains(space))
        return piece;
    return piece.left(piece.lastIndexOf(space) + 1);
}

// Trace with width 10 on "Bon travail\r\nOK". The first line runs 11 characters, so it is cut:
// "Bon trava" followed by "i" gives "Bon ". Next, "travail" fits and the CR LF is skipped. Finally
// "OK" is taken as the last line. Empty text yields no lines.
std::vector<PrintedLine> cutIntoPrintedLines(const QString& text, int width) {
    const int w = std::max(width, 2);
    std::vector<PrintedLine> lines;
    int start = 0;
    const int end = int(text.size());
    while (start < end) {
        const int lineBreak = int(text.indexOf(kCrLf, start));
        // A last line without CR LF is printed as it stands.
        const int length = (lineBreak < 0 ? end : lineBreak) - start;
        if (length < w) {
            lines.push_back({text.mid(start, length), start});
            start += length + (lineBreak < 0 ? 0 : 2);
        } else {
            const QString piece = CouperAuMot(text.mid(start, w - 1), text.mid(start + w - 1, 1));
            lines.push_back({piece, start});
            // The piece always holds at least one character (w - 1 >= 1), so the loop always
            // advances.
            start += int(piece.size());
        }
    }
    return lines;
}

void setUpPrinter(Printer& printer, const PrintSettings& settings) {
    printer.setPrintQuality(printer::kQualityHigh);
    printer.setOrientation(printer::Orientation::Landscape);
    // The zoom goes through rounded(), so it is rounded half to even like the other settings.
    printer.setZoom(rounded(settings.zoom));
}

void printReportCard(const ReportCardPage& page, Printer& printer) {
    PageDrawing(page, printer).drawAll();
}

int printCopies(const ReportCardPage& page, Printer& printer, int copies) {
    setUpPrinter(printer, page.settings);
    const int before = printer.jobsEnded();
    // A copy count of 0 or less still prints one copy.
    const int n = std::max(copies, 1);
    // Failure is checked before each copy, so no page is drawn after the printer fails.
    for (int copyNumber = 1; copyNumber <= n && !printer.failed(); ++copyNumber) {
        printReportCard(page, printer);
        printer.endDoc();
    }
    // The count comes from jobs the printer reports as ended, not from loop passes.
    return printer.jobsEnded() - before;
}

} // namespace ovane
