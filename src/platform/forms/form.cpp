#include "platform/forms/form.h"

#include "platform/forms/controls.h"
#include "platform/forms/desktop.h"
#include "platform/forms/twips.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace ovane::forms {

namespace {

constexpr const char* kWired = "_ovane_wired";
constexpr const char* kIndex = "_ovane_index";

QPointer<QMdiArea> theMdiArea;
QList<QPointer<Form>>& loadedForms() {
    static QList<QPointer<Form>> list;
    return list;
}
QHash<QString, QPointer<Form>>& defaultInstances() {
    static QHash<QString, QPointer<Form>> map;
    return map;
}
struct Registration {
    FormFactory factory;
    QStringList operations;
};
QHash<QString, Registration>& registrations() {
    static QHash<QString, Registration> map;
    return map;
}
FaultHandler& faultHandler() {
    static FaultHandler handler;
    return handler;
}

void reportFault(FaultKind kind, const QString& fault) {
    if (faultHandler()) {
        faultHandler()(kind, fault);
        return;
    }
    qCritical("Ovane %s: %s", qUtf8Printable(faultKindName(kind)), qUtf8Printable(fault));
    Q_ASSERT_X(false, "ovane::forms", qUtf8Printable(fault));
}

bool hasOperation(const QObject* target, const char* operation, const char* arguments) {
    const QByteArray signature = QByteArray(operation) + arguments;
    return target->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature)) >= 0;
}

// "TxtMatière" -> "TxtMatiere": handler names are C++ identifiers.
QString withoutAccents(const QString& name) {
    const QString decomposed = name.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out;
}

QWidget* filteredControl(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return nullptr;
    // Mouse events of a scroll area (a rich-text box) arrive on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
        area && area->viewport() == widget && area->property(kWired).toBool())
        return area;
    return widget->property(kWired).toBool() ? widget : nullptr;
}

} // namespace

class FormPrivate {
public:
    static void activate(Form* form, bool active) { form->setActive(active); }
    static void focusArrived(Form* form, QWidget* focused) { form->focusArrived(focused); }
};

namespace {

// The form a widget is part of: the nearest form holding it (a form is part of itself).
Form* formOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* form = qobject_cast<Form*>(w))
            return form;
    return nullptr;
}

bool isInWindowOf(QWidget* widget, const Form* form) {
    return widget && formOf(widget) == form && widget->window() == form->window();
}

// The control holding a focused widget: the widget itself when it bears a control's name,
// otherwise the nearest named widget holding it (a grid holding its cell editor, a list
// holding its text part).
QWidget* controlOf(QWidget* focused, const Form* form) {
    QWidget* w = focused;
    while (w != form && (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) &&
           w->parentWidget() && w->parentWidget() != form)
        w = w->parentWidget();
    return w;
}

bool canTakeFocus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() != Qt::NoFocus || w->focusProxy());
}

// One watcher for the whole program: each focus change goes to the form it lands in. A
// change to nothing (another program), to a drop-down or to another window is nobody's.
void onFocusChanged(QWidget* old, QWidget* now) {
    Q_UNUSED(old);
    Form* form = formOf(now);
    if (form && isInWindowOf(now, form))
        FormPrivate::focusArrived(form, now);
}

// A control given the focus by code while its window is not the active one (a message box
// is open over it, or has just closed and the window manager has not yet given the activation
// back) is entered at once, as it is in an active window: the window's own focus moved. When
// the activation comes back the focus lands on that control, and nothing more runs. A window
// that has never had the focus enters its first control when it gets it.
void onFocusObjectChanged(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // In the active window the focus itself follows, and onFocusChanged sees it arrive.
    if (!widget || widget->isActiveWindow() || !widget->isVisible())
        return;
    Form* form = formOf(widget);
    if (form && form->ActiveControl() && isInWindowOf(widget, form))
        FormPrivate::focusArrived(form, widget);
}

