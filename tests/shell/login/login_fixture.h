#pragma once

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "shell/core/session.h"
#include "shell/password/password_file.h"
#include "support/file_helpers.h"
#include "support/fixture_db.h"
#include "support/temp_home.h"
#include "support/window_controls.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace ovane::test {

// Runs `action` on the window named `name` as soon as it shows (the test's code then runs
// inside that window's modal loop). After ten seconds without it, hides every modal window so
// that the test fails instead of hanging.
inline void whenShown(const QString& name, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer(qApp);
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, action, ticks] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                try {
                    action(w);
                } catch (const std::exception& e) {
                    // A control the window lacks: the test fails with the reason, and the
                    // window's modal show returns.
                    ADD_FAILURE() << e.what();
                    w->hide();
                }
                return;
            }
        }
        if (++*ticks > 2000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "window " << name.toStdString() << " never showed";
            while (QWidget* m = QApplication::activeModalWidget())
                m->hide();
        }
    });
    timer->start();
}

// Types `text` key by key into the control that has the focus; a letter beyond ASCII comes as
// the key event a keyboard gives (QTest::keyClicks would send only Latin-1 letters).
inline void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        if (c.unicode() < 0x80)
            QTest::keyClick(focused, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

template <class F> F* asWindow(QWidget* w) {
    return qobject_cast<F*>(w);
}

// A fresh session over a fixture database, with settings in a temporary home, messages
// answered by the responder, and the day 15/10/1999.
class LoginTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        resetSession();
        session().CheminBase = fixture.path();
        session().DateJour = QDate(1999, 10, 15);
        session().GroupeCourant = QStringLiteral("a");
        session().FlagMonoposte = true;
    }
    void TearDown() override {
        for (forms::Form* f : forms::openForms())
            f->Unload();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString passwordFile() const { return passwordFilePath(fixture.path()); }
    QByteArray passwordFileBytes() const { return fileBytes(passwordFile()); }
    StructPass record(int n = 1) const {
        return StructPass::fromBytes(passwordFileBytes().mid((n - 1) * StructPass::kSize));
    }
    // Writes the password record of a teacher (hashed; remember flag as given).
    void writeRecord(int n, int16_t id, const QString& teacherName, const QString& password,
                     int16_t rememberFlag) {
        session().CheminBase = fixture.path();
        ASSERT_TRUE(writePassword(n, id, teacherName, password, rememberFlag));
    }

    TempHome home;
    FixtureDb fixture;
    forms::MsgBoxResponder responder;
};

} // namespace ovane::test

#include "platform/forms/controls.h"
#include "shell/login/frmLoginMonoPoste.h"

#include <QTest>

namespace ovane::test {

// The login's controls, found by the names the window gives them.
struct LoginControls {
    explicit LoginControls(const QWidget& login)
        : LogUserName(control<forms::TextBox>(login, "LogUserName")),
          txtPassword(control<forms::TextBox>(login, "txtPassword")),
          DateDebutTrim(control<forms::ComboBox>(login, "DateDebutTrim")),
          ComboClasse(control<forms::ComboBox>(login, "ComboClasse")),
          cmdOK(control<forms::CommandButton>(login, "cmdOK")),
          Mem(control<forms::CheckBox>(login, "Mem")),
          ChangerPass(control<forms::CommandButton>(login, "ChangerPass")),
          Command1(control<forms::CommandButton>(login, "Command1")),
          cmdCancel(control<forms::CommandButton>(login, "cmdCancel")) {}

    forms::TextBox* LogUserName;
    forms::TextBox* txtPassword;
    forms::ComboBox* DateDebutTrim;
    forms::ComboBox* ComboClasse;
    forms::CommandButton* cmdOK;
    forms::CheckBox* Mem;
    forms::CommandButton* ChangerPass;
    forms::CommandButton* Command1;
    forms::CommandButton* cmdCancel;
};

// The controls both password dialogs have, found by their names.
struct PasswordDialogControls {
    explicit PasswordDialogControls(const QWidget& dialog)
        : Pass1(control<forms::TextBox>(dialog, "Pass1")),
          Pass2(control<forms::TextBox>(dialog, "Pass2")),
          CommandOK(control<forms::CommandButton>(dialog, "CommandOK")),
          CommandAnul(control<forms::CommandButton>(dialog, "CommandAnul")) {}

    forms::TextBox* Pass1;
    forms::TextBox* Pass2;
    forms::CommandButton* CommandOK;
    forms::CommandButton* CommandAnul;
};

// Makes `w` the active window, so that focus changes inside it send their events.
inline void activate(QWidget* w) {
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 2000);
}

// A login over the fixture, shown modeless and active; its user box has the focus.
inline frmLoginMonoPoste* openLogin() {
    auto* login = new frmLoginMonoPoste;
    login->Show();
    if (login->isLoaded())
        activate(login);
    return login;
}

// Leaves the user box as the user would: the focus goes to the password box.
inline void leaveUserBox(frmLoginMonoPoste* login) {
    const LoginControls ui(*login);
    ui.LogUserName->setFocus(Qt::MouseFocusReason);
    ui.DateDebutTrim->setFocus(Qt::MouseFocusReason);
}

// Chooses a trimester item and a class as the user would, leaving each list.
inline void choose(frmLoginMonoPoste* login, int trimester, const QString& className) {
    const LoginControls ui(*login);
    ui.DateDebutTrim->setFocus(Qt::MouseFocusReason);
    ui.DateDebutTrim->setListIndex(trimester);
    ui.ComboClasse->setFocus(Qt::MouseFocusReason);
    ui.ComboClasse->setText(className);
    ui.txtPassword->setFocus(Qt::MouseFocusReason);
}

// A fixture with the teacher DUPONT Marie and her class CM2.
class TeacherLoginTest : public LoginTestBase {
protected:
    void SetUp() override {
        LoginTestBase::SetUp();
        teacherId = fixture.addTeacher(QStringLiteral("DUPONT"), QStringLiteral("Marie"));
        fixture.addClass(QStringLiteral("CM2"), teacherId);
    }
    int teacherId = 0;
};

// A login over the one teacher and her class, ready for a password dialog.
class PasswordDialogsTest : public TeacherLoginTest {
protected:
    // A login whose user box was left and whose lists are chosen.
    frmLoginMonoPoste* readyLogin() {
        frmLoginMonoPoste* login = openLogin();
        leaveUserBox(login);
        choose(login, 0, QStringLiteral("CM2"));
        return login;
    }
};

} // namespace ovane::test
