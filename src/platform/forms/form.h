#pragma once

// The base of every window: a QWidget with the life cycle of a classic form.
//
// Writing a window:
//   - derive one class from Form; create its controls as members in the constructor
//     (object names as the window's control names); pass the window's name and kind;
//   - override the life-cycle handlers you need (Form_Load, Form_Resize, ...);
//   - write each control handler as a plain member function named <control>_<Event> and
//     wire it at the end of the constructor (see "Control handlers"):
//         onClick<&frmDocument::Command1_Click>(Command1);
//         onLostFocus<&frmEXAMENS::txtFields_LostFocus>(txtFields); // a control array
//   - declare Q_INVOKABLE only the operations other code calls by name (callByName), and name
//     them in the window's registerForm;
//   - open it with `new frmX` (a new instance) or `defaultInstance<frmX>()`, then Show().
//
// Life cycle: load() runs Form_Load once (on the first Show(), or when called). Show() then
// delivers Form_Resize and, when the window becomes active, Form_Activate. Unload() asks
// Form_QueryUnload, then Form_Unload; either may cancel. An unloaded form is hidden, leaves
// openForms() and is deleted later (unless setDeleteOnUnload(false)): create forms with `new`.
// The user's close box runs Unload(UnloadMode::FromControlMenu); a form's own code uses
// Unload() (FromCode). Never call QWidget::close() on a form to unload it.
//
// Control handlers: `onClick<&frmX::Command1_Click>(Command1)` runs the handler on each click
// of the control from then on; each event has its wiring call:
//   onClick      buttons, check/option buttons: clicked; combo boxes: an item chosen; tab
//                controls: another tab in front; other widgets: a left-button release
//   onDblClick   a double click (text boxes, rich-text boxes, lists, labels...)
//   onGotFocus   the focus moves onto the control from another control of the window
//   onLostFocus  the focus moves from the control to another control of the window
//   onChange     text boxes and editable combos: the text changed
//   onScroll     sliders: the value changed (thumb, keys, a click on the track, or code)
// The handler is a template argument so that its name is known when the window is built: the
// compiler refuses a handler whose name does not end with its event, and the wiring reports a
// fault (see setFaultHandler) when the control is null, belongs to another window, has
// not the event, is already wired to that event, or is not the handler's control: the
// handler's name is the control's object name, accents dropped and case ignored as in the
// design's language, then the event (`TxtMatière` -> `TxtMatiere_LostFocus`, `cmdOK` ->
// `CmdOk_Click`).
// Control arrays: give the members one object name and an index (setControlIndex), keep them
// in an array or vector (null entries are skipped) and wire the array once; the handler takes
// the index: `void txtFields_LostFocus(int index)`.
//
// Focus: each window remembers its active control, the one of its controls that has or last
// had the focus. GotFocus and LostFocus run when the focus moves from one control to another
// within the window, by the user (Tab, a click) or by code (setFocus); the window's first
// control to receive the focus gets GotFocus alone. Nothing runs when the focus goes to
// another window, a drop-down list, a menu or a message box and comes back to the active
// control, nor when a window is maximised, minimised or restored: the focus is then put back
// on the active control. A control given the focus by code while a message box (or another
// window) has it is entered at once, as in an active window, and the focus comes back to it. A
// LostFocus handler that sets the focus elsewhere (back on its own control, to refuse leaving it)
// cancels the GotFocus of the control the focus was going to. A control is the named widget that
// holds the focused one (a grid, a list with a text part).
//
// Geometry is in twips (see twips.h): Left/Top/Width/Height are the outer frame (inside the
// MDI area for a child), ScaleWidth/ScaleHeight the client area. The value set is the value
// read back while the window has not moved or been resized since.

#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <string_view>
#include <type_traits>

class QMdiArea;

namespace ovane::forms {

// Why a form is being unloaded (values as the classic form constants).
enum class UnloadMode {
    FromControlMenu = 0, // the user's close box (or Alt+F4)
    FromCode = 1,        // the program's own Unload()
    AppWindows = 2,      // the session is ending
    FromMdiForm = 4,     // the main window is closing its children
    FromOwner = 5,       // the owner (main) window is closing
};

enum class ShowMode { Modeless, Modal };

// A form's window state as the window list reports it.
enum class FormWindowState { Normal, Minimized, Maximized, Hidden };

// A form lives either inside the main window's MDI area or as a window of its own.
enum class FormKind { Window, MdiChild };

// A window's border as its design gives it.
enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog };

// The frame of a window: its border and the buttons of its title bar. The minimise and
// maximise buttons show only with the control box (the title bar's menu and close box).
struct WindowFrame {
    BorderStyle border = BorderStyle::Sizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool operator==(const WindowFrame&) const = default;
};

// Qt's window flags for `frame`, on a window of its own or on a form's frame in the MDI area.
Qt::WindowFlags windowFlagsFor(const WindowFrame& frame, bool mdiChild);

// The events a control handler is wired to, each the last part of its handlers' names.
enum class ControlEvent { Click, DblClick, GotFocus, LostFocus, Change, Scroll };

// A fault in how a window is put together, found when it is built. A wiring fault: a handler
// wired to no control or to a control of another name, an event the control has not, a
// window registered under another name or asked for under a name none is registered under,
// an operation called by name that the window lacks. A layout fault: a control its layout
// gives no place, a place that names no control (layout_pass.h). The handler gets the kind
// and a sentence naming the window and the names; without one the fault is logged as
// critical (and asserts in a debug build). The tests make every fault a failure
// (tests/test_main.cpp).
enum class FaultKind { Wiring, Layout };
// "wiring fault" or "layout fault", as a failure names it.
QString faultKindName(FaultKind kind);
using FaultHandler = std::function<void(FaultKind kind, const QString& fault)>;
// Installs `handler` (an empty one restores the default) and gives the one it replaces.
FaultHandler setFaultHandler(FaultHandler handler);

namespace detail {

void reportWiringFault(const QString& fault);
void reportLayoutFault(const QString& fault);

constexpr std::string_view eventSuffix(ControlEvent event) {
    constexpr std::string_view suffixes[] = {"_Click",     "_DblClick", "_GotFocus",
                                             "_LostFocus", "_Change",   "_Scroll"};
    return suffixes[static_cast<int>(event)];
}

// The name of the member function given as template argument ("Command1_Click"), read from
// the compiler's name of this function (GCC: "... [with auto member = &ns::frmX::name; ...]",
// Clang: "... [member = &ns::frmX::name]"); a static_assert below the Form class checks it.
template <auto member> constexpr std::string_view memberName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const auto at = s.find("member = ");
    if (at == std::string_view::npos)
        return {};
    s.remove_prefix(at + 9);
    s = s.substr(0, s.find_first_of(";]"));
    const auto colons = s.rfind("::");
    return colons == std::string_view::npos ? s : s.substr(colons + 2);
}

template <class> inline constexpr bool kAlwaysFalse = false;

// What a handler's type tells: its window, and whether it takes a control array's index.
template <class Handler> struct HandlerOf {
    static_assert(kAlwaysFalse<Handler>, "a control handler is `void Window::Control_Event()`, or "
                                         "`void Window::Control_Event(int index)` for an array");
};
template <class W> struct HandlerOf<void (W::*)()> {
    using Window = W;
    static constexpr bool kIndexed = false;
};
template <class W> struct HandlerOf<void (W::*)(int)> {
    using Window = W;
    static constexpr bool kIndexed = true;
};

} // namespace detail

class Form : public QWidget {
    Q_OBJECT
public:
    // `name` is the window's name ("frmDocument", "frm1èreUtilisation"): its object name.
    explicit Form(const QString& name, FormKind kind = FormKind::Window, QWidget* parent = nullptr);
    ~Form() override;

    // The window's name, as given to the constructor.
    QString name() const { return objectName(); }
    FormKind kind() const { return kind_; }
    // True when shown inside the MDI area (an MDI child while a main window area is set).
    bool isMdiChild() const;
    // The MDI frame holding the form, or null (also once the frame is being destroyed).
    QMdiSubWindow* subWindow() const { return qobject_cast<QMdiSubWindow*>(subWindow_.data()); }

    // Runs Form_Load once; does nothing when already loaded.
    void load();
    bool isLoaded() const { return loaded_; }