// Watches the focus of the native window `window` (a form's own, or the main window holding
// MDI children); once for each.
void watchWindowFocus(QWindow* window) {
    constexpr const char* kWatched = "_ovane_focus_watched";
    if (!window || window->property(kWatched).toBool())
        return;
    window->setProperty(kWatched, true);
    QObject::connect(window, &QWindow::focusObjectChanged, window, &onFocusObjectChanged);
}

void watchFocusChanges() {
    static const bool watching = [] {
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        return app && QObject::connect(app, &QApplication::focusChanged, app, &onFocusChanged);
    }();
    Q_UNUSED(watching);
}

// Alt with a letter that no menu took types nothing into a text box, as on the platform the
// program was designed for: a slip on the menu keys (Alt+E for "E&dition") never replaces the
// selected text. AltGr, with which a French keyboard types "#" and "@", is not Alt.
class AltLetterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        const bool isTextBox =
            qobject_cast<QLineEdit*>(watched) || qobject_cast<QTextEdit*>(watched);
        return isTextBox && (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) &&
               !key->text().isEmpty() && key->text().at(0).isPrint();
    }
};

void filterAltLetters() {
    static const bool filtering = [] {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return false;
        app->installEventFilter(new AltLetterFilter(app));
        return true;
    }();
    Q_UNUSED(filtering);
}

void onSubWindowActivated(QMdiSubWindow* activated) {
    // Deactivate first, then activate, as a user switching windows sees it.
    const auto forms = loadedForms();
    for (const QPointer<Form>& f : forms)
        if (f && f->subWindow() && f->subWindow() != activated)
            FormPrivate::activate(f, false);
    for (const QPointer<Form>& f : forms)
        if (f && f->subWindow() && f->subWindow() == activated)
            FormPrivate::activate(f, true);
}
} // namespace

Form::Form(const QString& name, FormKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName(name);
    if (parent && kind == FormKind::Window)
        setWindowFlags(windowFlags() | Qt::Window);
    watchFocusChanges();
    filterAltLetters();
}

Form::~Form() {
    // The controls go after the form's members (in ~QWidget): they must not reach handlers_.
    for (auto it = handlers_.keyBegin(); it != handlers_.keyEnd(); ++it)
        disconnect(*it, &QObject::destroyed, this, nullptr);
    if (modalLoop_)
        modalLoop_->quit();
    loadedForms().removeAll(this);
    for (auto it = defaultInstances().begin(); it != defaultInstances().end();)
        it = (it.value() == this || !it.value()) ? defaultInstances().erase(it) : std::next(it);
    // The frame goes with the form (see ensureSubWindow); nothing to touch here, as the
    // frame may itself be the one deleting the form.
}

bool Form::isMdiChild() const {
    return subWindow_ != nullptr;
}

QWidget* Form::frameWidget() const {
    if (QMdiSubWindow* frame = subWindow())
        return frame;
    return const_cast<Form*>(this);
}

Qt::WindowFlags windowFlagsFor(const WindowFrame& frame, bool mdiChild) {
    const bool fixed =
        frame.border == BorderStyle::FixedSingle || frame.border == BorderStyle::FixedDialog;
    Qt::WindowFlags flags = mdiChild                                   ? Qt::SubWindow
                            : frame.border == BorderStyle::FixedDialog ? Qt::Dialog
                                                                       : Qt::Window;
    if (frame.border == BorderStyle::None)
        return flags | Qt::FramelessWindowHint;
    // With CustomizeWindowHint Qt shows only the buttons asked for.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (frame.controlBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (frame.minButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (frame.maxButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (fixed && !mdiChild)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    return flags;
}

void Form::setFrame(const WindowFrame& frame) {
    frame_ = frame;
    frameSet_ = true;
    applyFrame();
}

