#pragma once

#include "report_card/print/report_card_page.h"

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace ovane {

// "&Mise en page...": the system print dialog (printer and number of copies), modal. Its
// number of copies goes to NbCopies whether the dialog is confirmed or cancelled (cancelled,
// the dialog keeps the copies it held before). Works whatever window is active.
void mnuFilePageSetup_Click();

// "&Imprimer" on `card`, the active window: nothing unless it is a report card. Prints one
// landscape page per copy (NbCopies, at least 1), each copy a job of its own. The session
// keeps what the print used: NotesSur10, ZoomImprimante and NbCarAprecGrale from the
// settings, NbCopies raised to 1 when below; the card's gauges take the mark scale's maximum
// and its carets stay where the print's colour lookups leave them. When the
// dialog printed to a file it named, the first copy goes to that file and the others beside
// it; with no printer installed, each copy goes to a PDF file in pdfPrintFolder().
// Returns the PDF files written (empty when a printer printed). A printer error is shown in
// a message.
QStringList mnuFilePrint_Click(QWidget* card);

// Fills reportCardCommands().print and .pageSetup; the print tells the PDF files it wrote
// through the notice below.
void installPrintCommands();

// The printer the page set-up chose (the system's default until then).
QPrinter& chosenPrinter();
// True when prints go to PDF files: no printer installed, or the PDF printer chosen.
bool printsToPdf();
// The folder of those files: the documents folder + "/Ovane", made when needed.
QString pdfPrintFolder();
// The file name of copy `copyNumber` of `page`: "Bilan <family> <first> - <period> - copie
// <n>.pdf", every character a path cannot hold replaced by "-", the name cut between two characters
// to fit the 255 bytes (UTF-8) of a file name.
QString pdfFileName(const ReportCardPage& page, int copyNumber);
// The text telling where the PDF files went ("Bilan enregistré dans ...").
QString pdfFilesNotice(const QStringList& files);

// What tells the user where the PDF files went; by default the main window's status bar.
void setPrintNotice(std::function<void(const QString&)> notice);

// For tests: a dialog in place of the system one (returns true when confirmed; it may set
// the printer's copies); a printer that the print draws on instead of the chosen one; the
// folder of the PDF files (empty: the documents folder). Each is reset by an empty value.
void setPrintDialog(std::function<bool(QPrinter&)> dialog);
void setTestPrinter(printer::Printer* printer);
void setPdfFolder(const QString& folder);

} // namespace ovane
