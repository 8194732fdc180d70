/*
 * Finds the named controls of a container and checks that a layout accounts for each of them.
 * controlsOf walks the widget tree, and LayoutPass records in taken_ each control that place,
 * control or leave names. When the pass is destroyed it walks the tree again and reports every
 * visible control it did not record. Each fault goes to detail::reportLayoutFault with the
 * container's name in front. Overlap permissions are stored on both widgets as a dynamic property
 * holding a list of partner pointers, which overlapAllowed reads back.
 */
#include "platform/forms/layout_pass.h"

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QVariant>

namespace ovane::forms {

namespace {

// A name counts when it is non-empty and does not begin with "qt_": "cmdAdd" counts, while
// "qt_scrollarea_viewport" and "" do not.
bool isControlName(const QString& name) {
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Depth-first, in child order. An unnamed child is searched but not added. A named child is added,
// and its own children are searched only when it is a Frame. So the pages inside a named tab
// control never become controls of its window.
void collectControls(const QWidget& parent, QList<QWidget*>& controls) {
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Message boxes, menus and other windows parented to a form are not its controls.
        if (child->isWindow() || qobject_cast<Form*>(child))
            continue;
        if (!isControlName(child->objectName())) {
            collectControls(*child, controls); // a plain container of Qt's or of a layout
            continue;
        }
        controls.append(child);
        if (qobject_cast<Frame*>(child))
            collectControls(*child, controls);
    }
}

// "frmOptions" for a window, "frmOptions, page 2" for a tab page, and so on.
QString containerName(const QWidget& container) {
    // Looks upward from the container itself for the nearest enclosing Form, and may find none.
    const Form* form = nullptr;
    for (const QWidget* w = &container; w && !form; w = w->parentWidget())
        form = qobject_cast<const Form*>(w);
    const QString window = form ? form->name() : container.objectName();
    // A page named "page2" inside form "frmOptions" gives "frmOptions, page2". The form itself, or
    // an unnamed container, gives only the window's name.
    if (form == &container || container.objectName().isEmpty())
        return window.isEmpty() ? QStringLiteral("a window") : window;
    return window + QStringLiteral(", ") + container.objectName();
}

const char* const kOverlapProperty = "ovane_may_overlap";

// A widget that mayOverlap never touched has no such property, and the invalid QVariant converts
// to an empty list.
QList<const QWidget*> overlapsOf(const QWidget* w) {
    QList<const QWidget*> result;
    const auto partners = w->property(kOverlapProperty).value<QList<QObject*>>();
    for (const QObject* o : partners)
        result.append(static_cast<const QWidget*>(o));
    return result;
}

} // namespace

QList<QWidget*> controlsOf(const QWidget& container) {
    QList<QWidget*> controls;
    collectControls(container, controls);
    return controls;
}

QString controlKey(const QString& name, int index) {
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

QString controlKey(const QWidget* control) {
    return controlKey(control->objectName(), controlIndex(control));
}

LayoutPass::LayoutPass(QWidget& container) : container_(container) {}

// Calls controlsOf again here, so controls added while the pass was running are checked too.
// Hidden controls are never faults.
LayoutPass::~LayoutPass() {
    for (QWidget* control : controlsOf(container_))
        if (!taken_.contains(control) && control->isVisibleTo(&container_))
            fault(QStringLiteral("the layout gives no place to %1").arg(controlKey(control)));
}

void LayoutPass::place(QWidget* control) {
    if (!control)
        return fault(QStringLiteral("the layout places a control that does not exist"));
    // Has the same effect as leave; the two differ only in the wording of their fault.
    taken_.insert(control);
}

// Returns the first control, in controlsOf order, whose name and controlIndex both equal the
// arguments exactly. The search is linear and is repeated on every call.
QWidget* LayoutPass::control(const QString& name, int index) {
    for (QWidget* w : controlsOf(container_))
        if (w->objectName() == name && controlIndex(w) == index) {
            taken_.insert(w);
            return w;
        }
    fault(QStringLiteral("the layout places %1, which is no control here")
              .arg(controlKey(name, index)));
    return nullptr;
}

void LayoutPass::leave(QWidget* control) {
    if (!control)
        return fault(QStringLiteral("the layout leaves a control that does not exist"));
    taken_.insert(control);
}

void LayoutPass::fault(const QString& text) const {
    detail::reportLayoutFault(QStringLiteral("%1: %2").arg(containerName(container_), text));
}

void mayOverlap(QWidget* a, QWidget* b) {
    if (!a || !b)
        return detail::reportLayoutFault(QStringLiteral("an overlap is declared with no control"));
    // Records each widget in the other's list, so overlapAllowed gives the same answer in either
    // order. The contains check stops a repeated declaration from adding a duplicate entry.
    for (auto [w, other] : {std::pair{a, b}, std::pair{b, a}}) {
        auto partners = w->property(kOverlapProperty).value<QList<QObject*>>();
        if (!partners.contains(other))
            partners.append(other);
        w->setProperty(kOverlapProperty, QVariant::fromValue(partners));
    }
}

// True only for a pair that mayOverlap linked.
bool overlapAllowed(const QWidget* a, const QWidget* b) {
    return overlapsOf(a).contains(b);
}

} // namespace ovane::forms
