#pragma once

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/registry/registry.h"
#include "shell/core/program_end.h"
#include "shell/core/session.h"
#include "shell/windows/frmMain.h"
#include "support/main_window.h"
#include "support/temp_home.h"
#include "support/window_controls.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace ovane::test {

// A window standing in for one of another subsystem: it records, in a shared log, every
// operation the main window or the refresh calls on it, and can refuse to close.
class StandInForm : public forms::Form {
    Q_OBJECT
public:
    StandInForm(const QString& name, forms::FormKind kind, QStringList* log)
        : forms::Form(name, kind), log_(log) {}

    void Form_Resize() override { note("Form_Resize"); }
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override {
        Q_UNUSED(mode);
        ++closeQuestions;
        note("QueryUnload");
        cancel = refuseClose;
    }

    bool refuseClose = false;
    int closeQuestions = 0;
    // The pointer shape seen during the last refresh call.
    forms::MousePointer pointerSeen = forms::MousePointer::Default;

    // Called by name by the refresh.
    Q_INVOKABLE void Command1_Click() { note("Command1_Click"); }
    Q_INVOKABLE void CmdAfficher_Click() { note("CmdAfficher_Click"); }

private:
    void note(const char* what) {
        pointerSeen = forms::mousePointer();
        if (log_)
            log_->append(windowTitle() + ":" + QString::fromLatin1(what));
    }
    QStringList* log_;
};

// Status panel `n` (1 to 4: user, date, "MAJ", "NUM") of the main window, by its name.
inline QLabel* statusPanel(const frmMain& main, int n) {
    return control<QLabel>(main, QStringLiteral("sbStatusBar_Panel%1").arg(n));
}

inline const QString kInternational = QStringLiteral("Control Panel\\International");

// A fresh session of the teacher DUPONT (id 3) in the single-station edition, over temporary
// settings and registry files; the regional key forced, the user's values saved; messages
// answered and recorded; the program's end turned into a ProgramEnded exception. Every form
// left open is unloaded at the end (refusals lifted).
class WindowsTest : public ::testing::Test {
protected:
    WindowsTest() {
        resetSession();
        session().FlagMonoposte = true;
        session().NomProfConnecte = QStringLiteral("DUPONT");
        session().IdProfConnecte = 3;
        session().SavShortDate = QStringLiteral("d/M/yyyy");
        session().SavDate = QStringLiteral("-");
        session().SavDecimal = QStringLiteral(",");
        using namespace registry;
        setText(HKEY_CURRENT_USER, kInternational, "sShortDate", "dd/MM/yyyy");
        setText(HKEY_CURRENT_USER, kInternational, "sDate", "/");
        setText(HKEY_CURRENT_USER, kInternational, "sDecimal", ".");
        setProgramEndHandler([](int status) { throw ProgramEnded{status}; });
    }
    ~WindowsTest() override {
        for (forms::Form* form : forms::openForms())
            if (auto* standIn = qobject_cast<StandInForm*>(form))
                standIn->refuseClose = false;
        forms::unloadAllForms(forms::UnloadMode::FromCode);
        for (const QString& name : registered_) // no factory outlives this test's log
            registerNoWindow(name);
        setProgramEndHandler({});
        resetSession();
    }

    // Registers `name` with a factory that makes no window, as the program without that
    // window's subsystem has it.
    static void registerNoWindow(const QString& name) {
        forms::registerForm(name, [] { return static_cast<forms::Form*>(nullptr); });
    }

    // Registers a stand-in factory for `name`; the windows it makes log into `log`.
    void registerStandIn(const QString& name, forms::FormKind kind) {
        QStringList* log = &log_;
        registered_.append(name);
        forms::registerForm(name, [name, kind, log] { return new StandInForm(name, kind, log); });
    }

    TempHome home;
    forms::MsgBoxResponder responder;
    QStringList log_;
    QStringList registered_;
};

} // namespace ovane::test
