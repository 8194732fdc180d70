// The menu shortcuts answer from every kind of control of the main window's child windows,
// keys sent to the focused control as the keyboard sends them (a text box's own use of
// Ctrl+A, Ctrl+C... gives way to the menu).

#include "windows_test_support.h"

#include "platform/forms/controls.h"
#include "platform/forms/rich_text_edit.h"
#include "platform/grid/db_grid.h"
#include "shell/windows/frmMain.h"
#include "support/fixture_db.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTableView>
#include <QTest>
#include <functional>

using namespace ovane;
using ovane::forms::FormKind;
using ovane::test::StandInForm;

namespace {

class MenuShortcuts : public ovane::test::WindowsTest {};

// Tries each of the nine focus cases with each of the fourteen menu items, 126 key presses, each
// expected to fire its action exactly once.
TEST_F(MenuShortcuts, AnswerTheSameFromEveryKindOfControl) {
    frmMain* main = test::showMainWindow();
    ASSERT_TRUE(main->isActiveWindow());
    // The windows the commands open, standing in for the real ones.
    for (const char* name : {"frmDocument", "frmReleveNotes", "frmOptionDuree", "frmCLASSES"})
        registerStandIn(name, FormKind::MdiChild);
    for (const char* name : {"frmGrilleEleve", "FrmGrille", "frmOptions"})
        registerStandIn(name, FormKind::Window);

    // A child window holding one control of each kind.
    registerStandIn("frmHote", FormKind::MdiChild);
    auto* host = static_cast<StandInForm*>(forms::createForm("frmHote"));
    host->Show();
    host->subWindow()->resize(700, 500);
    auto* text = new forms::TextBox(host, "Text1");
    text->setText("Dupont");
    auto* locked = new forms::TextBox(host, "Text2");
    locked->setText("Jean");
    locked->setLocked(true);
    auto* rich = new forms::RichTextEdit(host, "RichTextBox1");
    rich->setText("Des progrès", forms::kColorBlue);
    auto* list = new forms::ComboBox(host, "Combo1", forms::ComboBox::DropDownList);
    list->addItem("Français");
    auto* combo = new forms::ComboBox(host, "Combo2", forms::ComboBox::DropDownCombo);
    auto* check = new forms::CheckBox(host, "Check1", "Case");
    auto* button = new forms::CommandButton(host, "Command1", "OK");
    // The grid needs a row to edit: one pupil in CE1 gives it row 0, which the last focus case
    // opens for editing.
    test::FixtureDb fx;
    fx.addClass("CE1", fx.addTeacher("DURAND", "Anne"));
    fx.addPupil("MARTIN", "Paul", QDate(2015, 3, 1), true, "CE1");
    grid::DataControl data;
    data.setDatabaseName(fx.path());
    data.setRecordSource("SELECT Nom, Prénom FROM ELEVES;");
    auto* grid = new grid::DBGrid(host);
    grid->setDataSource(&data);
    ASSERT_NO_THROW(data.refresh());
    // Stacks the controls in a column: 24-pixel controls 30 apart, the rich box and grid 80 high
    // and 90 apart; e.g. text at y 0, locked at 30, rich at 60, list at 150.
    int y = 0;
    for (QWidget* w :
         std::initializer_list<QWidget*>{text, locked, rich, list, combo, check, button, grid}) {
        w->setGeometry(10, y, 300, w == rich || w == grid ? 80 : 24);
        y += w == rich || w == grid ? 90 : 30;
        w->show();
    }

    struct Control {
        const char* what;
        std::function<void()> focus; // gives it the focus as a click or Tab would
    } controls[] = {
        {"text box", [&] { text->setFocus(); }},
        {"locked text box", [&] { locked->setFocus(); }},
        {"rich-text box", [&] { rich->setFocus(); }},
        {"drop-down list", [&] { list->setFocus(); }},
        {"combo box", [&] { combo->setFocus(); }},
        {"check box", [&] { check->setFocus(); }},
        {"button", [&] { button->setFocus(); }},
        {"grid", [&] { grid->setFocus(); }},
        {"grid cell being edited",
         [&] {
             grid->setFocus();
             // Opens an editor on row 0, column 0, so the key starts from the cell's editor rather
             // than from the view.
             grid->view()->edit(grid->view()->model()->index(0, 0));
         }},
    };
    const char* items[] = {"mnuFileNew",          "mnuFileSave",        "mnuFilePrint",
                           "mnuCouper",           "mnuCopier",          "mnuColler",
                           "mnuCouleurRouge",     "mnuCouleurBleu",     "mnuRleveNotes",
                           "mnuPeriode",          "mnuViewDataELEVES2", "mnuViewDataCLASSES2",
                           "mnuViewDataEXAMENS2", "mnuViewOptions"};
    for (const Control& control : controls) {
        for (const char* item : items) {
            // Back to the host, its control focused; the windows opened meanwhile closed.
            for (forms::Form* form : forms::openForms())
                if (form != main && form != host)
                    form->Unload();
            // Reactivates the main window and waits for it, since a window opened by the last item
            // may have taken activation.
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main));
            test::control<QMdiArea>(*main, "mdiArea")->setActiveSubWindow(host->subWindow());
            control.focus();
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            // The focused widget must lie inside the host, or the key would not start from that
            // kind of control; the grid's cell editor also counts, as it sits inside the host.
            ASSERT_TRUE(focused && host->isAncestorOf(focused)) << control.what;

            QAction* action = main->action(item);
            int triggered = 0;
            // Counts triggers of this item only; disconnecting after the key keeps later items
            // from adding to this count.
            const auto counting =
                QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
            // Sends the first key of the action's own shortcut; one trigger means the control did
            // not swallow the key and the menu did not fire it twice.
            const QKeyCombination key = action->shortcut()[0];
            QTest::keyClick(focused, key.key(), key.keyboardModifiers());
            QApplication::processEvents();
            QObject::disconnect(counting);
            EXPECT_EQ(triggered, 1) << item << " from the " << control.what;
        }
    }
}

} // namespace