void Form::applyFrame() {
    if (!frameSet_)
        return;
    if (QMdiSubWindow* frame = subWindow())
        frame->setWindowFlags(windowFlagsFor(frame_, true));
    else if (isWindow())
        setWindowFlags(windowFlagsFor(frame_, false));
}

void Form::ensureSubWindow() {
    if (kind_ != FormKind::MdiChild || subWindow_ || !theMdiArea)
        return;
    auto* sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWidget(this);
    theMdiArea->addSubWindow(sub);
    sub->hide();
    subWindow_ = sub;
    applyFrame();
    sub->installEventFilter(this); // its window state changes
    // A form deleted on its own takes its empty frame with it.
    connect(this, &QObject::destroyed, sub, &QObject::deleteLater);
}

void Form::load() {
    if (loaded_ || loading_)
        return;
    loading_ = true;
    ensureSubWindow();
    loaded_ = true;
    loadedForms().append(this);
    Form_Load();
    loading_ = false;
}

void Form::Show(ShowMode mode) {
    load();
    if (!loaded_)
        return; // unloaded by its own Form_Load
    QPointer<Form> self(this);
    QWidget* frame = frameWidget();
    const bool firstShow = !shownOnce_;
    shownOnce_ = true;
    resizedDuringShow_ = false;
    if (mode == ShowMode::Modal && !subWindow_ && !isVisible())
        setWindowModality(Qt::ApplicationModal);
    const bool wasVisible = frame->isVisible();
    if (firstShow && !subWindow_)
        keepOnScreen(this); // a window opens inside the screen
    const bool minOrMax = frame_.controlBox && (frame_.minButton || frame_.maxButton);
    if (frameSet_ && !subWindow_ && !isVisible() && frame_.border != BorderStyle::None && !minOrMax)
        keepCloseBoxOnly(this); // for window managers that draw every button otherwise
    if (subWindow_)
        QWidget::show();
    frame->show();
    if (!self)
        return;
    // Load, Resize, then Activate.
    if (firstShow && !resizedDuringShow_ && loaded_)
        Form_Resize();
    if (!self || !loaded_)
        return;
    if (subWindow_) {
        if (theMdiArea)
            theMdiArea->setActiveSubWindow(subWindow());
    } else {
        if (wasVisible)
            frame->raise(); // shown again: bring it to the front
        frame->activateWindow();
    }
    if (mode != ShowMode::Modal || !self || !loaded_ || !isVisible())
        return;
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (self) {
        modalLoop_ = nullptr;
        if (!isVisible())
            setWindowModality(Qt::NonModal);
    }
}

void Form::Hide() {
    if (QMdiSubWindow* frame = subWindow())
        frame->hide();
    QWidget::hide();
    if (modalLoop_)
        modalLoop_->quit();
}

bool Form::Unload(UnloadMode mode) {
    if (!loaded_)
        return true;
    if (unloading_)
        return false; // already asking; the outer call decides
    unloading_ = true;
    QPointer<Form> self(this);
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (self && !cancel)
        Form_Unload(cancel);
    if (!self)
        return true;
    unloading_ = false;
    if (cancel)
        return false;
    finishUnload();
    return true;
}

void Form::finishUnload() {
    loaded_ = false;
    loading_ = false;
    shownOnce_ = false;
    active_ = false;
    activeControl_ = nullptr;
    previousControl_ = nullptr;
    activeEntered_ = false;
    loadedForms().removeAll(this);
    for (auto it = defaultInstances().begin(); it != defaultInstances().end();)
        it = it.value() == this ? defaultInstances().erase(it) : std::next(it);
    if (!inCloseEvent_) {
        if (QMdiSubWindow* frame = subWindow())
            frame->hide();
        QWidget::hide();
        setWindowModality(Qt::NonModal);
    }
    if (modalLoop_)
        modalLoop_->quit();
    emit unloaded(this);
    if (deleteOnUnload_) {
        if (subWindow_)
            subWindow_->deleteLater(); // the form goes with its frame
        else
            deleteLater();
    }
}

