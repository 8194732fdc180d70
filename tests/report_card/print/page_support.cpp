/*
 * Builds the fixtures and lookups the print tests share: a filled ReportCardPage, a session with
 * known levels, a reset of the printing globals, a report card window filled through its controls,
 * and a way to read recorded draw calls as text. describe turns each DrawCall into one line whose
 * number format matches the strings tests build by hand; printOnce prints a page on a
 * RecordingPrinter and hands back that job's calls, which texts and inThisOrder then search.
 */
#include <gtest/gtest.h>

#include "page_support.h"

#include "report_card/print/print_commands.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"
#include "support/window_controls.h"

namespace ovane::test {

using printer::DrawCall;

ReportCardPage samplePage() {
    ReportCardPage page;
    ReportCard& card = page.card;
    card.familyName = QStringLiteral("DUPONT");
    card.firstName = QStringLiteral("Julie");
    card.className = QStringLiteral("CM1");
    page.period = QStringLiteral("Trimestre 1 1999-2000");
    card.ages = QStringLiteral("9 ans");
    card.legendName = QStringLiteral("Julie DUPONT");
    // Row 0 is "12.5" and row 9 "14.8", the rows the layout tests draw; index 3 is "N/A", so
    // subject 4 has no bar.
    const char* averages[10] = {"12.5", "9.5",  "15.0", "N/A",  "10.0",
                                "8.0",  "20.0", "0.5",  "11.2", "14.8"};
    for (size_t i = 0; i < 10; ++i) {
        card.subjects[i].caption = QString::fromLatin1(averages[i]);
        card.appreciations[i] =
            ColouredText::inColor(QStringLiteral("Bon travail.\r\n"), printer::kBlue);
    }
    card.generalAppreciation =
        ColouredText::inColor(QStringLiteral("Bon trimestre.\r\n"), printer::kRed);
    // 12.25 draws a general bar 36.75 high and prints as "12.3".
    page.generalAverage = 12.25;
    page.valMinAcq = 8;
    page.valMoyenneAcq = 10;
    return page;
}

void openPrintSession() {
    // Comes first so the fields below are set on a fresh session.
    resetSession();
    session().NomProfConnecte = QStringLiteral("DUPONT");
    session().IdProfConnecte = 3;
    session().DebutPeriode = QDate(1999, 10, 4);
    session().ValMinAcq = 8;
    session().ValMoyenneAcq = 10;
}

void resetPrinting() {
    setTestPrinter(nullptr);
    setPrintDialog(nullptr);
    setPdfFolder(QString());
    setPrintNotice(nullptr);
    reportCardCommands() = ReportCardCommands{};
}

void fillCard(frmDocument& cardWindow) {
    control<forms::ComboBox>(cardWindow, "Combo1")->AddItem(QStringLiteral("DUPONT"));
    control<forms::ComboBox>(cardWindow, "Combo1")->setText(QStringLiteral("DUPONT"));
    control<forms::TextBox>(cardWindow, "TextPrenom")->setText(QStringLiteral("Julie"));
    control<forms::TextBox>(cardWindow, "TextClasse")->setText(QStringLiteral("CM1"));
    control<forms::Label>(cardWindow, "AgeMax")->setText(QStringLiteral("9 ans"));
    control<forms::Label>(cardWindow, "AgeMin")->setText(QStringLiteral("9 ans"));
    control<forms::Label>(cardWindow, "AgeMoy")->setText(QStringLiteral("9 ans"));
    control<forms::Label>(cardWindow, "LblEleve")->setText(QStringLiteral("Julie DUPONT"));
    // Captions "11.0" to "19.0" for i = 1 to 9, except "N/A" for i = 4, and "10.0" for i = 10
    // since 10 % 10 = 0.
    for (int i = 1; i <= 10; ++i) {
        control<forms::Label>(cardWindow, "lblMoy", size_t(i))
            ->setText(i == 4 ? QStringLiteral("N/A") : QStringLiteral("1%1.0").arg(i % 10));
        control<forms::RichTextEdit>(cardWindow, "RichTextBox", size_t(i))
            ->setText(QStringLiteral("Bien.\r\n"), forms::kColorBlue);
    }
    // Selecting 17 characters from 17 skips "Lecture fluide.\r\n" (15 + 2) and turns exactly
    // "Dictées à revoir." red, leaving its line break blue.
    auto* box = control<forms::RichTextEdit>(cardWindow, "RichTextBox", 1);
    box->setText(QStringLiteral("Lecture fluide.\r\nDictées à revoir.\r\n"), forms::kColorBlue);
    box->setSelStart(17);
    box->setSelLength(17);
    box->setSelColor(forms::kColorRed);
    control<forms::RichTextEdit>(cardWindow, "AprGrale")
        ->setText(QStringLiteral("Bon trimestre.\r\n"), forms::kColorRed);
}

namespace {
// Same format as the hand-built strings of the layout tests, so integral coordinates read without
// decimals.
QString n(double v) {
    return QString::number(v, 'g', 12);
}
} // namespace

// The colour always comes last, as '#' and a decimal integer; a bold text gets " b" after its
// size.
QString describe(const DrawCall& c) {
    const QString color = QStringLiteral("#%1").arg(c.color);
    switch (c.kind) {
    case DrawCall::Box:
        return QStringLiteral("box %1 %2 %3 %4 %5")
            .arg(n(c.x), n(c.y), n(c.width), n(c.height), color);
    case DrawCall::FilledBox:
        return QStringLiteral("fill %1 %2 %3 %4 %5")
            .arg(n(c.x), n(c.y), n(c.width), n(c.height), color);
    case DrawCall::Line:
        return QStringLiteral("line %1 %2 %3 %4 %5").arg(n(c.x), n(c.y), n(c.x2), n(c.y2), color);
    case DrawCall::Text:
        return QStringLiteral("text %1 %2 '%3' %4 %5%6 %7")
            .arg(n(c.x), n(c.y), c.text, c.font.name, n(c.font.size),
                 c.font.bold ? QStringLiteral(" b") : QString(), color);
    }
    // Reached only for a kind outside the four cases.
    return QString();
}

QStringList describe(const std::vector<DrawCall>& calls) {
    QStringList list;
    for (const DrawCall& c : calls)
        list << describe(c);
    return list;
}

std::vector<DrawCall> texts(const std::vector<DrawCall>& calls, const QString& text) {
    std::vector<DrawCall> found;
    for (const DrawCall& c : calls) {
        if (c.kind == DrawCall::Text && c.text == text)
            found.push_back(c);
    }
    return found;
}

// EXPECT_EQ records a failure without stopping; with a job count other than 1 an empty list is
// returned, so later lookups find nothing instead of reading a missing job.
std::vector<DrawCall> printOnce(const ReportCardPage& page) {
    printer::RecordingPrinter printer;
    EXPECT_EQ(printCopies(page, printer, 1), 1);
    if (printer.jobs().size() != 1)
        return {};
    return printer.jobs()[0].calls;
}

::testing::AssertionResult inThisOrder(const QStringList& got, const QStringList& expectedLines) {
    // Greedy search: each expected line is looked up from just after the previous match, so a line
    // expected twice must be drawn twice. When one is missing from there on, contains tells
    // whether it was drawn earlier, as a marker drawn before its frame would give "is drawn, but
    // too early".
    qsizetype since = 0;
    for (const QString& a : expectedLines) {
        const qsizetype i = got.indexOf(a, since);
        if (i < 0) {
            const bool elsewhere = got.contains(a);
            return ::testing::AssertionFailure()
                   << "\"" << a.toStdString() << "\" "
                   << (elsewhere ? "is drawn, but too early" : "is not drawn");
        }
        since = i + 1;
    }
    return ::testing::AssertionSuccess();
}

} // namespace ovane::test
