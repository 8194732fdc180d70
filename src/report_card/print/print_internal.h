#pragma once

#include "report_card/print/report_card_page.h"

#include <QString>
#include <QStringList>

namespace ovane {

// What a print of copies did.
struct PrintResult {
    int copiesPrinted = 0;
    QStringList pdfFiles; // the PDF files written, in copy order
    QString error;        // the printer's message when it failed
};

// Prints `copies` copies of `page` on the test printer when one is set, else in PDF files
// when printsToPdf(), else on the chosen printer.
PrintResult printPage(const ReportCardPage& page, int copies);

} // namespace ovane