FormWindowState Form::WindowState() const {
    const QWidget* frame = frameWidget();
    if (!loaded_ || !frame->isVisible() || isHidden())
        return FormWindowState::Hidden;
    if (frame->isMinimized())
        return FormWindowState::Minimized;
    if (frame->isMaximized())
        return FormWindowState::Maximized;
    return FormWindowState::Normal;
}

void Form::setWindowStateTo(FormWindowState state) {
    QWidget* frame = frameWidget();
    switch (state) {
    case FormWindowState::Hidden:
        Hide();
        return;
    case FormWindowState::Minimized:
        frame->showMinimized();
        break;
    case FormWindowState::Maximized:
        frame->showMaximized();
        break;
    case FormWindowState::Normal:
        frame->showNormal();
        break;
    }
    if (subWindow_)
        QWidget::show();
}

float Form::Left() const {
    return twipsLeft(this);
}
float Form::Top() const {
    return twipsTop(this);
}
float Form::Width() const {
    return twipsWidth(this);
}
float Form::Height() const {
    return twipsHeight(this);
}
void Form::setLeft(float twips) {
    setTwipsLeft(this, twips);
}
void Form::setTop(float twips) {
    setTwipsTop(this, twips);
}
void Form::setWidth(float twips) {
    setTwipsWidth(this, twips);
}
void Form::setHeight(float twips) {
    setTwipsHeight(this, twips);
}
void Form::Move(float left, float top, float width, float height) {
    setTwips(this, left, top, width, height);
}
float Form::ScaleWidth() const {
    return twipsClientWidth(this);
}
float Form::ScaleHeight() const {
    return twipsClientHeight(this);
}

QString faultKindName(FaultKind kind) {
    return kind == FaultKind::Layout ? QStringLiteral("layout fault")
                                     : QStringLiteral("wiring fault");
}

FaultHandler setFaultHandler(FaultHandler handler) {
    return std::exchange(faultHandler(), std::move(handler));
}

void detail::reportWiringFault(const QString& fault) {
    reportFault(FaultKind::Wiring, fault);
}

void detail::reportLayoutFault(const QString& fault) {
    reportFault(FaultKind::Layout, fault);
}

void Form::reportFault(std::string_view handlerName, const QString& fault) const {
    detail::reportWiringFault(
        QStringLiteral("%1: %2 %3")
            .arg(name(), QString::fromUtf8(handlerName.data(), qsizetype(handlerName.size())),
                 fault));
}

void Form::wire(QWidget* control, ControlEvent event, std::string_view handlerName, bool indexed,
                std::function<void()> run) {
    if (!control)
        return reportFault(handlerName, QStringLiteral("is wired to no control"));
    const QString controlName = control->objectName();
    if (formOf(control) != this || control == this)
        return reportFault(handlerName, QStringLiteral("is wired to %1 of another window")
                                            .arg(controlName.isEmpty() ? QStringLiteral("a control")
                                                                       : controlName));
    const std::string_view suffix = detail::eventSuffix(event);
    const QString expected =
        withoutAccents(controlName) + QLatin1String(suffix.data(), suffix.size());
    if (QString::fromUtf8(handlerName.data(), qsizetype(handlerName.size()))
            .compare(expected, Qt::CaseInsensitive) != 0)
        return reportFault(
            handlerName,
            QStringLiteral("is wired to %1, whose handler is %2").arg(controlName, expected));
    if (indexed && controlIndex(control) < 0)
        return reportFault(handlerName,
                           QStringLiteral("takes an index, and %1 has none").arg(controlName));
    const auto e = static_cast<size_t>(event);
    if (const auto wired = handlers_.constFind(control);
        wired != handlers_.constEnd() && (*wired)[e])
        return reportFault(handlerName, QStringLiteral("is wired twice"));
    if (!connectEvent(control, event))
        return reportFault(
            handlerName,
            QStringLiteral("is wired to %1, which has no such event").arg(controlName));
    handlers_[control][e] = std::move(run);
    if (control->property(kWired).toBool())
        return;
    control->setProperty(kWired, true);
    control->installEventFilter(this); // mouse clicks and double clicks
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        area->viewport()->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* gone) { handlers_.remove(gone); });
}

