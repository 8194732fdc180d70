#pragma once

// Tests reach a window's controls by the names the window gives them, as its own code and the
// design do: test::control<forms::ComboBox>(*card, "Combo1") or, for a member of a control
// array, test::control<forms::RichTextEdit>(*card, "RichTextBox", 3).
//
// A name the window lacks, one that two controls share, or a control of another type throws,
// and the test fails with a sentence that says which.

#include "platform/forms/form.h"
#include "platform/forms/layout_pass.h"

#include <QString>
#include <QWidget>
#include <stdexcept>
#include <type_traits>

namespace ovane::test {

namespace detail {

inline QString windowName(const QWidget& within) {
    return within.objectName().isEmpty() ? QStringLiteral("the window") : within.objectName();
}

[[noreturn]] inline void fail(const QString& text) {
    throw std::logic_error(text.toStdString());
}

// The one widget below `within` named `name` with `index` in its array (-1: in none).
inline QWidget& namedWidget(const QWidget& within, const QString& name, int index) {
    QWidget* found = nullptr;
    for (QWidget* w : within.findChildren<QWidget*>(name)) {
        if (forms::controlIndex(w) != index)
            continue;
        if (found)
            fail(QStringLiteral("%1 has two controls named %2")
                     .arg(windowName(within), forms::controlKey(name, index)));
        found = w;
    }
    if (!found)
        fail(QStringLiteral("%1 has no control named %2")
                 .arg(windowName(within), forms::controlKey(name, index)));
    return *found;
}

// A control that is no widget (a grid's data control, Data1): one object of type T named
// `name` among those of `within`, in no control array.
template <class T> T* namedObject(const QWidget& within, const QString& name, int index) {
    const QList<QObject*> found = within.findChildren<QObject*>(name);
    if (found.size() > 1)
        fail(QStringLiteral("%1 has two controls named %2").arg(windowName(within), name));
    if (found.isEmpty() || index >= 0)
        fail(QStringLiteral("%1 has no control named %2")
                 .arg(windowName(within), forms::controlKey(name, index)));
    if (auto* typed = qobject_cast<T*>(found.front()))
        return typed;
    fail(QStringLiteral("%1 of %2 is a %3, not a %4")
             .arg(name, windowName(within),
                  QString::fromLatin1(found.front()->metaObject()->className()),
                  QString::fromLatin1(T::staticMetaObject.className())));
}

} // namespace detail

// The control of `within` (a window, a tab page, a frame) named `name`, of type T; also a
// control that is no widget, such as test::control<grid::DataControl>(*grid, "Data1").
template <class T = QWidget>
T* control(const QWidget& within, const QString& name, int index = -1) {
    if constexpr (!std::is_base_of_v<QWidget, T>)
        return detail::namedObject<T>(within, name, index);
    QWidget& w = detail::namedWidget(within, name, index);
    if (auto* typed = qobject_cast<T*>(&w))
        return typed;
    detail::fail(QStringLiteral("%1 of %2 is a %3, not a %4")
                     .arg(forms::controlKey(name, index), detail::windowName(within),
                          QString::fromLatin1(w.metaObject()->className()),
                          QString::fromLatin1(T::staticMetaObject.className())));
}

} // namespace ovane::test
