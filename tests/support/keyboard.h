#pragma once

// Keys as a user types them: each one to the widget that has the focus at that moment, then
// the events it leads to, as the event loop runs them between two keys; and the mouse wheel.

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>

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

// The mouse wheel turned over `widget` by `notches` towards the bottom, as the teacher scrolls
// a grid's rows.
inline void turnWheelDown(QWidget* widget, int notches) {
    const QPointF at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    QApplication::processEvents();
}

} // namespace ovane::test