// Connects the signal that stands for `event` on `control`; false when it has no such event.
// Mouse clicks on other widgets and double clicks come through the event filter.
bool Form::connectEvent(QWidget* control, ControlEvent event) {
    switch (event) {
    case ControlEvent::Click:
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            connect(button, &QAbstractButton::clicked, this,
                    [this, button] { dispatch(button, ControlEvent::Click); });
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            connect(combo, &QComboBox::activated, this,
                    [this, combo] { dispatch(combo, ControlEvent::Click); });
        else if (auto* tabs = qobject_cast<QTabWidget*>(control))
            connect(tabs, &QTabWidget::currentChanged, this,
                    [this, tabs] { dispatch(tabs, ControlEvent::Click); });
        return true;
    case ControlEvent::DblClick:
    case ControlEvent::GotFocus:
    case ControlEvent::LostFocus:
        return true;
    case ControlEvent::Change:
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            connect(combo, &QComboBox::editTextChanged, this, [this, combo] {
                if (combo->isEditable())
                    dispatch(combo, ControlEvent::Change);
            });
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            connect(edit, &QLineEdit::textChanged, this,
                    [this, edit] { dispatch(edit, ControlEvent::Change); });
        } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
            connect(text, &QTextEdit::textChanged, this,
                    [this, text] { dispatch(text, ControlEvent::Change); });
        } else {
            return false;
        }
        return true;
    case ControlEvent::Scroll:
        if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
            connect(slider, &QAbstractSlider::valueChanged, this,
                    [this, slider] { dispatch(slider, ControlEvent::Scroll); });
            return true;
        }
        return false;
    }
    return false;
}

void Form::dispatch(QWidget* control, ControlEvent event) {
    const auto it = handlers_.constFind(control);
    if (it == handlers_.constEnd())
        return;
    // A copy: the handler may delete the control, or the window.
    const std::function<void()> run = (*it)[static_cast<size_t>(event)];
    if (run)
        run();
}

void Form::focusArrived(QWidget* focused) {
    if (!loaded_ || stateChanging_)
        return;
    focusMovedTo(controlOf(focused, this));
}

void Form::focusMovedTo(QWidget* control) {
    if (control == activeControl_)
        return; // back on the active control
    if (control == leaving_) {
        // Its leave handler kept the focus: it stays the active control, entered already.
        activeControl_ = control;
        activeEntered_ = true;
        previousControl_ = previousBeforeLeaving_;
        return;
    }
    const QPointer<QWidget> left = activeControl_;
    const bool leftEntered = activeEntered_;
    activeControl_ = control;
    activeEntered_ = false;

    QPointer<Form> self(this);
    const QPointer<QWidget> target(control);
    if (left && leftEntered) {
        const QPointer<QWidget> outerLeaving = leaving_;
        const QPointer<QWidget> outerPrevious = previousBeforeLeaving_;
        previousBeforeLeaving_ = previousControl_;
        previousControl_ = left;
        leaving_ = left;
        dispatch(left, ControlEvent::LostFocus);
        if (!self)
            return;
        leaving_ = outerLeaving;
        previousBeforeLeaving_ = outerPrevious;
    }
    // The leave handler may have sent the focus elsewhere, or already entered the target.
    if (!self || !target || activeControl_ != target || activeEntered_)
        return;
    activeEntered_ = true;
    dispatch(target, ControlEvent::GotFocus);
}

