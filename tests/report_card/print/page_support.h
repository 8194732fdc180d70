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
void ouvrirSessionDImpression();
// Puts back what the print tests change: the stand-ins of the dialog, the printer, the PDF
// folder and the notice, and the report card commands.
void retablirImpression();

// Fills a report card window with pupil DUPONT Julie of CM1: averages (subject 4 "N/A"),
// appreciations in blue with one red line, a red general appreciation.
void remplirBilan(frmDocument& bilan);

// A report card of a pupil with marks in every subject (captions 12.5, 9.5, ...).
ReportCardPage pageExemple();

// One short text per drawing call, to look calls up and compare them:
//   "box 50 10 5 22 #0", "fill 51 31 3 -12.5 #255", "line 55 31 57 31 #0",
//   "text 66 12 ' 9.5' Arial 6 b #255" (b: bold).
QString decrire(const printer::DrawCall& call);
QStringList decrire(const std::vector<printer::DrawCall>& calls);

// The text calls of `calls` whose text is `texte`.
std::vector<printer::DrawCall> textes(const std::vector<printer::DrawCall>& calls,
                                      const QString& texte);

// Prints `page` once on a recording printer and gives the job's calls.
std::vector<printer::DrawCall> imprimerUneFois(const ReportCardPage& page);

// `attendus` appear in `obtenus` in this order (not necessarily one after the other); the
// message names the first one missing.
::testing::AssertionResult dansCetOrdre(const QStringList& obtenus, const QStringList& attendus);

} // namespace ovane::test
