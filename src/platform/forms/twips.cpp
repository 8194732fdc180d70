#include "platform/forms/twips.h"

#include "platform/forms/form.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace ovane::forms {

namespace {

constexpr float kTwipsPerInch = 1440.0f;
constexpr qreal kLargestTwips = 1.0e7;                // about seven metres: far beyond any screen
constexpr const char* kSetTwips = "_ovane_twips";     // QRectF: the values last set
constexpr const char* kSetPixels = "_ovane_twips_px"; // QRect: the geometry they gave
constexpr const char* kFontPoints = "_ovane_font_points"; // float: the size last set

float logicalDpi(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = !screen      ? 96.0
                      : horizontal ? screen->logicalDotsPerInchX()
                                   : screen->logicalDotsPerInchY();
    return dpi > 0 ? static_cast<float>(dpi) : 96.0f;
}

const Form* asForm(const QWidget* widget) {
    return qobject_cast<const Form*>(widget);
}

// The widget whose geometry is the outer frame: a form's MDI frame, or the widget itself.
const QWidget* outerWidget(const QWidget* widget) {
    if (const Form* form = asForm(widget); form && form->subWindow())
        return form->subWindow();
    return widget;
}
QWidget* outerWidget(QWidget* widget) {
    return const_cast<QWidget*>(outerWidget(static_cast<const QWidget*>(widget)));
}

// The outer geometry in pixels: the frame for a window of its own, else the geometry
// inside the parent.
QRect outerPixels(const QWidget* widget) {
    const QWidget* outer = outerWidget(widget);
    return outer->isWindow() ? outer->frameGeometry() : outer->geometry();
}

void applyOuterPixels(QWidget* widget, const QRect& rect) {
    QWidget* outer = outerWidget(widget);
    if (outer->isWindow()) {
        const QRect frame = outer->frameGeometry();
        const QRect inner = outer->geometry();
        const int dw = frame.width() - inner.width();
        const int dh = frame.height() - inner.height();
        outer->move(rect.topLeft());
        outer->resize(std::max(0, rect.width() - dw), std::max(0, rect.height() - dh));
    } else {
        outer->setGeometry(rect);
    }
}

// What must stay unchanged for the values set to stand. For a window of its own: its
// position and client size, so that a frame the window manager adds after the window was
// placed does not change what was set (a saved and restored size would otherwise grow by
// the frame at every session).
QRect standingGeometry(const QWidget* widget) {
    const QWidget* outer = outerWidget(widget);
    return outer->isWindow() ? QRect(outer->pos(), outer->size()) : outer->geometry();
}

QRectF currentTwips(const QWidget* widget) {
    const QRect px = outerPixels(widget);
    const QVariant set = widget->property(kSetTwips);
    if (set.isValid() && widget->property(kSetPixels).toRect() == standingGeometry(widget))
        return set.toRectF();
    return QRectF(pixelsToTwipsX(px.x()), pixelsToTwipsY(px.y()), pixelsToTwipsX(px.width()),
                  pixelsToTwipsY(px.height()));
}

void applyTwips(QWidget* widget, const QRectF& twips) {
    // A layout formula over an empty window may give nonsense: leave the widget as it is.
    for (const qreal v : {twips.x(), twips.y(), twips.width(), twips.height()})
        if (!std::isfinite(v) || std::abs(v) > kLargestTwips)
            return;
    const QRect px(twipsToPixelsX(static_cast<float>(twips.x())),
                   twipsToPixelsY(static_cast<float>(twips.y())),
                   std::max(0, twipsToPixelsX(static_cast<float>(twips.width()))),
                   std::max(0, twipsToPixelsY(static_cast<float>(twips.height()))));
    applyOuterPixels(widget, px);
    // Remember what was asked and the geometry it produced, so it reads back unchanged.
    widget->setProperty(kSetTwips, twips);
    widget->setProperty(kSetPixels, standingGeometry(widget));
}

} // namespace

