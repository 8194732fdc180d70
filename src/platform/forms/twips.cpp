#include "platform/forms/twips.h"

#include "platform/forms/form.h"
#include "platform/forms/placement.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QRect>
#include <QRectF>
#include <QScreen>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <initializer_list>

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

// What must stay unchanged for the values set to stand. For a window of its own: the
// position of its frame and its client size; a frame the window manager adds around the
// client once the window is shown changes neither.
QRect standingGeometry(const QWidget* widget) {
    const QWidget* outer = outerWidget(widget);
    return outer->isWindow() ? QRect(outer->pos(), outer->size()) : outer->geometry();
}

QRectF toTwips(const QRect& px) {
    return QRectF(pixelsToTwipsX(px.x()), pixelsToTwipsY(px.y()), pixelsToTwipsX(px.width()),
                  pixelsToTwipsY(px.height()));
}

QRectF currentTwips(const QWidget* widget) {
    const QVariant set = widget->property(kSetTwips);
    if (set.isValid() && widget->property(kSetPixels).toRect() == standingGeometry(widget))
        return set.toRectF();
    return toTwips(outerPixels(widget));
}

QRect toPixels(const QRectF& twips) {
    return QRect(twipsToPixelsX(static_cast<float>(twips.x())),
                 twipsToPixelsY(static_cast<float>(twips.y())),
                 std::max(0, twipsToPixelsX(static_cast<float>(twips.width()))),
                 std::max(0, twipsToPixelsY(static_cast<float>(twips.height()))));
}

bool hasFrame(const QWidget* window) {
    return !window->windowFlags().testFlag(Qt::FramelessWindowHint) &&
           window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip &&
           window->windowType() != Qt::SplashScreen;
}

// The frame last seen around a window of its own, the best guess for a window whose frame the
// window manager has not drawn yet.
QMargins& lastFrameSeen() {
    static QMargins margins;
    return margins;
}

QMargins frameOf(const QWidget* window) {
    if (!hasFrame(window))
        return {};
    const QMargins margins = frameMargins(window);
    if (!margins.isNull())
        lastFrameSeen() = margins;
    else if (!window->isVisible())
        return lastFrameSeen();
    return margins;
}

QRect availableFor(const QWidget* window, const QRect& outer) {
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void applyTwips(QWidget* widget, const QRectF& twips);

// Watches a window of its own until the window manager has drawn its frame, then gives it
// the outer size set on it again, the client being what the frame leaves.
class FrameKeeper : public QObject {
public:
    static FrameKeeper* of(QWidget* window) {
        static const QString name = QStringLiteral("_ovane_frame_keeper");
        if (auto* keeper = window->findChild<FrameKeeper*>(name, Qt::FindDirectChildrenOnly))
            return keeper;
        return new FrameKeeper(window, name);
    }

    // Records the frame a placement was computed with and the client size it gave.
    void placed(const QMargins& frame, const QSize& client) {
        frame_ = frame;
        client_ = client;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Move ||
                                   event->type() == QEvent::Resize))
            settle();
        return false;
    }

private:
    FrameKeeper(QWidget* window, const QString& name) : QObject(window), window_(window) {
        setObjectName(name);
        window->installEventFilter(this);
    }

    void settle() {
        if (settling_ || window_->isMinimized() || window_->isMaximized() ||
            window_->isFullScreen() || !window_->isVisible())
            return;
        const QVariant set = window_->property(kSetTwips);
        const QMargins frame = frameMargins(window_);
        // Nothing to do before the frame is known or once it is the one the placement took;
        // a size the user gave the window since is kept as it is.
        if (!set.isValid() || frame.isNull() || frame == frame_ || window_->size() != client_)
            return;
        settling_ = true;
        applyTwips(window_, set.toRectF());
        settling_ = false;
    }

    QWidget* window_;
    QMargins frame_;
    QSize client_;
    bool settling_ = false;
};

// Places a widget at `rect` (pixels, outer frame); gives the outer rectangle it got, which
// for a window of its own is kept inside the screen.
QRect applyOuterPixels(QWidget* widget, const QRect& rect) {
    QWidget* outer = outerWidget(widget);
    if (!outer->isWindow()) {
        outer->setGeometry(rect);
        return rect;
    }
    const QMargins frame = frameOf(outer);
    const WindowPlacement p = placeOnScreen(rect, frame, availableFor(outer, rect));
    outer->move(p.frameTopLeft);
    outer->resize(p.clientSize);
    FrameKeeper::of(outer)->placed(frame, outer->size());
    return QRect(p.frameTopLeft, p.clientSize.grownBy(frame));
}

void applyTwips(QWidget* widget, const QRectF& twips) {
    // A layout formula over an empty window may give nonsense: leave the widget as it is.
    for (const qreal v : {twips.x(), twips.y(), twips.width(), twips.height()})
        if (!std::isfinite(v) || std::abs(v) > kLargestTwips)
            return;
    const QRect asked = toPixels(twips);
    const QRect given = applyOuterPixels(widget, asked);
    // Remember what was asked (or, where the screen cut it, what was given) and the geometry
    // it produced, so that it reads back unchanged.
    widget->setProperty(kSetTwips, given == asked ? twips : toTwips(given));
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

QMargins frameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (!window->isWindow())
        return {};
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

void keepOnScreen(QWidget* window) {
    QWidget* outer = outerWidget(window);
    if (!outer->isWindow() ||
        (!window->property(kSetTwips).isValid() && !outer->testAttribute(Qt::WA_Moved)))
        return;
    applyTwips(window, currentTwips(window));
}

void centreOn(QWidget* window, const QWidget* owner) {
    QWidget* outer = outerWidget(window);
    if (!outer->isWindow())
        return;
    QRect target;
    if (owner)
        target = owner->isWindow() ? owner->frameGeometry()
                                   : QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    else if (const QScreen* screen = outer->screen())
        target = screen->availableGeometry();
    QRect frame(QPoint(), outer->size().grownBy(frameOf(outer)));
    frame.moveCenter(target.center());
    applyTwips(window, toTwips(frame));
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

namespace {
// The classic families the windows name stand for installed families of the same widths (the
// metric-compatible Liberation fonts first), so that captions fit their controls as designed.
void installFontSubstitutes() {
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("Nimbus Sans")});
        QFont::insertSubstitutions(QStringLiteral("MS Serif"), {QStringLiteral("Liberation Serif"),
                                                                QStringLiteral("Times New Roman"),
                                                                QStringLiteral("Nimbus Roman")});
        QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"),
                                                             QStringLiteral("Nimbus Sans")});
        return true;
    }();
    Q_UNUSED(installed);
}
} // namespace

void setFontName(QWidget* widget, const QString& family) {
    installFontSubstitutes();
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

namespace {
// Gives the colour number `bgr` to the palette roles `roles` of `widget`: one colour for
// every kind of control (labels, boxes, buttons).
void setPaletteColor(QWidget* widget, std::initializer_list<QPalette::ColorRole> roles,
                     int32_t bgr) {
    QPalette palette = widget->palette();
    const QColor color = colorFromNumber(bgr);
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, color);
    widget->setPalette(palette);
}
} // namespace

void setForeColor(QWidget* widget, int32_t bgr) {
    setPaletteColor(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, bgr);
}

void setBackColor(QWidget* widget, int32_t bgr) {
    setPaletteColor(widget, {QPalette::Window, QPalette::Base, QPalette::Button}, bgr);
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
