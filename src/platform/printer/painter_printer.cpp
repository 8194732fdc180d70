/*
 * Draws the printer model's texts, lines and boxes with one QPainter on a QPrinter, turning
 * millimetres into device pixels through unit(). beginDocument() sets the page orientation,
 * resolution and copy count, and for a print queue the job's colour, before it opens the painter;
 * endDocument() closes the painter, which sends the job. askForColour() keeps the dialog's job
 * options in dialogOptions_ and replaces them with those jobColour() gives. restoreDialogOptions()
 * puts them back both when the painter cannot open and when the job ends, so the next job starts
 * from what the dialog left.
 */
#include "platform/printer/painter_printer.h"

#include "platform/printer/job_colour.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPen>
#include <QPrinter>
#include <utility>

namespace ovane::printer {

namespace {

// Dots per inch of each named print quality.
int resolutionOf(int16_t quality) {
    // Named qualities are negative and map to fixed dpi. Any positive value is taken as the dpi
    // itself, so 600 gives 600. Zero or any other negative value falls back to 1200.
    switch (quality) {
    case kQualityDraft:
        return 150;
    case kQualityLow:
        return 300;
    case kQualityMedium:
        return 600;
    case kQualityHigh:
        return 1200;
    default:
        return quality > 0 ? quality : 1200;
    }
}

} // namespace

PainterPrinter::PainterPrinter(QPrinter& device) : device_(device) {}

PainterPrinter::~PainterPrinter() {
    if (painter_.isActive())
        painter_.end();
}

const QPaintDevice* PainterPrinter::metricsDevice() const {
    return &device_;
}

double PainterPrinter::unit() const {
    // Device pixels per millimetre, with the zoom applied. At 1200 dpi and zoom 100 this is 1200 /
    // 25.4 ≈ 47.24; at zoom 50 it halves to ≈ 23.62.
    return device_.logicalDpiX() / 25.4 * zoom() / 100.0;
}

bool PainterPrinter::beginDocument() {
    const bool pdf = device_.outputFormat() == QPrinter::PdfFormat;
    // The number passed is the job about to start, so the first job asks for file 1. A printer
    // without a file function keeps its own output file.
    if (pdf && fileForJob_)
        device_.setOutputFileName(fileForJob_(jobsEnded() + 1));
    device_.setPageOrientation(orientation() == Orientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
    // Applied before painter_.begin(), so the painter session and unit() use this job's
    // resolution.
    device_.setResolution(resolutionOf(printQuality()));
    // PDF output keeps the QPrinter's own colour mode; only a job on a queue is switched to the
    // colour jobColour() picks.
    if (!pdf)
        askForColour();
    // The program makes each copy a job of its own.
    device_.setCopyCount(1);
    // The dialog's options are put back here because endDocument() never runs for a job whose
    // painter did not start: Printer::endDoc() returns early while no document is open.
    if (!painter_.begin(&device_)) {
        restoreDialogOptions();
        if (pdf)
            setError(QStringLiteral("Impossible d'écrire le fichier « %1 ».")
                         .arg(QFileInfo(device_.outputFileName()).absoluteFilePath()));
        else
            setError(QStringLiteral("L'imprimante « %1 » ne répond pas : impression impossible.")
                         .arg(device_.printerName()));
        return false;
    }
    return true;
}

void PainterPrinter::drawText(double x, double y, const QString& text) {
    if (text.isEmpty())
        return;
    Font zoomed = font();
    // The font size scales with the zoom, like positions do: 10 points at zoom 150 draws at 15
    // points.
    zoomed.size = zoomed.size * zoom() / 100.0;
    const QFont qfont = toQFont(zoomed);
    painter_.setFont(qfont);
    painter_.setPen(QPen(toQColor(foreColor()), 0));
    // The metrics are taken on the device, so the ascent is in device pixels. It moves the
    // baseline down from the top-left corner that the model gives.
    const QFontMetricsF metrics(qfont, &device_);
    const double u = unit();
    painter_.drawText(QPointF(x * u, y * u + metrics.ascent()), text);
}

void PainterPrinter::drawLine(double x1, double y1, double x2, double y2, int32_t color) {
    const double u = unit();
    painter_.setPen(QPen(toQColor(color), 0));
    painter_.drawLine(QPointF(x1 * u, y1 * u), QPointF(x2 * u, y2 * u));
}

void PainterPrinter::drawBox(double x, double y, double width, double height, int32_t color,
                             bool filled) {
    const double u = unit();
    // normalized() turns a negative width or height into a box extending left or upward.
    const QRectF rect = QRectF(x * u, y * u, width * u, height * u).normalized();
    if (filled) {
        painter_.fillRect(rect, toQColor(color));
    } else {
        painter_.setPen(QPen(toQColor(color), 0));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(rect);
    }
}

void PainterPrinter::askForColour() {
    // The queue's colour option is read on first use, and again only when the printer name differs
    // from the queue it was read for.
    if (!colourOption_ || colourQueue_ != device_.printerName()) {
        colourQueue_ = device_.printerName();
        colourOption_ = colourOptionOfQueue(colourQueue_);
    }
    // The dialog's options are saved before setJobOptions() replaces them, so
    // restoreDialogOptions() has them to put back.
    dialogOptions_ = jobOptions(device_);
    const JobColour colour = jobColour(*dialogOptions_, *colourOption_);
    // The page itself is drawn in colour too: Qt draws it in grey in a grey colour mode,
    // which it takes for a queue without a colour driver file and for a grey default.
    device_.setColorMode(colour.grey ? QPrinter::GrayScale : QPrinter::Color);
    setJobOptions(device_, colour.options);
}

void PainterPrinter::restoreDialogOptions() {
    if (dialogOptions_)
        setJobOptions(device_, *std::exchange(dialogOptions_, std::nullopt));
}

bool PainterPrinter::endDocument() {
    const bool ended = painter_.end(); // sends the job, with its options
    restoreDialogOptions();
    // Even when the painter ended, a printer state of Error or Aborted counts as a failed job.
    if (!ended || device_.printerState() == QPrinter::Error ||
        device_.printerState() == QPrinter::Aborted) {
        setError(QStringLiteral("L'impression sur « %1 » a échoué.")
                     .arg(device_.outputFormat() == QPrinter::PdfFormat
                              ? QFileInfo(device_.outputFileName()).absoluteFilePath()
                              : device_.printerName()));
        return false;
    }
    return true;
}

} // namespace ovane::printer
