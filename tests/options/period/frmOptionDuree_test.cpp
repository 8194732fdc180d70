/*
 * Drives the period dialog frmOptionDuree as a form of its own, taken from its default instance.
 * Opening reads the teacher's stored flag and dates into the session, and the tick box enables the
 * date boxes and sets the session flag at once. OK, Cancel and the close box then save, ask the
 * save question, refuse a bad date, or reread the stored settings into the session.
 * MsgBoxResponder answers and records message boxes, RealMessageBox lets real ones run so focus
 * can be checked, and StandInCard counts the resizes and reloads a save causes on an open card.
 * The fixture unticks any open dialog before unloading it, so no date check holds back the close.
 */
#include "support/stand_in_card.h"

#include "options/period/frmOptionDuree.h"
#include "options/period/register.h"
#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/session.h"
#include "support/real_message_box.h"
#include "support/recorded_faults.h"
#include "support/stored_settings.h"
#include "support/temp_home.h"
#include "support/window_controls.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace ovane;
using forms::MsgResult;
using forms::UnloadMode;

namespace {

// The one message for any refused start or end date, whatever the close path.
const QString kMsgDate =
    QStringLiteral("La date doit être au format JJ/MM/AAAA, par ex: 01/01/2000");
// Asked when the close box or a Windows shutdown closes the dialog, whether or not anything
// changed.
const QString kMsgSaveQuestion =
    QStringLiteral("Voulez vous enregistrer les modifications de la période ?");

// Gives "<absent>" when the key was never written, so a test can tell an unsaved value from an
// empty one.
QString storedTeacherSetting(const char* key) {
    return test::storedSetting(QString::fromLatin1(key), QStringLiteral("<absent>"));
}

// The dialog's controls, by their names.
forms::CheckBox* tickBox(const frmOptionDuree* d) {
    return test::control<forms::CheckBox>(*d, "ChkActiverChoix");
}
forms::TextBox* box(const frmOptionDuree* d, const QString& name) {
    return test::control<forms::TextBox>(*d, name);
}
forms::Label* label(const frmOptionDuree* d, const QString& name) {
    return test::control<forms::Label>(*d, name);
}
forms::CommandButton* button(const frmOptionDuree* d, const QString& name) {
    return test::control<forms::CommandButton>(*d, name);
}

// The Base palette colour fills a text box's editable area, so it shows whether the box is greyed
// (0xC0C0C0) or white (0xFFFFFF).
int32_t background(const QWidget* w) {
    return forms::colorToNumber(w->palette().color(QPalette::Base));
}

// The teacher DUPONT (id 3) logged in for the first trimester of 1999-2000, started on
// 15/11/1999, main window 12000 x 12000 at top 300; settings in a temporary folder.
class PeriodDialog : public ::testing::Test {
protected:
    PeriodDialog() {
        resetSession();
        Session& s = session();
        s.NomProfConnecte = QStringLiteral("DUPONT");
        s.IdProfConnecte = 3;
        // DebutPeriode and DateJour give the defaults the dialog shows when nothing is stored:
        // 01/09/1999 as the start and 15/11/1999 as the end.
        s.DebutPeriode = QDate(1999, 9, 1);
        s.DateJour = QDate(1999, 11, 15);
        s.LargeurMain = 12000;
        s.HauteurMain = 12000;
        s.HautMain = 300;
        // The dialog is registered before any test asks defaultInstance for it by name.
        registerPeriodWindow();
    }
    ~PeriodDialog() override {
        for (forms::Form* form : forms::openForms())
            if (auto* d = qobject_cast<frmOptionDuree*>(form))
                tickBox(d)->setValue(0); // no date test in the way
        forms::unloadAllForms(UnloadMode::FromCode);
        QApplication::processEvents();
        resetSession();
    }

