#include "shell/login/stand_in_guard.h"

#include <QEvent>
#include <QLineEdit>

namespace ovane {

StandInGuard::StandInGuard(QLineEdit* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this] { armed_ = false; });
}

void StandInGuard::arm() {
    armed_ = true;
    box_->selectAll();
}

bool StandInGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != box_ || !armed_)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        // Selected before the box handles it: a letter typed replaces the whole stand-in,
        // and a caret key cannot leave the caret inside it.
        box_->selectAll();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        // A click would place the caret inside the stand-in, a drag select part of it. The
        // click has already given the box the focus.
        box_->selectAll();
        return true;
    default:
        return false;
    }
}

} // namespace ovane