// While the window changes state (maximised, minimised, restored), the platform moves the
// focus about inside it; once done, the focus goes back to the active control.
void Form::beginStateChange() {
    if (stateChanging_)
        return;
    stateChanging_ = true;
    QTimer::singleShot(0, this, [this] { endStateChange(); });
}

void Form::endStateChange() {
    QWidget* focused = QApplication::focusWidget();
    if (isInWindowOf(focused, this) && activeControl_ &&
        controlOf(focused, this) != activeControl_ && canTakeFocus(activeControl_))
        activeControl_->setFocus(Qt::OtherFocusReason);
    stateChanging_ = false;
    // The active control may have gone meanwhile (hidden, disabled): then the focus moved.
    focused = QApplication::focusWidget();
    if (isInWindowOf(focused, this))
        focusArrived(focused);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (watched == subWindow_ && event->type() == QEvent::WindowStateChange)
        beginStateChange();
    QWidget* control = filteredControl(watched);
    if (!control)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            dispatch(control, ControlEvent::DblClick);
        break;
    case QEvent::MouseButtonRelease: {
        // Buttons, lists and tab controls report their clicks by signal.
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QTabWidget*>(control))
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint()))
            dispatch(control, ControlEvent::Click);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void Form::setActive(bool active) {
    if (active == active_ || !loaded_)
        return;
    active_ = active;
    if (active)
        Form_Activate();
    else
        Form_Deactivate();
}

void Form::closeEvent(QCloseEvent* event) {
    if (!loaded_) {
        event->accept();
        return;
    }
    inCloseEvent_ = true;
    QPointer<Form> self(this);
    const bool unloaded = Unload(UnloadMode::FromControlMenu);
    if (self)
        inCloseEvent_ = false;
    if (unloaded)
        event->accept();
    else
        event->ignore();
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    resizedDuringShow_ = true;
    if (loaded_ && !loading_)
        Form_Resize();
}

void Form::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isWindow()) {
        beginStateChange();
        // A window manager may draw a button the window does not have (Openbox draws both
        // beside either): a window minimised or maximised that way comes straight back, so
        // that a grid minimised to nowhere or a fixed layout stretched over the screen never
        // happens.
        const bool buttons = !frameSet_ || frame_.controlBox;
        Qt::WindowStates refused;
        if (!buttons || (frameSet_ && !frame_.minButton))
            refused |= Qt::WindowMinimized;
        if (!buttons || (frameSet_ && !frame_.maxButton))
            refused |= Qt::WindowMaximized;
        if (windowState() & refused)
            QTimer::singleShot(0, this, [this, refused] {
                if (windowState() & refused)
                    setWindowState(windowState() & ~refused);
            });
    }
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !subWindow_ && isWindow())
        setActive(isActiveWindow());
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A native window is made (or made again) when its window is shown.
    watchWindowFocus(window()->windowHandle());
}

