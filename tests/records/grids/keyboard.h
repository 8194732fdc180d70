#pragma once

// Keys as a user types them: each one to the widget that has the focus at that moment, then
// the events it leads to, as the event loop runs them between two keys.

#include <QApplication>
#include <QStringList>
#include <QTest>

namespace ovane::test {

inline QWidget* focused() {
    return QApplication::focusWidget();
}

inline void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(focused(), key, mods);
    QApplication::processEvents();
}

// In a grid the first character opens the cell's editor and the others go into it.
inline void typeKeys(const QString& text) {
    for (QChar ch : text) {
        QTest::keyClicks(focused(), QString(ch));
        QApplication::processEvents();
    }
}

// A row typed cell after cell: each text typed, `between` pressed after each but the last.
inline void typeAcross(const QStringList& texts, Qt::Key between) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            pressKey(between);
        typeKeys(texts[i]);
    }
}

} // namespace ovane::test
