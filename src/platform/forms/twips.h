#pragma once

// Geometry in twips, font sizes in points, colour numbers and the mouse pointer.
//
// A twip is 1/1440 inch; pixels convert with the screen's logical DPI. For a control the
// geometry is its position inside its parent; for a Form it is the outer frame (Form's own
// Left()/Top()/... do the same). The float value set is the value read back as long as the
// widget's pixel geometry has not changed since (the set values are remembered with it).

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <cstdint>

namespace ovane::forms {

// Twips per pixel of the primary screen, horizontally and vertically (15 at 96 DPI).
float twipsPerPixelX();
float twipsPerPixelY();
int twipsToPixelsX(float twips);
int twipsToPixelsY(float twips);
float pixelsToTwipsX(int pixels);
float pixelsToTwipsY(int pixels);

float twipsLeft(const QWidget* widget);
float twipsTop(const QWidget* widget);
float twipsWidth(const QWidget* widget);
float twipsHeight(const QWidget* widget);
void setTwipsLeft(QWidget* widget, float left);
void setTwipsTop(QWidget* widget, float top);
void setTwipsWidth(QWidget* widget, float width);
void setTwipsHeight(QWidget* widget, float height);
// Moves and sizes in one step. A value that is not a finite number (or is absurdly large)
// leaves the widget unchanged; a negative width or height counts as 0.
void setTwips(QWidget* widget, float left, float top, float width, float height);
// The client area of a widget (for a form: inside its frame).
float twipsClientWidth(const QWidget* widget);
float twipsClientHeight(const QWidget* widget);

// A window of its own is placed by its outer frame and kept inside the screen's available
// area. Its frame is the window manager's, known only once the window is shown; until then
// the frame of the windows shown before stands in for it, and the window is given its outer
// size again when its own frame appears (unless the user has resized it meanwhile).

// The margins of the frame around a window of its own (zero while there is none).
QMargins frameMargins(const QWidget* window);
// Moves a window of its own that was placed partly off the screen back inside it (and cuts
// one larger than the screen). A window never placed is left to the window manager.
void keepOnScreen(QWidget* window);
// Places a window of its own with its frame centred on `owner` (a window's frame, or a
// widget's area), or on the screen without an owner; inside the screen either way.
void centreOn(QWidget* window, const QWidget* owner);

// Font size in points; the value set is the value read. A size of 0 or less is ignored
// (a layout formula on a window shrunk to nothing), sizes below 1 point become 1.
void setFontSize(QWidget* widget, float points);
float fontSize(const QWidget* widget);
void setFontBold(QWidget* widget, bool bold);
// A classic family ("MS Sans Serif", "MS Serif", "Arial") is drawn with an installed family of
// the same widths; the name set is the name read.
void setFontName(QWidget* widget, const QString& family);

// Colour numbers: low byte red, then green, then blue (255 is red, 0xFF0000 blue).
QColor colorFromNumber(int32_t bgr);
int32_t colorToNumber(const QColor& color);
// Text colour and background of a widget, as colour numbers.
void setForeColor(QWidget* widget, int32_t bgr);
void setBackColor(QWidget* widget, int32_t bgr);

// The program-wide pointer: Default or Hourglass (kept until set back to Default).
enum class MousePointer { Default, Hourglass };
void setMousePointer(MousePointer pointer);
MousePointer mousePointer();

// Shows the hourglass for the life of the object, then restores the pointer it found.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    MousePointer previous_;
};

} // namespace ovane::forms
