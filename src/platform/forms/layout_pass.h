#pragma once

// A window's layout, checked as it runs: every control it is responsible for gets a place.
//
// A window whose Form_Resize places its controls (from a table by name, or one by one) runs
// one LayoutPass over each container it lays out (the window, or the page of a tab control in
// front) and tells the pass what it does with each control:
//
//     forms::LayoutPass pass(*this);
//     pass.place(cmdAdd);                        // placed by the code that follows
//     QWidget* box = pass.control(u"TxtDebut", 2); // found by name for a table; placed
//     pass.leave(Data1);                         // keeps its design place on purpose
//
// When the pass ends, a control of the container that is shown and was neither placed nor
// left, and a place that names no control, are layout faults, reported to the fault handler
// as wiring faults are (setFaultHandler, FaultKind::Layout): a control added to a window
// without a place fails the test that lays the window out.
//
// Controls may overlap only where the layout says so (mayOverlap): a marker drawn over its
// gauge, a label on a line. overlapAllowed() tells the tests that look for overlaps.

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

namespace ovane::forms {

// The controls of `container`: its named descendants ("qt_" names are Qt's own parts) that
// are not a part of another control, the controls inside a frame included. A tab control is
// a control of its window; the controls of its pages belong to the pages.
QList<QWidget*> controlsOf(const QWidget& container);

// "Name" or "Name(index)" for a member of a control array: how faults and tests name it.
QString controlKey(const QString& name, int index = -1);
QString controlKey(const QWidget* control);

class LayoutPass {
public:
    explicit LayoutPass(QWidget& container);
    ~LayoutPass();
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;

    // `control` is placed by this pass. A null control is a fault (a place with no control).
    void place(QWidget* control);
    // The control of the container named `name` (with `index` in its array, -1 for none),
    // counted as placed; null and a fault when the container has none of that name.
    QWidget* control(const QString& name, int index = -1);
    // `control` keeps the place it has on purpose (hidden helpers, a data control).
    void leave(QWidget* control);

private:
    void fault(const QString& text) const;

    QWidget& container_;
    QSet<const QWidget*> taken_;
};

// Declares that `a` and `b` may overlap: the layout lays one over the other on purpose.
void mayOverlap(QWidget* a, QWidget* b);
bool overlapAllowed(const QWidget* a, const QWidget* b);

} // namespace ovane::forms
