#include "platform/forms/desktop.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <vector>

// The X11 headers come last: their macros (None, Bool, KeyPress...) clash with Qt's names.
#include <X11/XKBlib.h>
#include <xcb/xcb.h>

namespace ovane::forms {

namespace {

QNativeInterface::QX11Application* x11() {
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* c, const QByteArray& name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The value of a window's property, as raw bytes; empty when it has none.
QByteArray property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format == 0)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::function<std::optional<LockKeys>()>& lockKeysReader() {
    static std::function<std::optional<LockKeys>()> reader;
    return reader;
}

std::optional<LockKeys> lockKeysFromKeyboard() {
    QNativeInterface::QX11Application* x = x11();
    Display* display = x ? x->display() : nullptr;
    if (!display)
        return std::nullopt;
    // The indicators by name: which bit is which depends on the keyboard's map.
    auto indicator = [display](const char* name) -> std::optional<bool> {
        Bool on = False;
        if (!XkbGetNamedIndicator(display, XInternAtom(display, name, False), nullptr, &on, nullptr,
                                  nullptr))
            return std::nullopt;
        return on != False;
    };
    const std::optional<bool> caps = indicator("Caps Lock");
    const std::optional<bool> num = indicator("Num Lock");
    if (!caps || !num)
        return std::nullopt;
    return LockKeys{*caps, *num};
}

} // namespace

QString windowManagerName() {
    QNativeInterface::QX11Application* x = x11();
    xcb_connection_t* c = x ? x->connection() : nullptr;
    if (!c)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QByteArray check =
        property(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() < int(sizeof(xcb_window_t)))
        return {};
    const auto wmWindow = *reinterpret_cast<const xcb_window_t*>(check.constData());
    return QString::fromUtf8(
        property(c, wmWindow, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING")));
}

QStringList closeBoxOnlyWindowTypes(const QString& wmName) {
    // Openbox draws the minimise and maximise buttons on every dialog, whatever the Motif
    // hints say; it leaves both out for a torn-off menu, which it otherwise frames and
    // focuses as a dialog. Other window managers read the dialog type as it is.
    if (wmName.compare(QLatin1String("Openbox"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("_NET_WM_WINDOW_TYPE_MENU"),
                QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")};
    return {};
}

void keepCloseBoxOnly(QWidget* window) {
    QNativeInterface::QX11Application* x = x11();
    xcb_connection_t* c = x ? x->connection() : nullptr;
    if (!c || !window || !window->isWindow() || window->isVisible())
        return;
    const QStringList types = closeBoxOnlyWindowTypes(windowManagerName());
    if (types.isEmpty())
        return;
    std::vector<xcb_atom_t> atoms;
    for (const QString& type : types)
        atoms.push_back(atom(c, type.toLatin1()));
    // The window manager reads the types when the window is mapped, so they are set on the
    // native window before it is.
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

std::optional<LockKeys> readLockKeys() {
    if (lockKeysReader())
        return lockKeysReader()();
    return lockKeysFromKeyboard();
}

void setLockKeysReader(std::function<std::optional<LockKeys>()> reader) {
    lockKeysReader() = std::move(reader);
}

} // namespace ovane::forms
