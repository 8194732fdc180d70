#include "report_card/print/print_commands.h"

#include "platform/printer/painter_printer.h"
#include "report_card/print/print_internal.h"

#include "shell/core/commands.h"
#include "shell/core/session.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <memory>

namespace ovane {

namespace {

struct PrintState {
    std::unique_ptr<QPrinter> printer;
    std::function<bool(QPrinter&)> dialog;
    std::function<void(const QString&)> notice;
    printer::Printer* testPrinter = nullptr;
    QString pdfFolder;
    // The file named in the print dialog when it was last confirmed: the dialog asked before
    // replacing it, so the next print's first copy may; any later copy keeps what exists.
    QString confirmedFile;
};

PrintState& printState() {
    static PrintState e;
    return e;
}

bool systemPrintDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, session().FenetrePrincipale.data());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

void showInStatusBar(const QString& text) {
    QWidget* window = session().FenetrePrincipale.data();
    if (!window)
        return;
    QStatusBar* statusBar = nullptr;
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        statusBar = mainWindow->statusBar();
    else
        statusBar = window->findChild<QStatusBar*>();
    if (statusBar)
        statusBar->showMessage(text, 30000);
}

QString cleanForFileName(QString text) {
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            c = QLatin1Char('-');
    }
    return text.simplified();
}

// The most a file name holds on the usual file systems, in bytes of UTF-8.
constexpr qsizetype kMaxFileNameBytes = 255;

// `stem` followed by `end`, `stem` cut between two characters so that the whole name fits
// kMaxFileNameBytes bytes: accented letters take two bytes each.
QString fittingName(const QString& stem, const QString& end) {
    const qsizetype place = kMaxFileNameBytes - end.toUtf8().size();
    if (stem.toUtf8().size() <= place)
        return stem + end;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, stem);
    qsizetype cut = 0;
    for (qsizetype next = characters.toNextBoundary();
         next > 0 && stem.left(next).toUtf8().size() <= place; next = characters.toNextBoundary())
        cut = next;
    return stem.left(cut) + end;
}

} // namespace

QPrinter& chosenPrinter() {
    auto& printer = printState().printer;
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setCopyCount(1);
        printer->setColorMode(QPrinter::Color); // what the print dialog offers first
    }
    return *printer;
}

bool printsToPdf() {
    return QPrinterInfo::availablePrinterNames().isEmpty() ||
           chosenPrinter().outputFormat() == QPrinter::PdfFormat;
}

QString pdfPrintFolder() {
    QString folder = printState().pdfFolder;
    if (folder.isEmpty()) {
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty())
            documents = QDir::homePath();
        folder = documents + QStringLiteral("/Ovane");
    }
    QDir().mkpath(folder);
    return folder;
}

QString pdfFileName(const ReportCardPage& page, int copyNumber) {
    QString pupil = cleanForFileName(page.card.familyName + QLatin1Char(' ') + page.card.firstName);
    if (pupil.isEmpty())
        pupil = QStringLiteral("sans élève");
    QString period = cleanForFileName(page.period);
    QString name = QStringLiteral("Bilan ") + pupil;
    if (!period.isEmpty())
        name += QStringLiteral(" - ") + period;
    name += QStringLiteral(" - copie %1").arg(copyNumber);
    // No hidden file and no name longer than a file system takes.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return fittingName(name, QStringLiteral(".pdf"));
}

QString pdfFilesNotice(const QStringList& files) {
    if (files.isEmpty())
        return QString();
    if (files.size() == 1)
        return QStringLiteral("Bilan enregistré dans ") + QDir::toNativeSeparators(files[0]);
    return QStringLiteral("%1 copies du bilan enregistrées dans %2")
        .arg(files.size())
        .arg(QDir::toNativeSeparators(QFileInfo(files[0]).absolutePath()));
}

void mnuFilePageSetup_Click() {
    QPrinter& printer = chosenPrinter();
    // The dialog's colour choice for a file starts from the printer's colour mode: grey left
    // by a file is the teacher's own choice and stays offered; grey left by a queue is its
    // driver's default, so the choice starts on colour.
    if (printer.outputFormat() != QPrinter::PdfFormat)
        printer.setColorMode(QPrinter::Color);
    const auto& dialog = printState().dialog;
    const bool confirmed = dialog ? dialog(printer) : systemPrintDialog(printer);
    if (confirmed)
        printState().confirmedFile = printer.outputFileName();
    // Confirmed or cancelled, the copies the dialog holds now are kept.
    const int copies = printer.copyCount();
    session().NbCopies = int16_t(std::clamp(copies, 0, int(std::numeric_limits<int16_t>::max())));
}