float twipsPerPixelX() {
    return kTwipsPerInch / logicalDpi(true);
}
float twipsPerPixelY() {
    return kTwipsPerInch / logicalDpi(false);
}
int twipsToPixelsX(float twips) {
    return qRound(twips / twipsPerPixelX());
}
int twipsToPixelsY(float twips) {
    return qRound(twips / twipsPerPixelY());
}
float pixelsToTwipsX(int pixels) {
    return static_cast<float>(pixels) * twipsPerPixelX();
}
float pixelsToTwipsY(int pixels) {
    return static_cast<float>(pixels) * twipsPerPixelY();
}

float twipsLeft(const QWidget* widget) {
    return static_cast<float>(currentTwips(widget).x());
}
float twipsTop(const QWidget* widget) {
    return static_cast<float>(currentTwips(widget).y());
}
float twipsWidth(const QWidget* widget) {
    return static_cast<float>(currentTwips(widget).width());
}
float twipsHeight(const QWidget* widget) {
    return static_cast<float>(currentTwips(widget).height());
}

void setTwipsLeft(QWidget* widget, float left) {
    QRectF r = currentTwips(widget);
    r.moveLeft(left);
    applyTwips(widget, r);
}
void setTwipsTop(QWidget* widget, float top) {
    QRectF r = currentTwips(widget);
    r.moveTop(top);
    applyTwips(widget, r);
}
void setTwipsWidth(QWidget* widget, float width) {
    QRectF r = currentTwips(widget);
    r.setWidth(std::max(0.0f, width));
    applyTwips(widget, r);
}
void setTwipsHeight(QWidget* widget, float height) {
    QRectF r = currentTwips(widget);
    r.setHeight(std::max(0.0f, height));
    applyTwips(widget, r);
}
void setTwips(QWidget* widget, float left, float top, float width, float height) {
    applyTwips(widget, QRectF(left, top, std::max(0.0f, width), std::max(0.0f, height)));
}

namespace {
// A form in a hidden MDI frame gets its size from the frame's layout only when that runs.
void settleFrame(const QWidget* widget) {
    if (const Form* form = asForm(widget); form && form->subWindow())
        if (QLayout* layout = form->subWindow()->layout())
            layout->activate();
}
} // namespace

float twipsClientWidth(const QWidget* widget) {
    settleFrame(widget);
    const int px = asForm(widget) ? widget->width() : widget->contentsRect().width();
    return pixelsToTwipsX(px);
}
float twipsClientHeight(const QWidget* widget) {
    settleFrame(widget);
    const int px = asForm(widget) ? widget->height() : widget->contentsRect().height();
    return pixelsToTwipsY(px);
}

void setFontSize(QWidget* widget, float points) {
    if (!(points > 0) || !std::isfinite(points))
        return;
    QFont font = widget->font();
    font.setPointSizeF(std::max(1.0f, points));
    widget->setFont(font);
    widget->setProperty(kFontPoints, points);
}

float fontSize(const QWidget* widget) {
    const qreal applied = widget->font().pointSizeF();
    const QVariant set = widget->property(kFontPoints);
    if (set.isValid() && qFuzzyCompare(static_cast<qreal>(std::max(1.0f, set.toFloat())), applied))
        return set.toFloat();
    return static_cast<float>(applied);
}

void setFontBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void setFontName(QWidget* widget, const QString& family) {
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
}

QColor colorFromNumber(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int32_t colorToNumber(const QColor& color) {
    return static_cast<int32_t>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

void setForeColor(QWidget* widget, int32_t bgr) {
    QPalette palette = widget->palette();
    const QColor color = colorFromNumber(bgr);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

void setBackColor(QWidget* widget, int32_t bgr) {
    QPalette palette = widget->palette();
    const QColor color = colorFromNumber(bgr);
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

namespace {
MousePointer currentPointer = MousePointer::Default;
}

void setMousePointer(MousePointer pointer) {
    if (pointer == currentPointer)
        return;
    if (pointer == MousePointer::Hourglass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
    currentPointer = pointer;
}

MousePointer mousePointer() {
    return currentPointer;
}

HourglassCursor::HourglassCursor() : previous_(mousePointer()) {
    setMousePointer(MousePointer::Hourglass);
}

HourglassCursor::~HourglassCursor() {
    setMousePointer(previous_);
}

} // namespace ovane::forms
