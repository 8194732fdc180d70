#pragma once

#include "report_card/print/report_card_page.h"

#include <QString>
#include <QStringList>

namespace ovane {

// What a print of copies did.
struct ResultatImpression {
    int copiesImprimees = 0;
    QStringList fichiersPdf; // the PDF files written, in copy order
    QString erreur;          // the printer's message when it failed
};

// Prints `copies` copies of `page` on the test printer when one is set, else in PDF files
// when impressionVersPdf(), else on the chosen printer.
ResultatImpression imprimerPage(const ReportCardPage& page, int copies);

} // namespace ovane
