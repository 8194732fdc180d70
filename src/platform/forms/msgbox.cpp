#include "platform/forms/msgbox.h"

#include "platform/forms/desktop.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

namespace ovane::forms {

namespace {
MsgBoxResponder* currentResponder = nullptr;

// The window the last message box was shown over.
QPointer<QWidget>& lastOwner() {
    static QPointer<QWidget> owner;
    return owner;
}

// The window a message is shown over: the active one. A message that follows another at once
// comes before the window manager has given the activation back to the window the first was
// over, and goes over that window too; a modal window stands in for an active one.
QWidget* messageOwner() {
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    if (QWidget* last = lastOwner(); last && last->isVisible())
        return last;
    return QApplication::activeModalWidget();
}

// The ordinary pointer over a message box, also while a long operation shows the hourglass:
// the teacher is asked something, the program is not busy. The operation's pointer comes
// back when the box closes.
class ArrowWhileAsking {
public:
    ArrowWhileAsking() : overridden_(QApplication::overrideCursor() != nullptr) {
        if (overridden_)
            QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowWhileAsking() {
        if (overridden_)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    bool overridden_;
};

// The frame the window manager draws around a window, guessed from the windows shown: the
// owner's, or another's when the owner has none (a frameless form).
QMargins likelyFrame(const QWidget* owner) {
    if (owner && !frameMargins(owner).isNull())
        return frameMargins(owner);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !frameMargins(w).isNull())
            return frameMargins(w);
    return {};
}

// A message box lies centred on the window it was opened over (the main window for one of
// its children), and inside the screen even when that window is at its edge. Its frame is
// the window manager's, known only once the box is shown: another window's stands in for it
// until then, and the box is placed again if its own differs.
class OwnedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box to its text
        place(likelyFrame(ownerWindow()));
    }
    void moveEvent(QMoveEvent* event) override {
        QMessageBox::moveEvent(event);
        placeOnceFramed();
    }
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::ActivationChange)
            placeOnceFramed();
    }

private:
    const QWidget* ownerWindow() const {
        return parentWidget() ? parentWidget()->window() : nullptr;
    }
    void place(const QMargins& frame) {
        placedWith_ = frame;
        const QWidget* owner = ownerWindow();
        const QScreen* screen = owner ? owner->screen() : this->screen();
        if (!screen)
            return;
        const QRect over = owner ? owner->frameGeometry() : screen->availableGeometry();
        QRect outer(QPoint(), size().grownBy(frame));
        outer.moveCenter(over.center());
        const QScreen* under = QGuiApplication::screenAt(over.center());
        const QPoint frameTopLeft =
            placeOnScreen(outer, frame, (under ? under : screen)->availableGeometry()).frameTopLeft;
        // move() places the frame the platform knows of; before the window manager has drawn
        // one, that is the client.
        const QMargins known = frameMargins(this);
        move(frameTopLeft + QPoint(frame.left() - known.left(), frame.top() - known.top()));
    }
    void placeOnceFramed() {
        if (framed_ || !isVisible())
            return;
        const QMargins frame = frameMargins(this);
        if (frame.isNull())
            return;
        framed_ = true;
        if (frame != placedWith_)
            place(frame);
    }

    QMargins placedWith_;
    bool framed_ = false;
};

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MsgBoxResponder::MsgBoxResponder() : previous_(currentResponder) {
    currentResponder = this;
}

MsgBoxResponder::~MsgBoxResponder() {
    currentResponder = previous_;
}

RealMessageBoxes::RealMessageBoxes() : suspended_(currentResponder) {
    currentResponder = nullptr;
}

RealMessageBoxes::~RealMessageBoxes() {
    currentResponder = suspended_;
}

QStringList MsgBoxResponder::texts() const {
    QStringList list;
    for (const auto& m : messages_)
        list << m.text;
    return list;
}

MsgResult MsgBoxResponder::respond(const ShownMessage& message) {
    messages_.push_back(message);
    if (!actions_.empty()) {
        auto action = actions_.front();
        actions_.pop_front();
        action(message);
    }
    if (!answers_.empty()) {
        MsgResult r = answers_.front();
        answers_.pop_front();
        return r;
    }
    switch (message.buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    default:
        return MsgResult::OK;
    }
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    if (currentResponder)
        return currentResponder->respond({text, buttons, icon, title});

    QWidget* owner = messageOwner();
    OwnedMessageBox box(toQtIcon(icon), title, text, QMessageBox::NoButton, owner);
    box.setTextFormat(Qt::PlainText); // messages quote names the teacher typed
    // French captions, whatever the system's language.
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
    case MsgButtons::OK:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    case MsgButtons::OKCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    case MsgButtons::YesNo:
        yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
        break;
    case MsgButtons::YesNoCancel:
        yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    // Enter presses the first button, whatever order the desktop lays them out in.
    box.setDefaultButton(ok ? ok : yes);
    keepCloseBoxOnly(&box); // a message box has no minimise or maximise button
    lastOwner() = owner;
    const ArrowWhileAsking arrow;
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes)
        return MsgResult::Yes;
    if (clicked && clicked == no)
        return MsgResult::No;
    if (clicked && clicked == ok)
        return MsgResult::OK;
    return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
}

} // namespace ovane::forms
