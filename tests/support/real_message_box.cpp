#include "support/real_message_box.h"

#include "platform/forms/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

namespace ovane::test {

namespace {

QString keyName(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// The captions of a box's buttons as the teacher reads them, left to right.
QStringList captionsLeftToRight(const QMessageBox& box) {
    QList<QAbstractButton*> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList captions;
    for (QAbstractButton* b : buttons)
        captions << b->text();
    return captions;
}

// The window manager gives the activation back to the window under a closed box, a moment
// later; the offscreen platform has none, so the test does it in its place, until the window
// is active again or another window has taken the activation. While a drop-down list is open
// (one the click that raised the box opened) the application takes no activation: it is
// given again once the list has closed.
void giveActivationBack(QPointer<QWidget> owner, int attempts = 200) {
    QTimer::singleShot(attempts == 200 ? 0 : 10, [owner, attempts] {
        // Another box open over it gives the activation back when it closes.
        const QWidget* modal = QApplication::activeModalWidget();
        if (!owner || !owner->isVisible() || attempts == 0 || (modal && modal != owner))
            return;
        const QWidget* active = QApplication::activeWindow();
        if (active == owner ||
            (active && active->isVisible() && !QApplication::activePopupWidget()))
            return;
        if (!QApplication::activePopupWidget()) {
            // The platform may already hold the owner as its focus window, taken while a list
            // was open and ignored then: the application is told again.
            if (QGuiApplication::focusWindow() == owner->windowHandle())
                QApplication::setActiveWindow(owner);
            else
                owner->activateWindow();
        }
        giveActivationBack(owner, attempts - 1);
    });
}

} // namespace

RealMessageBox::RealMessageBox() : real_(std::make_unique<forms::RealMessageBoxes>()) {
    qApp->installEventFilter(this);
}

RealMessageBox::~RealMessageBox() {
    qApp->removeEventFilter(this);
    if (!keys_.empty()) {
        QStringList unused;
        for (QKeyCombination key : keys_)
            unused << keyName(key);
        ADD_FAILURE() << "no message box came for the answers " << unused.join(", ").toStdString()
                      << "; the boxes shown were: " << texts().join(" | ").toStdString();
    }
}

void RealMessageBox::answer(QKeyCombination key) {
    keys_.push_back(key);
}

void RealMessageBox::onNext(std::function<void(QMessageBox&)> action) {
    actions_.push_back(std::move(action));
}

QStringList RealMessageBox::texts() const {
    QStringList list;
    for (const SeenMessageBox& b : boxes_)
        list << b.text;
    return list;
}

bool RealMessageBox::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (!box || !box->isWindow())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show) {
        // Answered from the box's own event loop, once it runs.
        QTimer::singleShot(0, box, [this, box] { respond(box); });
    } else if (event->type() == QEvent::Hide && box->parentWidget()) {
        giveActivationBack(box->parentWidget()->window());
    }
    return QObject::eventFilter(watched, event);
}

void RealMessageBox::respond(QMessageBox* box) {
    if (!box->isVisible())
        return;
    const QPointer<QMessageBox> alive(box);
    if (!QTest::qWaitFor([&] { return !alive || QApplication::activeWindow() == box; }))
        ADD_FAILURE() << "the message box \"" << box->text().toStdString()
                      << "\" never became the active window";
    if (!alive || !box->isVisible())
        return;
    SeenMessageBox seen{box->text(),
                        box->windowTitle(),
                        captionsLeftToRight(*box),
                        box->icon(),
                        {},
                        box->parentWidget() ? box->parentWidget()->window() : nullptr};
    lastOwner_ = seen.owner;
    if (!actions_.empty()) {
        const auto action = std::move(actions_.front());
        actions_.pop_front();
        action(*box);
        if (!alive || !box->isVisible()) {
            boxes_.push_back(seen);
            return;
        }
    }
    QKeyCombination key(Qt::Key_Return);
    if (!keys_.empty()) {
        key = keys_.front();
        keys_.pop_front();
    }
    seen.answer = keyName(key);
    boxes_.push_back(seen);
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = focused && focused->window() == box ? focused : box;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
    // A button's letter presses it as a click the button shows first, which ends a moment
    // later; a key that presses nothing leaves the box open.
    if (!alive || !box->isVisible())
        return;
    const auto buttons = box->buttons();
    if (std::any_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isDown(); }))
        (void)QTest::qWaitFor([&] { return !alive || !box->isVisible(); });
    if (alive && box->isVisible()) {
        ADD_FAILURE() << "the message box \"" << seen.text.toStdString() << "\" stayed open on "
                      << seen.answer.toStdString() << "; its buttons are "
                      << seen.buttons.join(", ").toStdString();
        box->done(QMessageBox::Cancel);
    }
}

void RealMessageBox::waitForFocusBack() {
    QCoreApplication::processEvents();
    if (lastOwner_ && lastOwner_->isVisible() &&
        !qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // A drop-down list open over it is what the teacher sees next.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return !lastOwner_ || QApplication::activeWindow() == lastOwner_ ||
                   QApplication::activePopupWidget();
        })) << "the window under the message box is not active again";
    }
    // The focus events that follow the activation.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

} // namespace ovane::test
