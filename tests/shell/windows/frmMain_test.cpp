#include "windows_test_support.h"

#include "platform/forms/controls.h"
#include "platform/forms/rich_text_edit.h"
#include "shell/core/commands.h"
#include "shell/core/settings_catalogue.h"
#include "shell/windows/edit_commands.h"
#include "shell/windows/frmMain.h"
#include "support/stored_settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <stdexcept>

using namespace ovane;
using ovane::forms::FormKind;
using ovane::forms::FormWindowState;
using ovane::test::StandInForm;

namespace {

// Geometry set on a shown window of its own reads back within a few pixels (its frame).
constexpr float kTol = 75; // twips: five pixels at 96 DPI

// The EditCommands fixture derives from this one, so both can use open and captions.
class MainWindow : public ovane::test::WindowsTest {
protected:
    // A loaded and shown main window, active, as Main leaves it.
    StandInForm* open(const QString& name, FormKind kind) {
        registerStandIn(name, kind);
        auto* form = static_cast<StandInForm*>(forms::createForm(name));
        form->setCaption(name);
        form->Show();
        return form;
    }

    // A QPointer turns null once its form is deleted, so a closed form lists as "<gone>" instead
    // of being read through a dangling pointer.
    static QStringList captions(const QList<QPointer<forms::Form>>& forms) {
        QStringList out;
        for (const auto& f : forms)
            out << (f ? f->Caption() : QStringLiteral("<gone>"));
        return out;
    }
};

// One row of kMenuItems; an empty shortcut string gives an empty QKeySequence, which is what an
// item without a shortcut must have.
struct MenuItem {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool visible;
};

// Every item of the menus, with its access letter, shortcut and whether it shows at load.
const MenuItem kMenuItems[] = {
    {"mnuFileNew", "&Nouveau bilan", "Ctrl+N", true},
    {"mnuFileClose", "&Fermer", "", true},
    {"mnuFileSave", "Enre&gistrer", "Ctrl+S", true},
    {"mnuFilePageSetup", "&Mise en page...", "", true},
    {"mnuFilePrint", "&Imprimer", "Ctrl+P", true},
    {"mnuFileExit", "&Quitter", "", true},
    {"mnuCouper", "Co&uper", "Ctrl+X", true},
    {"mnuCopier", "Cop&ier", "Ctrl+C", true},
    {"mnuColler", "Co&ller", "Ctrl+V", true},
    {"mnuCouleurRouge", "En rou&ge", "Ctrl+R", true},
    {"mnuCouleurBleu", "En &bleu", "Ctrl+B", true},
    {"mnuRleveNotes", "Relevé de no&tes...", "Ctrl+T", true},
    {"mnuPeriode", "&Période du bilan...", "Ctrl+I", true},
    {"mnuViewDataELEVES2", "E&lèves...", "Ctrl+E", true},
    {"mnuViewDataPROFESSEURS2", "P&rofesseur...", "Ctrl+F", false},
    {"mnuViewDataCLASSES2", "&Classes...", "Ctrl+L", true},
    {"mnuViewDataEXAMENS2", "Note d'e&xamen...", "Ctrl+A", true},
    {"mnuViewToolbar", "Barre d'&outils", "", true},
    {"mnuViewStatusBar", "Barre d'&état", "", true},
    {"mnuCascade", "En c&ascade", "", true},
    {"mnuViewRefresh", "&Rafraîchir", "", false},
    {"mnuViewOptions", "Op&tions...", "Ctrl+O", true},
    {"mnuHelpContents", "&Sommaire", "", true},
    {"mnuHelpSearch", "A&ide sur...", "", true},
    {"mnuHelpAbout", "À &propos d'Ovane...", "", true},
};

TEST_F(MainWindow, MenusAsDesigned) {
    frmMain* main = test::showMainWindow();
    for (const MenuItem& item : kMenuItems) {
        SCOPED_TRACE(item.name);
        // ASSERT_NE inside the loop ends the whole test at the first missing item; SCOPED_TRACE
        // names it in the failure.
        QAction* action = main->action(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
        EXPECT_EQ(action->isVisible(), item.visible);
    }
    // The menus, in order, with their access letters.
    QStringList menus;
    for (QAction* menu : test::control<QMenuBar>(*main, "menuBar")->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&Fichier", "E&dition", "&Saisie", "Aff&ichage", "&?"}));
    // Hidden at all times: the four recent-file items, their separator, the help separator.
    const QList<QAction*> mru = main->findChildren<QAction*>("mnuFileMRU");
    ASSERT_EQ(mru.size(), 4);
    for (QAction* a : mru)
        EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(main->action("mnuFileBar6")->isVisible());
    EXPECT_FALSE(main->action("mnuHelpBar1")->isVisible());
    EXPECT_TRUE(main->action("mnuFileBar1")->isVisible());
    // Both bars' items carry their check mark at start.
    EXPECT_TRUE(main->action("mnuViewToolbar")->isChecked());
    EXPECT_TRUE(main->action("mnuViewStatusBar")->isChecked());
    EXPECT_EQ(main->Caption(), "Ovane");
}

TEST_F(MainWindow, HiddenItemsShortcutDoesNothing) {
    frmMain* main = test::showMainWindow();
    registerStandIn("frmPROFESSEURS", FormKind::MdiChild);
    registerStandIn("frmCLASSES", FormKind::MdiChild);
    auto count = [](const QString& name) {
        int n = 0;
        for (forms::Form* f : forms::openForms())
            n += f->name() == name;
        return n;
    };
    // Ctrl+F belongs to the hidden teachers item, so no teachers form may open from it.
    QTest::keyClick(main, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(count("frmPROFESSEURS"), 0);
    // The same way, a visible item's shortcut opens its window.
    QTest::keyClick(main, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(count("frmCLASSES"), 1);
    // Calling the hidden item's handler still opens the teachers form (it is only hidden).
    main->mnuViewDataPROFESSEURS2_Click(4);
    EXPECT_EQ(count("frmPROFESSEURS"), 1);
}

TEST_F(MainWindow, ToolbarAndStatusBar) {
    frmMain* main = test::showMainWindow();
    QStringList keys, tips;
    // Each toolbar button carries its key in the action's data; the list must read in button order
    // and every button needs an icon.
    for (QAction* button : test::control<QToolBar>(*main, "tbToolBar")->actions()) {
        keys << button->data().toString();
        tips << button->toolTip();
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_EQ(keys, QStringList({"New", "Save", "Print", "Cut", "Copy", "Paste"}));
    EXPECT_EQ(tips,
              QStringList({"Nouveau", "Enregistrer", "Imprimer", "Couper", "Copier", "Coller"}));
    EXPECT_EQ(test::statusPanel(*main, 1)->text(), "Utilisateur : DUPONT");
    EXPECT_EQ(test::statusPanel(*main, 2)->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(test::statusPanel(*main, 3)->text(), "MAJ");
    EXPECT_EQ(test::statusPanel(*main, 4)->text(), "NUM");

    // Toolbar key "New" opens a report card; an unknown key does nothing.
    registerStandIn("frmDocument", FormKind::MdiChild);
    // Keys are matched exactly: "new" differs in case and "Nouveau" is a tooltip, so neither opens
    // a card; triggering the first button, key "New", opens one.
    main->tbToolBar_ButtonClick("new");
    main->tbToolBar_ButtonClick("Nouveau");
    EXPECT_EQ(main->reportCardCount(), 0);
    test::control<QToolBar>(*main, "tbToolBar")->actions().first()->trigger();
    EXPECT_EQ(main->reportCardCount(), 1);

    // The bars' items flip their mark and the bar.
    main->action("mnuViewToolbar")->trigger();
    EXPECT_FALSE(main->action("mnuViewToolbar")->isChecked());
    EXPECT_FALSE(test::control<QToolBar>(*main, "tbToolBar")->isVisible());
    main->mnuViewToolbar_Click();
    EXPECT_TRUE(main->action("mnuViewToolbar")->isChecked());
    EXPECT_TRUE(test::control<QToolBar>(*main, "tbToolBar")->isVisible());
    main->mnuViewStatusBar_Click();
    EXPECT_FALSE(test::control<QStatusBar>(*main, "sbStatusBar")->isVisible());
}

TEST_F(MainWindow, ReportCardsAreNumberedAndNumbersNeverReused) {
    frmMain* main = test::showMainWindow();
    // Without a report card window the command does nothing.
    registerNoWindow("frmDocument");
    main->mnuFileNew_Click();
    EXPECT_EQ(main->reportCardCount(), 0);

    registerStandIn("frmDocument", FormKind::MdiChild);
    QList<QPointer<forms::Form>> cards;
    for (int i = 0; i < 3; ++i) {
        main->mnuFileNew_Click();
        // Each new card is the last of openForms, so cards holds them in creation order for the
        // caption check.
        cards << forms::openForms().last();
    }
    EXPECT_EQ(captions(cards), QStringList({"Bilan 1", "Bilan 2", "Bilan 3"}));
    EXPECT_TRUE(cards[0]->isMdiChild());
    // Closing "Bilan 2" does not free its number: the next card, opened with Ctrl+N, must be
    // "Bilan 4", not "Bilan 2".
    cards[1]->Unload();
    QCoreApplication::processEvents();
    QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(forms::openForms().last()->Caption(), "Bilan 4");
}

// Resizes the main window to 12000 by 8000 twips and checks each child kind. A plain card goes to
// 20,20 at 95% by 75% of it, giving 11400 by 6000. A classes window goes to 50,50 at 6000 by 2400.
// The others keep their place.
TEST_F(MainWindow, ResizePublishesBasesAndLaysOutChildren) {
    frmMain* main = test::showMainWindow();
    StandInForm* card = open("frmDocument", FormKind::MdiChild);
    StandInForm* maxCard = open("frmDocument", FormKind::MdiChild);
    StandInForm* classes = open("frmCLASSES", FormKind::MdiChild);
    StandInForm* minClasses = open("frmCLASSES", FormKind::MdiChild);
    StandInForm* statement = open("frmReleveNotes", FormKind::MdiChild);
    StandInForm* grid = open("FrmGrille", FormKind::Window);
    minClasses->setWindowStateTo(FormWindowState::Minimized);
    maxCard->setWindowStateTo(FormWindowState::Maximized);
    statement->Move(300, 400, 5000, 3000);
    const float gridWidth = grid->Width();
    QCoreApplication::processEvents();
    // Read after processing events, so it is the position the minimised window actually took.
    const float minLeft = minClasses->Left();

    // Move takes left, top, width and height in twips; the session values checked below follow the
    // new size.
    main->Move(600, 900, 12000, 8000);
    QCoreApplication::processEvents();

    EXPECT_NEAR(session().LargeurMain, 12000, kTol);
    EXPECT_NEAR(session().HauteurMain, 8000, kTol);
    EXPECT_NEAR(session().HautMain, 900, kTol);
    EXPECT_FLOAT_EQ(card->Top(), 20);
    EXPECT_FLOAT_EQ(card->Left(), 20);
    // Each card size is checked twice: against the published session value times its share, and
    // against the figure it gives, 11400 wide and 6000 high.
    EXPECT_NEAR(card->Width(), session().LargeurMain * 0.95f, 15);
    EXPECT_NEAR(card->Width(), 11400, kTol);
    EXPECT_NEAR(card->Height(), session().HauteurMain * 0.75f, 15);
    EXPECT_NEAR(card->Height(), 6000, kTol);
    // The classes window's place and size do not depend on the main window: 50,50 and 6000 by 2400
    // here.
    EXPECT_FLOAT_EQ(classes->Top(), 50);
    EXPECT_FLOAT_EQ(classes->Left(), 50);
    EXPECT_NEAR(classes->Width(), 6000, kTol);
    EXPECT_NEAR(classes->Height(), 2400, kTol);
    // Maximised and minimised windows, the marks statement and the grids keep their place.
    EXPECT_EQ(maxCard->WindowState(), FormWindowState::Maximized);
    EXPECT_EQ(minClasses->WindowState(), FormWindowState::Minimized);
    EXPECT_FLOAT_EQ(minClasses->Left(), minLeft);
    EXPECT_FLOAT_EQ(statement->Left(), 300);
    EXPECT_FLOAT_EQ(statement->Width(), 5000);
    EXPECT_FLOAT_EQ(grid->Width(), gridWidth);
}

TEST_F(MainWindow, CloseSequenceClosesEveryWindowAndSavesPlacement) {
    frmMain* main = test::showMainWindow();
    QPointer<StandInForm> card = open("frmDocument", FormKind::MdiChild);
    QPointer<StandInForm> grid = open("FrmGrille", FormKind::Window);
    QPointer<StandInForm> hidden = open("frmOptions", FormKind::Window);
    // A hidden window is still loaded, and the log below shows it is asked too, after the others
    // in opening order.
    hidden->Hide();
    main->Move(400, 500, 9000, 7000);
    QCoreApplication::processEvents();

    QPointer<frmMain> guard(main);
    // Unload returns true when the close went through, after which no form may be left open.
    EXPECT_TRUE(main->Unload(forms::UnloadMode::FromControlMenu));
    QCoreApplication::processEvents();
    // Every window was asked in opening order, the hidden one too.
    EXPECT_EQ(log_.filter("QueryUnload"),
              QStringList(
                  {"frmDocument:QueryUnload", "FrmGrille:QueryUnload", "frmOptions:QueryUnload"}));
    EXPECT_TRUE(forms::openForms().isEmpty());
    // The user's regional values are back.
    using namespace registry;
    EXPECT_EQ(text(HKEY_CURRENT_USER, test::kInternational, "sDecimal"), ",");
    EXPECT_EQ(text(HKEY_CURRENT_USER, test::kInternational, "sShortDate"), "d/M/yyyy");
    // The placement of this run is kept for the next.
    const Placement saved = readPlacement(kMainPlacement);
    EXPECT_NEAR(saved.left, 400, kTol);
    EXPECT_NEAR(saved.top, 500, kTol);
    EXPECT_NEAR(saved.width, 9000, kTol);
    EXPECT_NEAR(saved.height, 7000, kTol);
}

TEST_F(MainWindow, RefusingWindowKeepsMainWindowOpen) {
    frmMain* main = test::showMainWindow();
    QPointer<StandInForm> first = open("frmCLASSES", FormKind::MdiChild);
    QPointer<StandInForm> card = open("frmDocument", FormKind::MdiChild);
    card->refuseClose = true;

    EXPECT_FALSE(main->Unload(forms::UnloadMode::FromControlMenu));
    QCoreApplication::processEvents();
    // The refusing card was asked twice (by the main window, then as a child once more);
    // the other window closed; the main window stays loaded and the formats are forced again.
    EXPECT_EQ(card->closeQuestions, 2);
    // The window that accepted may be deleted, which nulls the QPointer, or only unloaded; either
    // way it is no longer loaded.
    EXPECT_TRUE(first.isNull() || !first->isLoaded());
    EXPECT_TRUE(card->isLoaded());
    EXPECT_TRUE(main->isLoaded());
    // "." rather than the user's "," shows the formats forced again while the main window stays
    // open.
    EXPECT_EQ(registry::text(registry::HKEY_CURRENT_USER, test::kInternational, "sDecimal"), ".");
    // No width is stored, since a refused close saves no placement.
    EXPECT_EQ(test::storedSetting("MainWidth", "absent"), "absent");

    // Once the card accepts, the close goes through.
    card->refuseClose = false;
    EXPECT_TRUE(main->Unload(forms::UnloadMode::FromControlMenu));
    EXPECT_EQ(registry::text(registry::HKEY_CURRENT_USER, test::kInternational, "sDecimal"), ",");
}

TEST_F(MainWindow, MinimisedMainWindowSavesNoPlacement) {
    {
        // Stores a known placement first, so a save of the minimised window's geometry would show
        // as changed values.
        Placement previous{100, 200, 8000, 6000};
        writePlacement(kMainPlacement, previous);
    }
    frmMain* main = test::showMainWindow();
    // Loading again reads the stored placement, so the width is the 8000 just written.
    main->load();
    EXPECT_NEAR(main->Width(), 8000, kTol); // placed from the settings at load
    main->Move(700, 800, 9000, 7000);
    main->setWindowStateTo(FormWindowState::Minimized);
    QCoreApplication::processEvents();
    // The close succeeds, yet the stored placement must still be the one written before the run.
    EXPECT_TRUE(main->Unload(forms::UnloadMode::FromControlMenu));
    const Placement kept = readPlacement(kMainPlacement);
    EXPECT_FLOAT_EQ(kept.left, 100);
    EXPECT_FLOAT_EQ(kept.top, 200);
    EXPECT_FLOAT_EQ(kept.width, 8000);
    EXPECT_FLOAT_EQ(kept.height, 6000);
}

TEST_F(MainWindow, FirstStartUsesDefaultPlacementAndCloseWithNoChildCloses) {
    frmMain* main = test::showMainWindow();
    // With nothing stored, the defaults apply: left 255, top 75, width 14400, height 10900.
    EXPECT_NEAR(main->Left(), 255, kTol);
    EXPECT_NEAR(main->Top(), 75, kTol);
    EXPECT_NEAR(main->Width(), 14400, kTol);
    EXPECT_NEAR(main->Height(), 10900, kTol);
    // "&Fermer" with no child window closes the main window itself.
    main->mnuFileClose_Click();
    EXPECT_FALSE(main->isLoaded());
    EXPECT_NEAR(readPlacement(kMainPlacement).width, 14400, kTol);
}

// A stored value that no window can take gives way to its own default; the others stand.
TEST_F(MainWindow, EachUnusableStoredPlacementValueFallsBackToItsOwnDefault) {
    // Each row spoils one key on top of 300, 200, 9000, 7000 and expects only that value at its
    // default. The defaults are left 255, top 75, width 14400 and height 10900. E.g. MainWidth "0"
    // gives width 14400 while 300, 200 and 7000 stand.
    const struct {
        const char* key;
        const char* text;
        Placement expected;
    } cases[] = {
        {"MainHeight", "abc", {300, 200, 9000, 10900}},
        {"MainLeft", "", {255, 200, 9000, 7000}},
        {"MainWidth", "1e30", {300, 200, 14400, 7000}},
        {"MainTop", "1e10", {300, 75, 9000, 7000}},
        {"MainLeft", "-3e38", {255, 200, 9000, 7000}},
        {"MainWidth", "0", {300, 200, 14400, 7000}},
        {"MainHeight", "-7000", {300, 200, 9000, 10900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // Rewrites the good placement each round, since the previous round's close saved its own.
        writePlacement(kMainPlacement, {300, 200, 9000, 7000});
        test::storeSetting(c.key, c.text);
        frmMain* main = test::showMainWindow();
        EXPECT_NEAR(main->Left(), c.expected.left, kTol);
        EXPECT_NEAR(main->Top(), c.expected.top, kTol);
        EXPECT_NEAR(main->Width(), c.expected.width, kTol);
        EXPECT_NEAR(main->Height(), c.expected.height, kTol);
        // Unloads each round's window before the next round shows one.
        EXPECT_TRUE(main->Unload(forms::UnloadMode::FromControlMenu));
        QCoreApplication::processEvents();
    }
}

TEST_F(MainWindow, SaveAndPrintActOnlyOnTheActiveReportCard) {
    frmMain* main = test::showMainWindow();
    QStringList calls;
    // The save and print callbacks record the title of the window they were given, so the test can
    // tell which card acted.
    reportCardCommands().save = [&](QWidget* w) { calls << "save " + w->windowTitle(); };
    reportCardCommands().print = [&](QWidget* w) { calls << "print " + w->windowTitle(); };
    // With only a classes window active, save and print must make no call.
    open("frmCLASSES", FormKind::MdiChild);
    main->mnuFileSave_Click();
    main->tbToolBar_ButtonClick("Print");
    EXPECT_TRUE(calls.isEmpty());
    registerNoWindow("frmDocument");
    main->mnuFileNew_Click(); // no report card window: nothing
    registerStandIn("frmDocument", FormKind::MdiChild);
    main->mnuFileNew_Click();
    main->mnuFileSave_Click();
    main->tbToolBar_ButtonClick("Print");
    EXPECT_EQ(calls, QStringList({"save Bilan 1", "print Bilan 1"}));
    // While another window is active (a message box asking whether to save, say), the
    // child window that was active last is the one saved.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    calls.clear();
    main->mnuFileSave_Click();
    EXPECT_EQ(calls, QStringList({"save Bilan 1"}));
    // An error in the report card's own save is shown, not fatal.
    reportCardCommands().save = [](QWidget*) { throw std::runtime_error("disque plein"); };
    main->action("mnuFileSave")->trigger();
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_EQ(responder.texts().last(), "Une erreur est survenue : disque plein");
    // Clears both callbacks so later tests start with none.
    reportCardCommands() = {};
}

// ---- Edit commands ----

class EditCommands : public MainWindow {};

TEST_F(EditCommands, ColourTheRichTextSelection) {
    forms::RichTextEdit box(nullptr, "RichTextBox1");
    box.setText("Bon travail\r\nDes efforts", forms::kColorBlue);
    // Selects 3 characters from position 13: positions 13 to 15 turn red, while 12 and 16 on
    // either side stay blue.
    box.setSelStart(13);
    box.setSelLength(3);
    // applyEditCommand returns true when the command applied to the control.
    EXPECT_TRUE(applyEditCommand(&box, EditCommand::Red));
    EXPECT_EQ(box.colorAt(12), forms::kColorBlue);
    EXPECT_EQ(box.colorAt(13), forms::kColorRed);
    EXPECT_EQ(box.colorAt(15), forms::kColorRed);
    EXPECT_EQ(box.colorAt(16), forms::kColorBlue);
    box.setSelStart(0);
    box.setSelLength(3);
    EXPECT_TRUE(applyEditCommand(&box, EditCommand::Blue));
    box.setSelStart(0);
    box.setSelLength(3);
    // Reselects each range to read its colour back: the first three characters are blue and the
    // range at 13 is still red.
    EXPECT_EQ(box.selColor(), forms::kColorBlue);
    box.setSelStart(13);
    box.setSelLength(3);
    EXPECT_EQ(box.selColor(), forms::kColorRed);
}

TEST_F(EditCommands, CutCopyPasteOnTextBoxes) {
    QClipboard* clipboard = QApplication::clipboard();
    forms::TextBox box(nullptr, "txtFields");
    box.setText("DUPONT Jean");
    box.setSelection(0, 6);
    // Copy leaves the text alone; Cut then removes "DUPONT", leaving " Jean", and selection 1 to 4
    // covers "Jean", which Paste replaces with "Paul".
    EXPECT_TRUE(applyEditCommand(&box, EditCommand::Copy));
    EXPECT_EQ(clipboard->text(), "DUPONT");
    EXPECT_EQ(box.text(), "DUPONT Jean");
    EXPECT_TRUE(applyEditCommand(&box, EditCommand::Cut));
    EXPECT_EQ(box.text(), " Jean");
    box.setSelection(1, 4);
    clipboard->setText("Paul");
    EXPECT_TRUE(applyEditCommand(&box, EditCommand::Paste));
    EXPECT_EQ(box.text(), " Paul");
    // A clipboard holding only a picture empties the selection.
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    clipboard->setMimeData(picture);
    box.setSelection(0, 1);
    // Selection 0 to 1 is the leading space; pasting a picture-only clipboard deletes it, leaving
    // "Paul".
    EXPECT_TRUE(applyEditCommand(&box, EditCommand::Paste));
    EXPECT_EQ(box.text(), "Paul");
    // A colour on a plain text box does nothing.
    EXPECT_FALSE(applyEditCommand(&box, EditCommand::Red));

    // Rich-text boxes take the text commands too; pasted text takes the caret's colour.
    forms::RichTextEdit rich(nullptr, "AprGrale");
    rich.setText("Bien", forms::kColorRed);
    // The caret sits after "Bien", whose text is red, so " vu" is pasted red: position 6, the
    // final "u", reads red.
    rich.setSelStart(4);
    clipboard->setText(" vu");
    EXPECT_TRUE(applyEditCommand(&rich, EditCommand::Paste));
    EXPECT_EQ(rich.text(), "Bien vu");
    EXPECT_EQ(rich.colorAt(6), forms::kColorRed);
}

TEST_F(EditCommands, NothingOnControlsWithoutSelection) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText("garde");
    forms::ComboBox list(nullptr, "Combo1");
    list.AddItem("MARTIN");
    list.setListIndex(0);
    forms::CommandButton button(nullptr, "Command1", "OK");
    for (QWidget* control : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&button),
                             static_cast<QWidget*>(nullptr)}) {
        // A list, a button and a null control each refuse all five commands, leaving the clipboard
        // and the list's text as they were.
        for (EditCommand c : {EditCommand::Cut, EditCommand::Copy, EditCommand::Paste,
                              EditCommand::Red, EditCommand::Blue})
            EXPECT_FALSE(applyEditCommand(control, c));
    }
    EXPECT_EQ(clipboard->text(), "garde");
    EXPECT_EQ(list.Text(), "MARTIN");
    // A read-only box is copied from, never changed.
    forms::TextBox locked(nullptr, "TextPrenom");
    locked.setText("Jean");
    locked.setLocked(true);
    locked.selectAll();
    // Cut on a locked box returns true and copies "Jean" to the clipboard, yet the box keeps its
    // text; Paste returns false.
    EXPECT_TRUE(applyEditCommand(&locked, EditCommand::Cut));
    EXPECT_EQ(clipboard->text(), "Jean");
    EXPECT_EQ(locked.text(), "Jean");
    EXPECT_FALSE(applyEditCommand(&locked, EditCommand::Paste));
}

TEST_F(EditCommands, MenuColoursTheFocusedBoxOfTheActiveCard) {
    frmMain* main = test::showMainWindow();
    StandInForm* card = open("frmDocument", FormKind::MdiChild);
    auto* box = new forms::RichTextEdit(card, "RichTextBox2");
    box->setText("Des progrès", forms::kColorBlue);
    box->show();
    box->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    // Selects "progrès", positions 4 to 10; after Ctrl+R position 4 is red and position 3, the
    // space before it, stays blue.
    box->setSelStart(4);
    box->setSelLength(7);
    // The key goes to the main window, not the box, so the colour must come through the menu
    // shortcut to the focused box of the active card.
    QTest::keyClick(main, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(box->colorAt(4), forms::kColorRed);
    EXPECT_EQ(box->colorAt(3), forms::kColorBlue);
    main->mnuCouleurBleu_Click();
    EXPECT_EQ(box->colorAt(4), forms::kColorBlue);
}

} // namespace

namespace {

TEST_F(MainWindow, CascadeKeepsSizesAndStacksInOpeningOrder) {
    frmMain* main = test::showMainWindow();
    StandInForm* first = open("frmDocument", FormKind::MdiChild);
    StandInForm* second = open("frmCLASSES", FormKind::MdiChild);
    first->Move(3000, 2000, 6000, 4000);
    second->Move(100, 100, 5000, 3000);
    // The two windows were moved apart first; the cascade sets the first at 0,0, the second at an
    // equal offset on both axes, keeps both sizes within 15 twips and leaves the second, opened
    // last, active.
    main->mnuCascade_Click();
    EXPECT_FLOAT_EQ(first->Left(), 0);
    EXPECT_FLOAT_EQ(first->Top(), 0);
    EXPECT_GT(second->Left(), 0);
    EXPECT_FLOAT_EQ(second->Left(), second->Top());
    EXPECT_NEAR(first->Width(), 6000, 15);
    EXPECT_NEAR(first->Height(), 4000, 15);
    EXPECT_NEAR(second->Width(), 5000, 15);
    EXPECT_EQ(test::control<QMdiArea>(*main, "mdiArea")->activeSubWindow(), second->subWindow());
}

} // namespace
