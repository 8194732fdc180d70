#pragma once

#include "platform/printer/printer.h"
#include "report_card/print/report_card_page.h"
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

namespace ovane {
class frmDocument;
}

namespace ovane::test {

// A fresh session of teacher DUPONT (id 3) on the trimester that began on 04/10/1999, with
// the levels 8 (minimum) and 10 (average).
void openPrintSession();
// Puts back what the print tests change: the stand-ins of the dialog, the printer, the PDF
// folder and the notice, and the report card commands.
void resetPrinting();

// Fills a report card window with pupil DUPONT Julie of CM1: averages (subject 4 "N/A"),
// appreciations in blue with one red line, a red general appreciation.
void fillCard(frmDocument& cardWindow);

// A report card of a pupil with marks in every subject (captions 12.5, 9.5, ...).
ReportCardPage samplePage();

// One short text per drawing call, to look calls up and compare them:
//   "box 50 10 5 22 #0", "fill 51 31 3 -12.5 #255", "line 55 31 57 31 #0",
//   "text 66 12 ' 9.5' Arial 6 b #255" (b: bold).
QString describe(const printer::DrawCall& call);
QStringList describe(const std::vector<printer::DrawCall>& calls);

// The text calls of `calls` whose text is `text`.
std::vector<printer::DrawCall> texts(const std::vector<printer::DrawCall>& calls,
                                     const QString& text);

// Prints `page` once on a recording printer and gives the job's calls.
std::vector<printer::DrawCall> printOnce(const ReportCardPage& page);

// `expectedLines` appear in `got` in this order (not necessarily one after the other); the
// message names the first one missing.
::testing::AssertionResult inThisOrder(const QStringList& got, const QStringList& expectedLines);

} // namespace ovane::test