    // The single dialog, as the main window shows it.
    frmOptionDuree* openDialog() {
        // While the dialog is open, every call returns the same object (see
        // SingleInstanceShownWithoutReloading).
        auto* d = qobject_cast<frmOptionDuree*>(forms::defaultInstance("frmOptionDuree"));
        EXPECT_NE(d, nullptr);
        d->Show();
        return d;
    }

    test::TempHome home;
    forms::MsgBoxResponder responder;
};

TEST_F(PeriodDialog, WithoutSettingsTheBoxIsUntickedAndTheDatesGrey) {
    frmOptionDuree* d = openDialog();
    EXPECT_EQ(d->Caption(), "Période d'examen personnalisée");
    EXPECT_EQ(tickBox(d)->Value(), 0);
    EXPECT_EQ(box(d, "TxtDateDebut")->text(), "01/09/1999");
    EXPECT_EQ(box(d, "TxtDateFin")->text(), "15/11/1999");
    EXPECT_FALSE(box(d, "TxtDateDebut")->isEnabled());
    EXPECT_FALSE(box(d, "TxtDateFin")->isEnabled());
    EXPECT_EQ(background(box(d, "TxtDateDebut")), 0xC0C0C0);
    EXPECT_EQ(background(box(d, "TxtDateFin")), 0xC0C0C0);
    // The greyed dates stay readable.
    const QColor text = box(d, "TxtDateDebut")->palette().color(QPalette::Disabled, QPalette::Text);
    // Qt lightness runs from 0 to 255, and the disabled text must be more than 80 away from the
    // grey background.
    EXPECT_GT(std::abs(text.lightness() - QColor(0xC0, 0xC0, 0xC0).lightness()), 80);
    EXPECT_FALSE(session().FlagOptionDuree);
    EXPECT_EQ(session().DateDebutPerso, QDate(1999, 9, 1));
    EXPECT_EQ(session().DateFinPerso, QDate(1999, 11, 15));
    // Enter and Escape are not bound: CmdOk is not the default button and CmdCancel is not the
    // cancel button.
    EXPECT_FALSE(button(d, "CmdOk")->isDefaultButton());
    EXPECT_FALSE(button(d, "CmdCancel")->isCancelButton());

    // Ticking shows the same dates, enabled and white; the flag follows at once.
    tickBox(d)->click();
    EXPECT_TRUE(session().FlagOptionDuree);
    EXPECT_EQ(box(d, "TxtDateDebut")->text(), "01/09/1999");
    EXPECT_EQ(box(d, "TxtDateFin")->text(), "15/11/1999");
    EXPECT_TRUE(box(d, "TxtDateDebut")->isEnabled());
    EXPECT_EQ(background(box(d, "TxtDateDebut")), 0xFFFFFF);
    EXPECT_EQ(background(box(d, "TxtDateFin")), 0xFFFFFF);
    EXPECT_EQ(storedTeacherSetting("Flag_option_duree"), "<absent>"); // nothing saved yet
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(PeriodDialog, ASavedPeriodIsTickedWithItsDates) {
    // Stored dates are read day first, so 05/10/1999 is 5 October 1999.
    test::storeSetting("Flag_option_duree", "1");
    test::storeSetting("date_debut", "05/10/1999");
    test::storeSetting("date_fin", "20/10/1999");
    frmOptionDuree* d = openDialog();
    EXPECT_EQ(tickBox(d)->Value(), 1);
    EXPECT_TRUE(box(d, "TxtDateDebut")->isEnabled());
    EXPECT_EQ(background(box(d, "TxtDateFin")), 0xFFFFFF);
    EXPECT_EQ(box(d, "TxtDateDebut")->text(), "05/10/1999");
    EXPECT_EQ(box(d, "TxtDateFin")->text(), "20/10/1999");
    EXPECT_TRUE(session().FlagOptionDuree);
    EXPECT_EQ(session().DateDebutPerso, QDate(1999, 10, 5));
    EXPECT_EQ(session().DateFinPerso, QDate(1999, 10, 20));
}

TEST_F(PeriodDialog, UnreadableSettingsTakeTheirDefault) {
    // Only an outside hand can store these; the dialog opens on the defaults.
    test::storeSetting("Flag_option_duree", "oui");
    // 31/02 names no day, the empty date is refused and "oui" is no flag value. Each falls back to
    // its default.
    test::storeSetting("date_debut", "31/02/1999");
    test::storeSetting("date_fin", "");
    frmOptionDuree* d = openDialog();
    EXPECT_EQ(tickBox(d)->Value(), 0);
    EXPECT_FALSE(session().FlagOptionDuree);
    EXPECT_EQ(session().DateDebutPerso, QDate(1999, 9, 1));
    EXPECT_EQ(session().DateFinPerso, QDate(1999, 11, 15));
    tickBox(d)->click();
    EXPECT_EQ(box(d, "TxtDateDebut")->text(), "01/09/1999");
    EXPECT_EQ(box(d, "TxtDateFin")->text(), "15/11/1999");
}

TEST_F(PeriodDialog, TickingReplacesTheTypedTextUntickingKeepsIt) {
    frmOptionDuree* d = openDialog();
    tickBox(d)->click();
    box(d, "TxtDateDebut")->setText("10/10/1999");
    tickBox(d)->click();
    EXPECT_FALSE(session().FlagOptionDuree);
    EXPECT_EQ(box(d, "TxtDateDebut")->text(), "10/10/1999"); // kept, greyed
    EXPECT_FALSE(box(d, "TxtDateDebut")->isEnabled());
    tickBox(d)->click();
    EXPECT_EQ(box(d, "TxtDateDebut")->text(), "01/09/1999"); // replaced by the period's start
}

TEST_F(PeriodDialog, OkSavesAndRefreshesTheOpenReportCards) {
    forms::Form mainWindow("frmMain");
    mainWindow.Show();
    // An MDI child card under an open main window is what OK refreshes. Its resize count is taken
    // after it is shown, so only the resize OK causes is counted.
    auto* card = new test::StandInCard(forms::FormKind::MdiChild);
    card->Show();
    const int resizesBefore = card->resizes();

    frmOptionDuree* d = openDialog();
    // The QPointer turns null if the dialog is deleted, so the check below holds whether OK
    // deletes it or only unloads it.
    QPointer<frmOptionDuree> guard(d);
    tickBox(d)->click();
    // Dates in any form the day-first conversion reads are stored in the short-date form.
    box(d, "TxtDateDebut")->setText("2/9/99");
    // Worked values: "2/9/99" is stored as 02/09/1999, and " 30-11-1999 ", with spaces around and
    // dashes, as 30/11/1999.
    box(d, "TxtDateFin")->setText(" 30-11-1999 ");
    button(d, "CmdOk")->click();

    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(storedTeacherSetting("Flag_option_duree"), "1");
    EXPECT_EQ(storedTeacherSetting("date_debut"), "02/09/1999");
    EXPECT_EQ(storedTeacherSetting("date_fin"), "30/11/1999");
    EXPECT_TRUE(session().FlagOptionDuree);
    EXPECT_EQ(session().DateDebutPerso, QDate(1999, 9, 2));
    EXPECT_EQ(session().DateFinPerso, QDate(1999, 11, 30));
    // Each OK gives one extra resize and one reload of the card.
    EXPECT_EQ(card->resizes(), resizesBefore + 1);
    EXPECT_EQ(card->reloads(), 1);
    EXPECT_TRUE(guard.isNull() || !guard->isLoaded());
    EXPECT_FALSE(forms::openForms().contains(d));
    card->Unload();
    mainWindow.Unload();
}

TEST_F(PeriodDialog, AStartAfterTheEndIsAcceptedAsItIs) {
    frmOptionDuree* d = openDialog();
    tickBox(d)->click();
    box(d, "TxtDateDebut")->setText("31/12/1999");
    // No order check is made between the two dates: a start after the end is saved unchanged.
    box(d, "TxtDateFin")->setText("01/09/1999");
    button(d, "CmdOk")->click();
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(storedTeacherSetting("date_debut"), "31/12/1999");
    EXPECT_EQ(storedTeacherSetting("date_fin"), "01/09/1999");
    EXPECT_FALSE(forms::openForms().contains(d));
}

TEST_F(PeriodDialog, UntickedOkSavesOnlyTheFlag) {
    test::storeSetting("Flag_option_duree", "1");
    test::storeSetting("date_debut", "05/10/1999");
    test::storeSetting("date_fin", "20/10/1999");
    forms::Form mainWindow("frmMain");
    mainWindow.Show();
    auto* card = new test::StandInCard(forms::FormKind::MdiChild);
    card->Show();

    frmOptionDuree* d = openDialog();
    box(d, "TxtDateDebut")->setText("pas une date"); // not tested while unticked
    tickBox(d)->click();
    button(d, "CmdOk")->click();
    EXPECT_TRUE(responder.messages().empty());
    // With the box unticked, OK writes only the flag as "0", keeps the stored dates and does not
    // read the date boxes.
    EXPECT_EQ(storedTeacherSetting("Flag_option_duree"), "0");
    EXPECT_EQ(storedTeacherSetting("date_debut"), "05/10/1999");
    EXPECT_EQ(storedTeacherSetting("date_fin"), "20/10/1999");
    EXPECT_FALSE(session().FlagOptionDuree);
    // The card is reloaded even though only the flag changed.
    EXPECT_EQ(card->reloads(), 1);
    EXPECT_FALSE(forms::openForms().contains(d));
    card->Unload();
    mainWindow.Unload();
}

// A refused date: the message, the box emptied and focused, nothing saved, the end not
// tested when the start is refused, the dialog open.
TEST_F(PeriodDialog, RefusedDates) {
    struct Case {
        const char* start;
        const char* end;
        bool startRefused;
    };
    // startRefused names the box the message concerns. When both dates are bad, only the start is
    // tested, so the end's text stays as typed.
    const Case cases[] = {
        {"", "15/11/1999", true},     {"abc", "15/11/1999", true},
        {"31/02/2000", "", true},     {"01/09/1999 10:00", "15/11/1999", true},
        {"01/09/1999", "", false},    {"01/09/1999", "13/13/1999", false},
        {"01/09/1999", "1/2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.end);
        frmOptionDuree* d = openDialog();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        tickBox(d)->click();
        box(d, "TxtDateDebut")->setText(QString::fromUtf8(c.start));
        box(d, "TxtDateFin")->setText(QString::fromUtf8(c.end));
        // The message box shown here is real, not answered by the responder, so focus returning to
        // the refused box can be observed once it closes.
        test::RealMessageBox boxes;
        QTest::mouseClick(button(d, "CmdOk"), Qt::LeftButton);
        boxes.waitForFocusBack();

        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, kMsgDate);
        EXPECT_EQ(boxes.boxes()[0].buttons, QStringList{"OK"});
        EXPECT_EQ(boxes.boxes()[0].title, "Ovane");
        forms::TextBox* refuse = c.startRefused ? box(d, "TxtDateDebut") : box(d, "TxtDateFin");
        forms::TextBox* other = c.startRefused ? box(d, "TxtDateFin") : box(d, "TxtDateDebut");
        EXPECT_EQ(refuse->text(), "");
        EXPECT_EQ(other->text(), QString::fromUtf8(c.startRefused ? c.end : c.start));
        EXPECT_TRUE(refuse->hasFocus());
        EXPECT_TRUE(d->isLoaded());
        EXPECT_EQ(storedTeacherSetting("Flag_option_duree"), "<absent>");
        EXPECT_EQ(storedTeacherSetting("date_debut"), "<absent>");

        // Unticking lets it close.
        tickBox(d)->click();
        button(d, "CmdCancel")->click();
        EXPECT_FALSE(d->isLoaded());
        QApplication::processEvents();
    }
}

TEST_F(PeriodDialog, AnEmptyDateHoldsBackOkCloseAndCancel) {
    frmOptionDuree* d = openDialog();
    tickBox(d)->click();
    box(d, "TxtDateFin")->clear();
    // All four ways of closing are held back by the empty end date. That includes a close by the
    // program from the MDI form, which asks no save question yet still tests the dates.
    for (const auto& closeDialog : std::initializer_list<std::function<void()>>{
             [d] { button(d, "CmdOk")->click(); }, [d] { d->Unload(UnloadMode::FromControlMenu); },
             [d] { button(d, "CmdCancel")->click(); },
             [d] { d->Unload(UnloadMode::FromMdiForm); }}) {
        responder.clear();
        closeDialog();
        EXPECT_EQ(responder.texts(), QStringList{kMsgDate});
        EXPECT_TRUE(d->isLoaded());
        // The session flag, set when the box was ticked, stays set while the dialog remains open.
        EXPECT_TRUE(session().FlagOptionDuree); // still follows the ticked box
    }
    EXPECT_EQ(storedTeacherSetting("Flag_option_duree"), "<absent>");
    tickBox(d)->click();
    responder.clear();
    button(d, "CmdCancel")->click();
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_FALSE(d->isLoaded());
}

TEST_F(PeriodDialog, ClosingWithoutSavingRereadsTheSession) {
    test::storeSetting("date_debut", "05/10/1999");
    test::storeSetting("date_fin", "20/10/1999");
    struct Case {
        const char* name;
        std::function<void(frmOptionDuree*, forms::MsgBoxResponder&)> closeDialog;
    };
    // Each of these closes saves nothing. The session goes back to the stored dates, 05/10 and
    // 20/10, and to an unset flag, since no flag is stored.
    const Case cases[] = {
        {"Annuler", [](frmOptionDuree* d, auto&) { button(d, "CmdCancel")->click(); }},
        {"case de fermeture, Non",
         [](frmOptionDuree* d, forms::MsgBoxResponder& r) {
             r.answer(MsgResult::No);
             d->Unload(UnloadMode::FromControlMenu);
         }},
        {"fermeture de la fenêtre principale",
         [](frmOptionDuree* d, auto&) { d->Unload(UnloadMode::FromCode); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmOptionDuree* d = openDialog();
        tickBox(d)->click();
        box(d, "TxtDateDebut")->setText("01/10/1999");
        EXPECT_TRUE(session().FlagOptionDuree);
        c.closeDialog(d, responder);
        EXPECT_FALSE(d->isLoaded());
        EXPECT_FALSE(session().FlagOptionDuree);
        EXPECT_EQ(session().DateDebutPerso, QDate(1999, 10, 5));
        EXPECT_EQ(session().DateFinPerso, QDate(1999, 10, 20));
        EXPECT_EQ(storedTeacherSetting("Flag_option_duree"), "<absent>");
        EXPECT_EQ(storedTeacherSetting("date_debut"), "05/10/1999");
        QApplication::processEvents();
    }
}

TEST_F(PeriodDialog, TheCloseBoxQuestion) {
    // Yes saves, refreshes and closes.
    {
        frmOptionDuree* d = openDialog();
        tickBox(d)->click();
        box(d, "TxtDateDebut")->setText("03/09/1999");
        // The responder gives Yes to the next box. Unload returns true only when the dialog
        // actually closed.
        responder.answer(MsgResult::Yes);
        EXPECT_TRUE(d->Unload(UnloadMode::FromControlMenu));
        ASSERT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(responder.messages()[0].text, kMsgSaveQuestion);
        // Three buttons and no icon, so Cancel is a choice, and it keeps the dialog open.
        EXPECT_EQ(responder.messages()[0].buttons, forms::MsgButtons::YesNoCancel);
        EXPECT_EQ(responder.messages()[0].icon, forms::MsgIcon::None);
        EXPECT_EQ(storedTeacherSetting("Flag_option_duree"), "1");
        EXPECT_EQ(storedTeacherSetting("date_debut"), "03/09/1999");
        EXPECT_EQ(session().DateDebutPerso, QDate(1999, 9, 3));
        QApplication::processEvents();
    }
    // Cancel keeps it open, the question comes even with nothing changed, also when Windows
    // shuts down; a close by the program asks nothing.
    {
        responder.clear();
        frmOptionDuree* d = openDialog();
        responder.answer(MsgResult::Cancel);
        EXPECT_FALSE(d->Unload(UnloadMode::FromControlMenu));
        EXPECT_TRUE(d->isLoaded());
        responder.answer(MsgResult::Cancel);
        EXPECT_FALSE(d->Unload(UnloadMode::AppWindows));
        EXPECT_EQ(responder.texts(), QStringList({kMsgSaveQuestion, kMsgSaveQuestion}));
        responder.clear();
        EXPECT_TRUE(d->Unload(UnloadMode::FromMdiForm));
        EXPECT_TRUE(responder.messages().empty());
    }
}

TEST_F(PeriodDialog, TheFramesRealCloseButtonAsksTheQuestion) {
    // With an MDI area set, the dialog opens in a sub-window that has a close button and no
    // minimise button.
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    forms::setMdiArea(&area);
    frmOptionDuree* d = openDialog();
    ASSERT_NE(d->subWindow(), nullptr);
    EXPECT_FALSE(d->subWindow()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(d->subWindow()->windowFlags() & Qt::WindowCloseButtonHint);
    responder.answer(MsgResult::No);
    d->subWindow()->close();
    EXPECT_EQ(responder.texts(), QStringList{kMsgSaveQuestion});
    EXPECT_FALSE(d->isLoaded());
    // The area is unset before the local QMdiArea is destroyed at the end of the test.
    forms::setMdiArea(nullptr);
    QApplication::processEvents();
}

TEST_F(PeriodDialog, SingleInstanceShownWithoutReloading) {
    frmOptionDuree* d = openDialog();
    tickBox(d)->click();
    box(d, "TxtDateFin")->setText("01/11/1999");
    EXPECT_EQ(forms::defaultInstance("frmOptionDuree"), d);
    d->Show(); // already open: nothing reloads
    EXPECT_EQ(box(d, "TxtDateFin")->text(), "01/11/1999");
    EXPECT_EQ(forms::openForms().count(d), 1);
}

TEST_F(PeriodDialog, DefaultPlacementThenTheSavedOne) {
    frmOptionDuree* d = openDialog();
    // The default width is 0.6 × 12000 of the main window, and the top is HautMain 300 + 1500 =
    // 1800.
    EXPECT_FLOAT_EQ(d->Width(), 7200);
    EXPECT_FLOAT_EQ(d->Height(), 3600);
    EXPECT_FLOAT_EQ(d->Left(), 2400);
    EXPECT_FLOAT_EQ(d->Top(), 1800);
    d->Move(600, 900, 6465, 3195);
    button(d, "CmdCancel")->click();
    // Cancel still saves the placement, in whole twips, under the OptionDuree_ keys that the next
    // opening reads.
    EXPECT_EQ(storedTeacherSetting("OptionDuree_Width"), "6465");
    EXPECT_EQ(storedTeacherSetting("OptionDuree_Height"), "3195");
    EXPECT_EQ(storedTeacherSetting("OptionDuree_Left"), "600");
    EXPECT_EQ(storedTeacherSetting("OptionDuree_Top"), "900");
    QApplication::processEvents();

    // The next opening takes the stored placement.
    frmOptionDuree* e = openDialog();
    EXPECT_FLOAT_EQ(e->Width(), 6465);
    EXPECT_FLOAT_EQ(e->Height(), 3195);
    EXPECT_FLOAT_EQ(e->Left(), 600);
    EXPECT_FLOAT_EQ(e->Top(), 900);
}

TEST_F(PeriodDialog, ProportionalLayout) {
    frmOptionDuree* d = openDialog();
    d->Move(0, 0, 6465, 3195);
    // Form_Resize is called directly, so the layout is in place before it is read.
    d->Form_Resize();
    EXPECT_NEAR(forms::twipsWidth(button(d, "CmdOk")), 1075.1f, 0.05f);
    // At 6465 x 3195, CmdOk is 1075.1 twips wide with a 7.85 point font. Doubling the window below
    // doubles both.
    EXPECT_NEAR(forms::fontSize(button(d, "CmdOk")), 7.85f, 0.005f);
    EXPECT_NEAR(forms::twipsTop(button(d, "CmdCancel")), forms::twipsTop(button(d, "CmdOk")),
                0.01f);

    // A real resize lays it out again.
    d->Move(0, 0, 2 * 6465, 2 * 3195);
    QApplication::processEvents();
    EXPECT_NEAR(forms::twipsWidth(button(d, "CmdOk")), 2 * 1075.1f, 0.1f);
    EXPECT_NEAR(forms::fontSize(button(d, "CmdOk")), 2 * 7.85f, 0.01f);
}

// A control added to the dialog that its layout does not place is a fault when the dialog is
// laid out.
TEST_F(PeriodDialog, AControlWithoutAPlaceIsALayoutFault) {
    frmOptionDuree* d = openDialog();
    test::RecordedFaults recorded;
    auto* added = new forms::CheckBox(d, "ChkNew");
    added->show(); // the dialog is shown already
    d->Move(0, 0, 7000, 3500);
    QApplication::processEvents();
    // Recording ends before the added box is deleted, so only faults from the resize are compared.
    recorded.stop();
    delete added;
    EXPECT_FALSE(recorded.faults.isEmpty());
    for (const QString& fault : recorded.faults)
        EXPECT_EQ(fault, "frmOptionDuree: the layout gives no place to ChkNew");
}

// A window narrower or squatter than designed keeps its texts whole: a font the layout
// would make too big for its control is lowered until the text fits.
TEST_F(PeriodDialog, TextsFitInASquashedWindow) {
    frmOptionDuree* d = openDialog();
    // One short window (6465 x 1200) and one narrow window (3500 x 3195), each squashing the
    // dialog in a different direction.
    for (const auto& [w, h] : {std::pair{6465.f, 1200.f}, std::pair{3500.f, 3195.f}}) {
        SCOPED_TRACE(w);
        d->Move(0, 0, w, h);
        QApplication::processEvents();
        d->Form_Resize();
        for (QLabel* l : {static_cast<QLabel*>(label(d, "LblActiverChoix")),
                          static_cast<QLabel*>(label(d, "LblDateDebut")),
                          static_cast<QLabel*>(label(d, "LblDateFin"))}) {
            SCOPED_TRACE(l->objectName().toStdString());
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width());
            // The line height must fit the label's height with 2 pixels to spare, and the text
            // must fit its contents width.
            EXPECT_LE(l->fontMetrics().ascent() + l->fontMetrics().descent(), l->height() + 2);
        }
        // The font is at most 8 points per 4575 twips of label width; a label 2287.5 twips wide,
        // for example, gets at most 4 points.
        EXPECT_LE(forms::fontSize(label(d, "LblDateDebut")),
                  8 * forms::twipsWidth(label(d, "LblDateDebut")) / 4575);
        // For a button or a text box, only the ascent has to fit within its height.
        for (QWidget* b : {static_cast<QWidget*>(button(d, "CmdOk")),
                           static_cast<QWidget*>(box(d, "TxtDateFin"))})
            EXPECT_LE(b->fontMetrics().ascent(), b->height());
    }
}

} // namespace