    // Loads if needed and shows. Modal: returns when the form hides or unloads.
    void Show(ShowMode mode = ShowMode::Modeless);
    // Hides the form; it stays loaded (and ends a modal Show()).
    void Hide();
    // Asks Form_QueryUnload then Form_Unload; false when one of them cancelled.
    // True at once for a form that is not loaded.
    bool Unload(UnloadMode mode = UnloadMode::FromCode);
    // By default an unloaded form is deleted later (deleteLater). Turn off for a form whose
    // lifetime is owned elsewhere; it can then be loaded and shown again.
    void setDeleteOnUnload(bool on) { deleteOnUnload_ = on; }

    FormWindowState WindowState() const;
    void setWindowStateTo(FormWindowState state);

    // The window's border and title bar buttons; a form that sets none keeps Qt's default
    // window. Set before the window is first shown (its MDI frame takes it when created).
    void setFrame(const WindowFrame& frame);
    WindowFrame frame() const { return frame_; }

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Outer geometry in twips.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    void Move(float left, float top, float width, float height);
    // Client area in twips.
    float ScaleWidth() const;
    float ScaleHeight() const;

    // The control of this window that has the focus, or had it last; null before the first.
    QWidget* ActiveControl() const { return activeControl_; }
    // The control that was active before it, or null.
    QWidget* PreviousControl() const { return previousControl_; }

    // Life-cycle handlers; the base versions do nothing. Form_Load, Form_Activate,
    // Form_Deactivate and Form_Resize can also be called by name (callByName).
    Q_INVOKABLE virtual void Form_Load() {}
    Q_INVOKABLE virtual void Form_Activate() {}
    Q_INVOKABLE virtual void Form_Deactivate() {}
    Q_INVOKABLE virtual void Form_Resize() {}
    virtual void Form_QueryUnload(bool& cancel, UnloadMode mode) {
        Q_UNUSED(cancel);
        Q_UNUSED(mode);
    }
    virtual void Form_Unload(bool& cancel) { Q_UNUSED(cancel); }

signals:
    // Emitted once a form has unloaded (before its deletion).
    void unloaded(ovane::forms::Form* form);

protected:
    // Wire a control handler (see "Control handlers"): `control` is one control, or a control
    // array for a handler taking the index.
    template <auto handler, class Controls> void onClick(const Controls& controls) {
        on<ControlEvent::Click, handler>(controls);
    }
    template <auto handler, class Controls> void onDblClick(const Controls& controls) {
        on<ControlEvent::DblClick, handler>(controls);
    }
    template <auto handler, class Controls> void onGotFocus(const Controls& controls) {
        on<ControlEvent::GotFocus, handler>(controls);
    }
    template <auto handler, class Controls> void onLostFocus(const Controls& controls) {
        on<ControlEvent::LostFocus, handler>(controls);
    }
    template <auto handler, class Controls> void onChange(const Controls& controls) {
        on<ControlEvent::Change, handler>(controls);
    }
    template <auto handler, class Controls> void onScroll(const Controls& controls) {
        on<ControlEvent::Scroll, handler>(controls);
    }

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FormPrivate;
    template <ControlEvent event, auto handler, class Controls> void on(const Controls& controls);
    // Checks `control` against the handler's name and connects its event to `run`.
    void wire(QWidget* control, ControlEvent event, std::string_view handlerName, bool indexed,
              std::function<void()> run);
    bool connectEvent(QWidget* control, ControlEvent event);
    void reportFault(std::string_view handlerName, const QString& fault) const;
    QWidget* frameWidget() const;
    void ensureSubWindow();
    void setActive(bool active);
    void finishUnload();
    void dispatch(QWidget* control, ControlEvent event);
    void applyFrame();
    void focusArrived(QWidget* focused);
    void focusMovedTo(QWidget* control);
    void beginStateChange();
    void endStateChange();