void installPrintCommands() {
    reportCardCommands().print = [](QWidget* card) {
        const QStringList files = mnuFilePrint_Click(card);
        if (files.isEmpty())
            return;
        const QString text = pdfFilesNotice(files);
        if (printState().notice)
            printState().notice(text);
        else
            showInStatusBar(text);
    };
    reportCardCommands().pageSetup = [] { mnuFilePageSetup_Click(); };
}

void setPrintNotice(std::function<void(const QString&)> notice) {
    printState().notice = std::move(notice);
}

void setPrintDialog(std::function<bool(QPrinter&)> dialog) {
    printState().dialog = std::move(dialog);
}

void setTestPrinter(printer::Printer* printer) {
    printState().testPrinter = printer;
}

void setPdfFolder(const QString& folder) {
    printState().pdfFolder = folder;
}

namespace {

QString documentName(const ReportCardPage& page) {
    return QStringLiteral("Bilan ") + page.card.familyName + QLatin1Char(' ') + page.card.firstName;
}

// `folder`/`name`, or the same name with " (2)", " (3)"... when that file exists already.
QString freePath(const QString& folder, const QString& name) {
    const QFileInfo info(name);
    QString path = folder + QLatin1Char('/') + name;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QLatin1Char('/') +
               fittingName(info.completeBaseName(), QStringLiteral(" (%1).pdf").arg(n));
    return path;
}

// The file of copy `copyNumber` when the teacher named `named` in the print dialog: that file for
// the first copy of the print that follows the dialog, the next copies beside it
// ("<name> - copie 2.pdf"); a file that exists is never replaced otherwise.
QString pathBesideNamedFile(const QString& named, int copyNumber) {
    const QFileInfo info(named);
    if (copyNumber == 1 && printState().confirmedFile == named) {
        printState().confirmedFile.clear();
        return info.absoluteFilePath();
    }
    const QString name =
        copyNumber == 1
            ? info.fileName()
            : fittingName(
                  QStringLiteral("%1 - copie %2").arg(info.completeBaseName()).arg(copyNumber),
                  QStringLiteral(".pdf"));
    return freePath(info.absolutePath(), name);
}

} // namespace

PrintResult printPage(const ReportCardPage& page, int copies) {
    PrintResult result;
    if (printer::Printer* test = printState().testPrinter) {
        result.copiesPrinted = printCopies(page, *test, copies);
        if (test->failed())
            result.error = test->errorString();
        return result;
    }
    if (printsToPdf()) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(5, 3, 5, 3), QPageLayout::Millimeter);
        pdf.setCreator(QStringLiteral("Ovane"));
        pdf.setDocName(documentName(page));
        // Colour, unless the teacher picked grey for the file in the print dialog.
        pdf.setColorMode(chosenPrinter().outputFormat() == QPrinter::PdfFormat
                             ? chosenPrinter().colorMode()
                             : QPrinter::Color);
        const QString named = chosenPrinter().outputFileName();
        QStringList paths;
        printer::PainterPrinter printer(pdf);
        printer.setOutputFileForJob([&](int copyNumber) {
            paths << (named.isEmpty() ? freePath(pdfPrintFolder(), pdfFileName(page, copyNumber))
                                      : pathBesideNamedFile(named, copyNumber));
            return paths.back();
        });
        result.copiesPrinted = printCopies(page, printer, copies);
        result.pdfFiles = paths.mid(0, result.copiesPrinted);
        if (printer.failed())
            result.error = printer.errorString();
        return result;
    }
    QPrinter& chosen = chosenPrinter();
    const int dialogCopies = chosen.copyCount();
    chosen.setDocName(documentName(page)); // the job's name in the print queue
    {
        printer::PainterPrinter printer(chosen);
        result.copiesPrinted = printCopies(page, printer, copies);
        if (printer.failed())
            result.error = printer.errorString();
    }
    chosen.setCopyCount(dialogCopies);
    return result;
}

} // namespace ovane
