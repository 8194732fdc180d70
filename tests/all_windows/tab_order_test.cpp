// Every window opened as the teacher opens it and its whole tab order walked with real Tab
// keys: the focus visits the controls in their order and no handler shows a message on the
// way.

#include "program_fixture.h"

#include "options/dialog/frmOptions.h"
#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "report_card/window/frmAppreciation.h"
#include "shell/login/frm1ereUtilisation.h"
#include "shell/login/frmChangePass.h"
#include "shell/login/frmLoginMonoPoste.h"
#include "shell/login/frmPassword.h"
#include "shell/password/password_file.h"
#include "shell/windows/frmAbout.h"
#include "support/window_controls.h"

#include <QAction>
#include <QFile>
#include <QTabBar>

#include <functional>

using namespace ovane;
using namespace ovane::test;

namespace {

// The name of a control as its window knows it: "txtFields(1)" for a member of an array.
QString controlName(const QWidget* control) {
    return control ? forms::controlKey(control) : QStringLiteral("<none>");
}

// Presses Tab until the focus is back on the control it started from: the controls visited
// in order, each once however many keys it takes to cross it (a grid's cells). A window
// whose focus never leaves its first control gives that control twice.
QStringList tabWalk(forms::Form* form) {
    const QWidget* start = form->ActiveControl();
    QStringList visited{controlName(start)};
    for (int key = 0; key < 80; ++key) {
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != form->window())
            break; // the focus left the window
        QTest::keyClick(focused, Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QString now = controlName(form->ActiveControl());
        const bool left = visited.size() > 1;
        if (form->ActiveControl() == start && (left || key == 12)) {
            visited << now;
            break;
        }
        if (now != visited.last())
            visited << now;
    }
    return visited;
}

// `order` as a cycle beginning at `first`, back to it at the end.
QStringList cycle(const QStringList& order, const QString& first) {
    const qsizetype at = order.indexOf(first);
    if (at < 0)
        return order;
    QStringList out = order.mid(at) + order.mid(0, at);
    out << first;
    return out;
}

QStringList suite(const QString& prefix, int from, int to, bool indexed = false) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << (indexed ? QStringLiteral("%1(%2)").arg(prefix).arg(i)
                        : prefix + QString::number(i));
    return out;
}

class TabOrder : public ProgramTest {
protected:
    // Walks the window from the control it opened on and compares with `order`, the window's
    // controls in their tab order.
    void checkTabOrder(forms::Form* form, const QStringList& order) {
        ASSERT_NE(form, nullptr);
        if (!form->isMdiChild()) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        settle();
        responder.clear();
        const QString first = controlName(form->ActiveControl());
        EXPECT_TRUE(order.contains(first)) << "opens on " << first.toStdString();
        EXPECT_EQ(tabWalk(form).join(' '), cycle(order, first).join(' '));
        EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();
    }
    // A window shown as its opener shows it (modeless here, so that the test goes on).
    template <class F> F* showForm(F* form) {
        form->Show();
        return form;
    }
};

} // namespace

TEST_F(TabOrder, WindowsOfTheMainWindow) {
    const struct {
        const char* item;
        QStringList order;
        std::function<void(forms::Form*)> prepare;
    } windows[] = {
        {"mnuFileNew",
         QStringList{"Combo1", "Command1", "TextPrenom", "TextDateNaiss", "TextClasse"} +
             suite("RichTextBox", 1, 10, true) + QStringList{"AprGrale"},
         {}},
        {"mnuRleveNotes",
         {"CboMat", "CboEleve", "DBGrid1", "TxtClasse", "CmdOk", "CmdAfficher", "TxtPrenom",
          "TxtDate1", "TxtDate2"},
         {}},
        {"mnuPeriode",
         {"ChkActiverChoix", "TxtDateDebut", "TxtDateFin", "CmdOk", "CmdCancel"},
         [](forms::Form* f) { // the dates can be typed while the box is ticked
             auto* tick = control<forms::CheckBox>(*f, QStringLiteral("ChkActiverChoix"));
             QTest::keyClick(tick, Qt::Key_Space);
             ASSERT_EQ(tick->Value(), 1);
         }},
        {"mnuViewDataELEVES2", {"DBGrid1", "CmdOk"}, {}},
        {"mnuViewDataEXAMENS2",
         {"Combo1", "Text3", "DBGrid1", "CmdOk"},
         [](forms::Form* f) { // the list cannot be left before a subject is chosen
             auto* subjects = test::control<forms::ComboBox>(*f, "Combo1");
             QTest::keyClick(subjects, Qt::Key_Down);
             ASSERT_EQ(subjects->ListIndex(), 0);
         }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.item);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        auto* form = command<forms::Form>(QString::fromLatin1(w.item));
        ASSERT_NE(form, nullptr);
        if (!form->isMdiChild()) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        if (w.prepare)
            w.prepare(form);
        checkTabOrder(form, w.order);
        responder.answer(forms::MsgResult::No);
        form->Unload();
        settle();
    }
}