    FormKind kind_;
    WindowFrame frame_;
    bool frameSet_ = false;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool deleteOnUnload_ = true;
    bool active_ = false;
    bool inCloseEvent_ = false;
    bool shownOnce_ = false;
    bool resizedDuringShow_ = false;
    bool stateChanging_ = false;
    bool activeEntered_ = false; // the active control's GotFocus has run
    QPointer<QWidget> activeControl_;
    QPointer<QWidget> previousControl_;
    QPointer<QWidget> leaving_; // the control whose LostFocus is running
    QPointer<QWidget> previousBeforeLeaving_;
    // Held as a QObject: while the frame is being destroyed it is no longer a QMdiSubWindow,
    // yet its last events still reach eventFilter() and the MDI area's signals.
    QPointer<QObject> subWindow_;
    QPointer<QEventLoop> modalLoop_;
    // The handlers wired to each control, by event.
    QHash<const QObject*, std::array<std::function<void()>, 6>> handlers_;
};

// The main window's MDI area; MDI children are shown in it. With none set (tests, a form
// shown before the main window exists) an MDI child shows as a window of its own.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();
// The active MDI child form, or null.
Form* activeMdiForm();

// Loaded forms in the order they were loaded.
QList<Form*> openForms();

// Unloads every open form but `except`, most recent first, with `mode`. Stops and gives
// false at the first form that refuses (the ones already unloaded stay unloaded).
bool unloadAllForms(UnloadMode mode, Form* except = nullptr);

// Factories so that a window can open windows of modules it does not link to. `operations`
// are the ones other code calls by name on such a window (callByName): the window a factory
// makes must bear `name` and have each of them, or its creation reports a wiring fault.
using FormFactory = std::function<Form*()>;
void registerForm(const QString& name, FormFactory factory, const QStringList& operations = {});
// A new instance of the window registered under `name`; null when its factory makes none, or
// when no window is registered under `name` (a wiring fault).
Form* createForm(const QString& name);
// The names of the registered windows, sorted.
QStringList registeredForms();

namespace detail {
Form* findDefaultInstance(const QString& key);
void rememberDefaultInstance(const QString& key, Form* form);
} // namespace detail

// The single (default) instance of F: created on first use, forgotten when unloaded.
template <class F> F& defaultInstance() {
    const QString key = QString::fromLatin1(F::staticMetaObject.className());
    if (Form* existing = detail::findDefaultInstance(key))
        return static_cast<F&>(*existing);
    F* form = new F();
    detail::rememberDefaultInstance(key, form);
    return *form;
}
// The default instance of the window registered under `name` (null as createForm gives).
Form* defaultInstance(const QString& name);

// Shows a window that exists once: brings it forward when it is already open. Null: nothing.
void showSingleInstance(Form* form);

// Calls the public slot or Q_INVOKABLE method `operation` (no argument) of `target`;
// false when `target` is null, or has no such operation (a wiring fault).
bool callByName(QObject* target, const char* operation);
// The same with one int argument (a control array's index).
bool callByName(QObject* target, const char* operation, int argument);

// Control arrays: members share an object name and each has an index.
void setControlIndex(QWidget* control, int index);
// The control's index in its array, or -1 when it is not in one.
int controlIndex(const QWidget* control);

template <ControlEvent event, auto handler, class Controls>
void Form::on(const Controls& controls) {
    using Handler = detail::HandlerOf<decltype(handler)>;
    using Window = typename Handler::Window;
    static_assert(std::is_base_of_v<Form, Window>, "a control handler is a member of its window");
    constexpr std::string_view name = detail::memberName<handler>();
    static_assert(name.ends_with(detail::eventSuffix(event)),
                  "a control handler is named <control>_<Event> after the event it is wired to");
    auto* window = dynamic_cast<Window*>(this);
    if (!window)
        return reportFault(name, QStringLiteral("is wired by another window"));
    if constexpr (Handler::kIndexed) {
        static_assert(!std::is_convertible_v<Controls, QWidget*>,
                      "a handler taking an index is wired to a control array");
        bool any = false;
        for (QWidget* control : controls) {
            if (!control)
                continue;
            any = true;
            wire(control, event, name, true,
                 [window, control] { (window->*handler)(controlIndex(control)); });
        }
        if (!any)
            reportFault(name, QStringLiteral("is wired to an empty control array"));
    } else {
        static_assert(std::is_convertible_v<Controls, QWidget*>,
                      "a handler without an index is wired to one control");
        wire(controls, event, name, false, [window] { (window->*handler)(); });
    }
}

static_assert(detail::memberName<&Form::Form_Load>() == "Form_Load",
              "memberName reads the compiler's function names: teach it this compiler's");

} // namespace ovane::forms
