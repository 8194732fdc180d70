#include "platform/forms/msgbox.h"

#include "platform/forms/desktop.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace ovane::forms {

namespace {
MsgBoxResponder* currentResponder = nullptr;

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

    QMessageBox box(toQtIcon(icon), title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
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