void Form::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous() && modalLoop_)
        modalLoop_->quit();
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if (enter && event->modifiers() == Qt::NoModifier) {
        // Enter on a focused button presses that button.
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused && isAncestorOf(focused) && focused->isEnabled()) {
            focused->click();
            event->accept();
            return;
        }
    }
    if ((enter || escape) && event->modifiers() == Qt::NoModifier) {
        const auto buttons = findChildren<CommandButton*>();
        for (CommandButton* button : buttons) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            if ((enter && button->isDefaultButton()) || (escape && button->isCancelButton())) {
                button->setFocus(Qt::OtherFocusReason);
                button->click();
                event->accept();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

void setMdiArea(QMdiArea* area) {
    if (theMdiArea)
        QObject::disconnect(theMdiArea, &QMdiArea::subWindowActivated, nullptr, nullptr);
    theMdiArea = area;
    if (area)
        QObject::connect(area, &QMdiArea::subWindowActivated, area, &onSubWindowActivated);
}

QMdiArea* mdiArea() {
    return theMdiArea;
}

Form* activeMdiForm() {
    if (!theMdiArea || !theMdiArea->activeSubWindow())
        return nullptr;
    return qobject_cast<Form*>(theMdiArea->activeSubWindow()->widget());
}

QList<Form*> openForms() {
    QList<Form*> list;
    for (const QPointer<Form>& form : loadedForms())
        if (form)
            list.append(form);
    return list;
}

bool unloadAllForms(UnloadMode mode, Form* except) {
    QList<QPointer<Form>> forms = loadedForms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        Form* form = *it;
        if (!form || form == except || !form->isLoaded())
            continue;
        if (!form->Unload(mode))
            return false;
    }
    return true;
}

void registerForm(const QString& name, FormFactory factory, const QStringList& operations) {
    registrations().insert(name, {std::move(factory), operations});
}

Form* createForm(const QString& name) {
    const auto it = registrations().constFind(name);
    if (it == registrations().constEnd()) {
        detail::reportWiringFault(QStringLiteral("no window is registered as %1").arg(name));
        return nullptr;
    }
    if (!it->factory)
        return nullptr;
    Form* form = it->factory();
    if (!form)
        return nullptr;
    // Other code finds the window by this name and calls these operations on it.
    if (form->name() != name)
        detail::reportWiringFault(
            QStringLiteral("the window registered as %1 is named %2").arg(name, form->name()));
    for (const QString& operation : it->operations)
        if (!hasOperation(form, operation.toLatin1().constData(), "()"))
            detail::reportWiringFault(QStringLiteral("%1: no operation %2, which is called by name")
                                          .arg(name, operation));
    return form;
}

QStringList registeredForms() {
    QStringList names = registrations().keys();
    names.sort();
    return names;
}

Form* detail::findDefaultInstance(const QString& key) {
    const auto it = defaultInstances().constFind(key);
    return it == defaultInstances().constEnd() ? nullptr : it.value().data();
}

void detail::rememberDefaultInstance(const QString& key, Form* form) {
    defaultInstances().insert(key, form);
}

Form* defaultInstance(const QString& name) {
    for (const QPointer<Form>& form : defaultInstances())
        if (form && form->name() == name)
            return form;
    Form* form = createForm(name);
    if (form)
        detail::rememberDefaultInstance(QString::fromLatin1(form->metaObject()->className()), form);
    return form;
}

void showSingleInstance(Form* form) {
    if (!form)
        return;
    if (form->isLoaded() && form->isVisible()) {
        if (QMdiSubWindow* frame = form->subWindow()) {
            if (frame->mdiArea())
                frame->mdiArea()->setActiveSubWindow(frame);
        } else {
            form->raise();
            form->activateWindow();
        }
        return;
    }
    form->Show();
}

namespace {
// True when `target` has `operation`; a target that lacks it is a wiring fault.
bool findOperation(const QObject* target, const char* operation, const char* arguments) {
    if (!target || !operation)
        return false;
    if (hasOperation(target, operation, arguments))
        return true;
    detail::reportWiringFault(
        QStringLiteral("%1: no operation %2%3, which is called by name")
            .arg(target->objectName(), QLatin1String(operation), QLatin1String(arguments)));
    return false;
}
} // namespace

bool callByName(QObject* target, const char* operation) {
    if (!findOperation(target, operation, "()"))
        return false;
    return QMetaObject::invokeMethod(target, operation, Qt::DirectConnection);
}

bool callByName(QObject* target, const char* operation, int argument) {
    if (!findOperation(target, operation, "(int)"))
        return false;
    return QMetaObject::invokeMethod(target, operation, Qt::DirectConnection, Q_ARG(int, argument));
}

void setControlIndex(QWidget* control, int index) {
    control->setProperty(kIndex, index);
}

int controlIndex(const QWidget* control) {
    const QVariant v = control->property(kIndex);
    return v.isValid() ? v.toInt() : -1;
}

} // namespace ovane::forms