TEST_F(TabOrder, TheOptionsDialogPageByPage) {
    auto* options = command<frmOptions>(QStringLiteral("mnuViewOptions"));
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(options));
    auto* tabControl = control<forms::TabControl>(*options, QStringLiteral("SSTab1"));
    const QStringList buttons{"cmdOK", "cmdCancel", "cmdApply"};
    const struct {
        int page;
        QStringList controls;
    } pages[] = {
        {2, suite("ValCoefMat", 1, 10, true) + QStringList{"ChkFormatNote"}}, // in front at first
        {3, {"TxtDebut1", "TxtFin1", "TxtDebut2", "TxtFin2", "TxtDebut3", "TxtFin3"}},
        {0, {"Slider1", "TxtMoy", "Slider2", "TxtMin"}},
        // The rows down the page: maximum, minimum, average capacity.
        {1, {"ChkMax", "ChkMin", "ChkMoy", "TxtNbCar", "TxtNbCarG", "TxtH", "TxtV", "TxtZoom"}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        if (tabControl->currentIndex() != p.page) {
            // The page brought to the front from the keyboard, on the tabs.
            QTabBar* tabs = tabControl->tabBar();
            tabs->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 4 && tabControl->currentIndex() != p.page; ++i)
                QTest::keyClick(tabs,
                                tabControl->currentIndex() < p.page ? Qt::Key_Right : Qt::Key_Left);
            settle();
            ASSERT_EQ(tabControl->currentIndex(), p.page);
        }
        checkTabOrder(options, QStringList{"SSTab1"} + p.controls + buttons);
    }
}

TEST_F(TabOrder, TheLoginAndItsDialogs) {
    auto* login = showForm(new frmLoginMonoPoste);
    checkTabOrder(login, {"LogUserName", "txtPassword", "DateDebutTrim", "ComboClasse", "cmdOK",
                          "Mem", "ChangerPass", "cmdCancel"});
    EXPECT_EQ(control<forms::ComboBox>(*login, "ComboClasse")->ListCount(), 1)
        << "leaving the user box filled it";
    login->Unload();

    checkTabOrder(showForm(new frmPassword), {"Pass1", "Pass2", "CommandOK", "CommandAnul"});

    // The new-password boxes are reached once the old password is right.
    ASSERT_TRUE(writePassword(1, static_cast<int16_t>(teacher), QStringLiteral("DUPONT"),
                              QStringLiteral("ancien"), 0));
    session().NumEnrPass = 1;
    auto* changePass = showForm(new frmChangePass);
    ASSERT_TRUE(QTest::qWaitForWindowActive(changePass));
    QTest::keyClicks(control<forms::TextBox>(*changePass, "AncienPass"), QStringLiteral("ancien"));
    checkTabOrder(changePass, {"CommandAnul", "AncienPass", "Pass1", "Pass2", "CommandOK"});

    auto* firstUse = showForm(new frm1ereUtilisation);
    ASSERT_TRUE(QTest::qWaitForWindowActive(firstUse));
    auto* TxtBahu = control<forms::TextBox>(*firstUse, "TxtBahu");
    auto* TxtNom = control<forms::TextBox>(*firstUse, "TxtNom");
    QTest::keyClicks(TxtBahu, QStringLiteral("École"));
    QTest::keyClick(TxtBahu, Qt::Key_Tab);
    QTest::keyClicks(TxtNom, QStringLiteral("DUPONT")); // a name, or no leaving it
    QTest::keyClick(TxtNom, Qt::Key_Backtab);
    checkTabOrder(firstUse, {"TxtBahu", "TxtNom", "TxtPrenom", "TxtClasse", "TxtMdP", "TxtConfirm",
                             "CmdContinue"});
}

TEST_F(TabOrder, ThePickerAndTheAboutBox) {
    QFile phrases(database.folder() + QStringLiteral("/Appréciations.txt"));
    ASSERT_TRUE(phrases.open(QIODevice::WriteOnly));
    phrases.write("Bon travail\r\n");
    phrases.close();
    checkTabOrder(showForm(new frmAppreciation),
                  {"text1", "Option1(0)", "Text2", "Command1", "Command2"});
    checkTabOrder(showForm(new frmAbout), {"cmdOK"});
}

// The record forms, entered with a click in their first box.
TEST_F(TabOrder, TheRecordForms) {
    const struct {
        const char* name;
        QStringList order;
    } windows[] = {
        {"frmCLASSES", {"txtFields(0)", "cmdAdd", "cmdDelete", "cmdUpdate"}},
        {"frmPROFESSEURS",
         {"txtFields(1)", "txtFields(2)", "cmdAdd", "cmdDelete", "cmdUpdate", "cmdGrid"}},
        {"frmGrilleProf", {"DBGrid1", "CmdOk"}},
        {"frmELEVES",
         {"txtFields(1)", "txtFields(2)", "txtFields(3)", "chkFields(4)", "txtFields(5)", "cmdAdd",
          "cmdDelete", "cmdUpdate", "cmdGrid"}},
        {"frmMATIERES",
         {"txtFields(0)", "txtFields(1)", "cmdAdd", "cmdDelete", "cmdRefresh", "cmdUpdate",
          "cmdGrid"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        forms::Form* form = forms::createForm(QString::fromLatin1(w.name));
        ASSERT_NE(form, nullptr);
        form->Show();
        if (!form->isMdiChild()) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        }
        settle();
        const QString firstControl = w.order.first();
        QWidget* firstWidget = nullptr;
        for (QWidget* c : form->findChildren<QWidget*>())
            if (controlName(c) == firstControl)
                firstWidget = c;
        ASSERT_NE(firstWidget, nullptr);
        QTest::mouseClick(firstWidget, Qt::LeftButton);
        checkTabOrder(form, w.order);
        form->Unload();
        settle();
    }
}
