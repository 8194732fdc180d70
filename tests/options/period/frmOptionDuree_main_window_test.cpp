// The period dialog as the real main window shows it and closes it.
#include "options/period/frmOptionDuree.h"
#include "options/period/register.h"
#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "platform/registry/registry.h"
#include "shell/core/program_end.h"
#include "shell/core/session.h"
#include "shell/windows/frmMain.h"
#include "support/main_window.h"
#include "support/stored_settings.h"
#include "support/temp_home.h"
#include "support/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace ovane;

namespace {

const QString kInternational = QStringLiteral("Control Panel\\International");
const QString kMsgDate =
    QStringLiteral("La date doit être au format JJ/MM/AAAA, par ex: 01/01/2000");

class PeriodInMainWindow : public ::testing::Test {
protected:
    PeriodInMainWindow() {
        resetSession();
        Session& s = session();
        s.FlagMonoposte = true;
        s.NomProfConnecte = QStringLiteral("DUPONT");
        s.IdProfConnecte = 3;
        s.DebutPeriode = QDate(1999, 9, 1);
        s.DateJour = QDate(1999, 11, 15);
        s.SavShortDate = QStringLiteral("d/M/yyyy");
        s.SavDate = QStringLiteral("-");
        s.SavDecimal = QStringLiteral(",");
        using namespace registry;
        setText(HKEY_CURRENT_USER, kInternational, "sShortDate", "dd/MM/yyyy");
        setText(HKEY_CURRENT_USER, kInternational, "sDate", "/");
        setText(HKEY_CURRENT_USER, kInternational, "sDecimal", ".");
        setProgramEndHandler([](int status) { throw ProgramEnded{status}; });
        registerPeriodWindow();

        main_ = test::showMainWindow();
    }
    ~PeriodInMainWindow() override {
        for (forms::Form* form : forms::openForms())
            if (auto* d = qobject_cast<frmOptionDuree*>(form))
                test::control<forms::CheckBox>(*d, "ChkActiverChoix")->setValue(0);
        forms::unloadAllForms(forms::UnloadMode::FromCode);
        QApplication::processEvents();
        // The main window goes now, and its MDI area with it: the tests that follow show the
        // dialog as a window of its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setProgramEndHandler({});
        resetSession();
    }

    frmOptionDuree* showDialog() {
        main_->action("mnuPeriode")->trigger();
        return qobject_cast<frmOptionDuree*>(forms::defaultInstance("frmOptionDuree"));
    }

    test::TempHome home;
    forms::MsgBoxResponder responder;
    QPointer<frmMain> main_;
};

TEST_F(PeriodInMainWindow, TheCommandShowsTheSingleWindowInsideTheMainWindow) {
    EXPECT_EQ(main_->action("mnuPeriode")->shortcut(), QKeySequence("Ctrl+I"));
    frmOptionDuree* d = showDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isLoaded());
    ASSERT_NE(d->subWindow(), nullptr); // a child of the main window
    EXPECT_FALSE(d->subWindow()->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Its default top is under the main window's top; its width a share of the main window's.
    EXPECT_NEAR(d->Top(), session().HautMain + 1500, 1);
    EXPECT_NEAR(d->Width(), session().LargeurMain * 0.6f, 1);

    test::control<forms::CheckBox>(*d, "ChkActiverChoix")->click();
    test::control<forms::TextBox>(*d, "TxtDateFin")->setText("01/11/1999");
    EXPECT_EQ(showDialog(), d); // shown again: the same window, not reloaded
    EXPECT_EQ(test::control<forms::TextBox>(*d, "TxtDateFin")->text(), "01/11/1999");
}

TEST_F(PeriodInMainWindow, ARefusedDateHoldsBackTheMainWindowsClose) {
    frmOptionDuree* d = showDialog();
    test::control<forms::CheckBox>(*d, "ChkActiverChoix")->click();
    test::control<forms::TextBox>(*d, "TxtDateDebut")->setText("n'importe quoi");

    EXPECT_FALSE(main_->Unload(forms::UnloadMode::FromControlMenu));
    ASSERT_FALSE(responder.messages().empty());
    for (const QString& text : responder.texts())
        EXPECT_EQ(text, kMsgDate); // never the save question
    EXPECT_TRUE(d->isLoaded());
    EXPECT_TRUE(main_->isLoaded());
    EXPECT_EQ(test::storedSetting("Flag_option_duree", "<absent>"), "<absent>");

    // With valid dates it closes without a question, saving nothing but its placement, and
    // the session follows the settings again.
    test::control<forms::TextBox>(*d, "TxtDateDebut")->setText("01/10/1999");
    responder.clear();
    EXPECT_TRUE(main_->Unload(forms::UnloadMode::FromControlMenu));
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(test::storedSetting("Flag_option_duree", "<absent>"), "<absent>");
    EXPECT_NE(test::storedSetting("OptionDuree_Width", "<absent>"), "<absent>");
    EXPECT_FALSE(session().FlagOptionDuree);
}

} // namespace
