#pragma once

// What the program asks of the desktop it runs on (an X11 display): the window manager's
// name, window types for the title bar buttons, and the keyboard's lock keys. Where there is
// no X11 display (the offscreen platform of the tests), nothing can be asked and every
// function falls back quietly.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace ovane::forms {

// The name the running window manager gives itself ("Openbox"); empty when none can be asked.
QString windowManagerName();

// The X11 window types, most preferred first, that make the window manager `wmName` give a
// window a title bar with a close box and neither a minimise nor a maximise button. Empty
// where the dialog type and the Motif hints Qt sets are enough.
QStringList closeBoxOnlyWindowTypes(const QString& wmName);

// Gives a window of its own that is not shown yet the window types above, for the running
// window manager. Does nothing where they are not needed or cannot be set.
void keepCloseBoxOnly(QWidget* window);

// The capitals and numbers locks.
struct LockKeys {
    bool capsLock = false;
    bool numLock = false;
};

// The state of the lock keys, read from the keyboard; none where it cannot be read.
std::optional<LockKeys> readLockKeys();

// Replaces the keyboard as the source of readLockKeys (tests); an empty function restores it.
void setLockKeysReader(std::function<std::optional<LockKeys>()> reader);

} // namespace ovane::forms
