#pragma once

#include "platform/printer/job_colour.h"
#include "platform/printer/printer.h"

#include <QPainter>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;

namespace ovane::printer {

// The printer model over QPainter on a QPrinter (a real printer, or a PDF file). Each
// document is one QPainter session on the QPrinter, hence one print job; with a PDF printer
// each job can go to a file of its own. A job on a print queue asks for colour unless the
// print dialog chose grey for it (job_colour.h); a PDF file takes the QPrinter's colour mode.
class PainterPrinter : public Printer {
public:
    // `device` must outlive this object.
    explicit PainterPrinter(QPrinter& device);
    ~PainterPrinter() override;

    // For a PDF printer: the file that job number n (1, 2, ...) writes. Unset, every job
    // writes the QPrinter's own output file.
    void setOutputFileForJob(std::function<QString(int job)> fileForJob) {
        fileForJob_ = std::move(fileForJob);
    }

protected:
    bool beginDocument() override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, int32_t color) override;
    void drawBox(double x, double y, double width, double height, int32_t color,
                 bool filled) override;
    bool endDocument() override;
    const QPaintDevice* metricsDevice() const override;

private:
    double unit() const; // device pixels per millimetre, zoom included
    // Sets the colour of the next job on a queue, keeping the options the dialog left, which
    // restoreDialogOptions() puts back once the job is sent.
    void askForColour();
    void restoreDialogOptions();

    QPrinter& device_;
    QPainter painter_;
    std::function<QString(int)> fileForJob_;
    QString colourQueue_;                      // the queue colourOption_ belongs to
    std::optional<ColourOption> colourOption_; // read once per queue
    std::optional<QStringList> dialogOptions_; // while a job is open
};

// A QColor of a 0xBBGGRR colour number.
QColor toQColor(int32_t color);

// The QFont standing for `font` (installed family, point size, weight).
QFont toQFont(const Font& font);

} // namespace ovane::printer
