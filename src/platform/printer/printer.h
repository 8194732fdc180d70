#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QPaintDevice;

// The printer as the report card's print sees it: coordinates in millimetres from the
// top-left corner of the printable area (x to the right, y downward), a font, a text colour,
// a current position, texts, lines and boxes, and the end of a document, which makes the
// pages drawn so far one print job.
namespace ovane::printer {

// Colour numbers are 0xBBGGRR: low byte red, then green, then blue.
constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 255;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kOrange = 39423; // red 255, green 153
constexpr int32_t kBlue = 0xFF0000;

// Print quality values (negative: the platform's named qualities).
constexpr int16_t kQualityDraft = -1;
constexpr int16_t kQualityLow = -2;
constexpr int16_t kQualityMedium = -3;
constexpr int16_t kQualityHigh = -4;

enum class Orientation { Portrait = 1, Landscape = 2 };

// A font as the program names it ("Arial", "MS Serif", "Small Fonts", "MS Sans Serif"); the
// size is in points.
struct Font {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// The installed family that stands in for a font name of the program (one table: Arial and
// MS Sans Serif -> Liberation Sans, MS Serif -> Liberation Serif, Small Fonts -> Liberation
// Sans Narrow). Other names are returned as they stand.
QString installedFamily(const QString& name);

// The printer model, over a back end (a QPrinter, or a recorder for tests). Drawing with no
// document open starts one; endDoc() ends it.
class Printer {
public:
    virtual ~Printer();

    // Page set-up, applied when the next document starts.
    void setPrintQuality(int16_t quality) { quality_ = quality; }
    int16_t printQuality() const { return quality_; }
    void setOrientation(Orientation orientation) { orientation_ = orientation; }
    Orientation orientation() const { return orientation_; }
    // A percentage scale of everything drawn (positions, sizes and fonts), from the top-left
    // corner of the printable area. Values below 1 are taken as 1.
    void setZoom(int percent) { zoom_ = percent < 1 ? 1 : percent; }
    int zoom() const { return zoom_; }

    void setFontName(const QString& name) { font_.name = name; }
    void setFontSize(double points) { font_.size = points; }
    void setFontBold(bool bold) { font_.bold = bold; }
    const Font& font() const { return font_; }
    void setForeColor(int32_t color) { foreColor_ = color; }
    int32_t foreColor() const { return foreColor_; }

    // The current position, in millimetres.
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // Prints `text` with its top-left corner at the current position, in the current font
    // and colour; afterwards the position is at the left edge (x 0), one text line lower.
    void print(const QString& text);
    // A line from (x1, y1) to (x2, y2), with the thinnest pen.
    void line(double x1, double y1, double x2, double y2, int32_t color);
    // A box with its corner at (x, y); a negative width or height extends it to the left or
    // upward. Outlined with the thinnest pen, or filled with `color`.
    void box(double x, double y, double width, double height, int32_t color, bool filled);
    // Ends the document: what was drawn since it started is one print job.
    void endDoc();

    // Width and height of `text` in the current font, in millimetres (the height of one
    // text line when `text` is empty).
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = QString()) const;

    // The first failure of the back end (it cannot start or finish a job), with its message;
    // once failed, drawing is ignored until clearError().
    bool failed() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }
    void clearError() { error_.clear(); }

    // Jobs ended by endDoc() since this printer was made.
    int jobsEnded() const { return jobsEnded_; }
    bool documentOpen() const { return open_; }

protected:
    // Back end hooks. beginDocument() returns false (after setError) when no job can start.
    virtual bool beginDocument() = 0;
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, int32_t color) = 0;
    virtual void drawBox(double x, double y, double width, double height, int32_t color,
                         bool filled) = 0;
    virtual bool endDocument() = 0;
    // The device whose resolution gives the text metrics.
    virtual const QPaintDevice* metricsDevice() const = 0;

    void setError(const QString& message);

private:
    bool ensureOpen();

    int16_t quality_ = kQualityHigh;
    Orientation orientation_ = Orientation::Portrait;
    int zoom_ = 100;
    Font font_;
    int32_t foreColor_ = kBlack;
    double currentX_ = 0;
    double currentY_ = 0;
    bool open_ = false;
    int jobsEnded_ = 0;
    QString error_;
};

// One drawing call as the recording back end keeps it, in the program's millimetres.
struct DrawCall {
    enum Kind { Text, Line, Box, FilledBox };
    Kind kind = Text;
    double x = 0, y = 0;          // text: top-left corner; line: start; box: corner
    double x2 = 0, y2 = 0;        // line: end
    double width = 0, height = 0; // box
    QString text;
    Font font; // text only
    int32_t color = kBlack;
};

// One print job: its set-up and its drawing calls in order.
struct RecordedJob {
    int16_t quality = 0;
    Orientation orientation = Orientation::Portrait;
    int zoom = 100;
    std::vector<DrawCall> calls;
};

// A back end that keeps every call, for tests. Its text metrics are those of a 1200 dpi
// device, as a high-resolution printer gives them.
class RecordingPrinter : public Printer {
public:
    RecordingPrinter();
    ~RecordingPrinter() override;

    const std::vector<RecordedJob>& jobs() const { return jobs_; }
    // The calls of the document still open.
    const std::vector<DrawCall>& pending() const { return current_.calls; }
    // Makes the next document fail to start with `message` (a printer error).
    void failNextDocument(const QString& message) { failMessage_ = message; }

protected:
    bool beginDocument() override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2, int32_t color) override;
    void drawBox(double x, double y, double width, double height, int32_t color,
                 bool filled) override;
    bool endDocument() override;
    const QPaintDevice* metricsDevice() const override;

private:
    std::vector<RecordedJob> jobs_;
    RecordedJob current_;
    QString failMessage_;
    std::unique_ptr<QPaintDevice> device_;
};

} // namespace ovane::printer
