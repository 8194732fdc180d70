/*
 * Implements the printer model's shared logic and a recording back end, plus the font and colour
 * conversions the painter back end uses. Every drawing call goes through ensureOpen(). On the
 * first draw it starts a document through beginDocument(), and it refuses all drawing once an
 * error is recorded. The current position moves whether or not anything was drawn. endDoc() closes
 * the document and counts a job only when endDocument() succeeds. Text metrics come from the back
 * end's metricsDevice() and are converted from device pixels to millimetres.
 */
#include "platform/printer/printer.h"

#include "platform/printer/painter_printer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>

namespace ovane::printer {

QString installedFamily(const QString& name) {
    struct Entry {
        const char* name;
        const char* family;
    };
    static constexpr Entry table[] = {
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"MS Serif", "Liberation Serif"},
        {"Small Fonts", "Liberation Sans Narrow"},
    };
    // Names match without regard to case, so "arial" also maps to Liberation Sans. A name not in
    // the table is passed through unchanged.
    for (const Entry& e : table) {
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(e.family);
    }
    return name;
}

QFont toQFont(const Font& font) {
    QFont f(installedFamily(font.name));
    // A zero or negative size becomes 1 point.
    f.setPointSizeF(font.size > 0 ? font.size : 1);
    f.setBold(font.bold);
    f.setKerning(false);
    return f;
}

QColor toQColor(int32_t color) {
    const auto c = static_cast<uint32_t>(color);
    // Low byte red: kOrange, 39423, is 0x0099FF, giving red 255, green 153, blue 0.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Printer::~Printer() = default;

void Printer::setError(const QString& message) {
    // Only the first error is kept. An empty message becomes a generic one, so failed() turns true
    // even when the back end gave no text.
    if (error_.isEmpty())
        error_ = message.isEmpty() ? QStringLiteral("Erreur d'impression") : message;
}

bool Printer::ensureOpen() {
    // Once failed, nothing is drawn and no new document starts until clearError().
    if (failed())
        return false;
    if (!open_) {
        if (!beginDocument()) {
            // An empty message keeps any message the back end already set, and otherwise records
            // the generic one. Either way failed() holds after a refused start.
            setError(QString());
            return false;
        }
        open_ = true;
    }
    return true;
}

void Printer::print(const QString& text) {
    if (ensureOpen())
        drawText(currentX_, currentY_, text);
    // The position moves even when nothing was drawn: x returns to 0 and y drops by one line of
    // the current font.
    currentX_ = 0;
    currentY_ += textHeight();
}

void Printer::line(double x1, double y1, double x2, double y2, int32_t color) {
    if (ensureOpen())
        drawLine(x1, y1, x2, y2, color);
    // After a line the position is the line's end point; after a box it is the corner opposite (x,
    // y).
    currentX_ = x2;
    currentY_ = y2;
}

void Printer::box(double x, double y, double width, double height, int32_t color, bool filled) {
    if (ensureOpen())
        drawBox(x, y, width, height, color, filled);
    currentX_ = x + width;
    currentY_ = y + height;
}

void Printer::endDoc() {
    if (!open_)
        return;
    // open_ is cleared before the error check. A printer that has already failed therefore skips
    // endDocument(), counts no job, and will start a fresh document on the next draw after
    // clearError().
    open_ = false;
    if (failed())
        return;
    if (endDocument())
        ++jobsEnded_;
    else
        setError(QString());
}

namespace {

double mmPerPixel(const QPaintDevice* device) {
    const int dpi = device->logicalDpiY();
    // A device that reports no dpi is treated as 1200 dpi: 25.4 / 1200 ≈ 0.0212 mm per pixel.
    return 25.4 / (dpi > 0 ? dpi : 1200);
}

} // namespace

double Printer::textWidth(const QString& text) const {
    const QPaintDevice* device = metricsDevice();
    const QFontMetricsF metrics(toQFont(font_), device);
    return metrics.horizontalAdvance(text) * mmPerPixel(device);
}

double Printer::textHeight(const QString& text) const {
    const QPaintDevice* device = metricsDevice();
    const QFontMetricsF metrics(toQFont(font_), device);
    // Each CRLF pair adds a line, so "a\r\nb" is 2 lines high; a lone LF does not count.
    const int lines = text.isEmpty() ? 1 : int(text.count(QLatin1String("\r\n"))) + 1;
    return metrics.lineSpacing() * lines * mmPerPixel(device);
}

// Recording back end

RecordingPrinter::RecordingPrinter() {
    // The image serves only for text metrics, so 8×8 pixels is enough. 1200 dpi is 1200 / 0.0254 ≈
    // 47244 dots per metre.
    auto image = std::make_unique<QImage>(8, 8, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(1200 / 0.0254);
    image->setDotsPerMeterX(dotsPerMetre);
    image->setDotsPerMeterY(dotsPerMetre);
    device_ = std::move(image);
}

RecordingPrinter::~RecordingPrinter() = default;

const QPaintDevice* RecordingPrinter::metricsDevice() const {
    return device_.get();
}

bool RecordingPrinter::beginDocument() {
    // A pending failure is used once. It is cleared, so the document after it starts normally.
    if (!failMessage_.isEmpty()) {
        setError(failMessage_);
        failMessage_.clear();
        return false;
    }
    // The job's set-up is captured when the job starts, which is when the painter back end applies
    // it too.
    current_ = RecordedJob{};
    current_.quality = printQuality();
    current_.orientation = orientation();
    current_.zoom = zoom();
    return true;
}

void RecordingPrinter::drawText(double x, double y, const QString& text) {
    DrawCall call;
    call.kind = DrawCall::Text;
    call.x = x;
    call.y = y;
    call.text = text;
    call.font = font();
    call.color = foreColor();
    current_.calls.push_back(call);
}

void RecordingPrinter::drawLine(double x1, double y1, double x2, double y2, int32_t color) {
    DrawCall call;
    call.kind = DrawCall::Line;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.color = color;
    current_.calls.push_back(call);
}

void RecordingPrinter::drawBox(double x, double y, double width, double height, int32_t color,
                               bool filled) {
    DrawCall call;
    call.kind = filled ? DrawCall::FilledBox : DrawCall::Box;
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    call.color = color;
    current_.calls.push_back(call);
}

bool RecordingPrinter::endDocument() {
    // The open job moves into jobs_ and current_ is reset, so pending() is empty once the document
    // ends.
    jobs_.push_back(std::move(current_));
    current_ = RecordedJob{};
    return true;
}

} // namespace ovane::printer
