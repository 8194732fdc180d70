#pragma once

#include "platform/forms/form.h"

#include <QString>
#include <cstdint>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;

namespace ovane {

struct MenuEntry;

// The program's main window: the MDI area holding the report cards, marks statements,
// record forms and the period dialog; its menus and toolbar open every other window and
// carry the save, print and edit commands; its status bar shows the teacher, the date and
// the lock keys. Closing it closes every other window first (each with its own close
// handling) and writes the regional values back; a window that refuses keeps it open.
//
// Menu items and toolbar buttons are QActions whose object names are the items' control
// names ("mnuFileNew", "mnuViewDataELEVES2", ...; the toolbar's carry their key as data).
class frmMain : public forms::Form {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // MDIForm_Load: placement from the settings, help context 6, status panel 1, and the
    // teachers item hidden in the single-station edition.
    void Form_Load() override;
    // MDIForm_Resize: publishes LargeurMain, HauteurMain, HautMain and resizes the report
    // cards and record forms that are neither minimised nor maximised.
    void Form_Resize() override;
    // MDIForm_QueryUnload: closes every other window, writes the regional values back.
    void Form_QueryUnload(bool& cancel, forms::UnloadMode mode) override;
    // MDIForm_Unload: saves the placement unless minimised.
    void Form_Unload(bool& cancel) override;

    // The menu item or toolbar action with this control name (null when none).
    QAction* action(const QString& controlName) const;
    // The report card counter: how many "Bilan n" have been opened.
    int32_t reportCardCount() const { return reportCardCount_; }
    // The help file: the database's folder followed by "Ovane.html"; empty without a database.
    QString helpFile() const;

    // Help context of the window: F1 opens this topic.
    int HelpContextID = 0;

    // Menu handlers, connected to their items in createMenus.
    // File
    void mnuFileNew_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFilePageSetup_Click();
    void mnuFilePrint_Click();
    void mnuFileMRU_Click(int index);
    void mnuFileExit_Click();
    // Edit
    void mnuCouper_Click();
    void mnuCopier_Click();
    void mnuColler_Click();
    void mnuCouleurRouge_Click();
    void mnuCouleurBleu_Click();
    void mnuRleveNotes_Click();
    void mnuPeriode_Click();
    // Data entry; each receives its item's index
    void mnuViewDataELEVES2_Click(int index);
    void mnuViewDataPROFESSEURS2_Click(int index);
    void mnuViewDataCLASSES2_Click(int index);
    void mnuViewDataEXAMENS2_Click(int index);
    // View
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuCascade_Click();
    void mnuViewRefresh_Click();
    void mnuViewOptions_Click();
    // Help
    void mnuHelpContents_Click();
    void mnuHelpSearch_Click();
    void mnuHelpAbout_Click();
    // F1: the help topic of the window's help context.
    void contextHelp();

    // Runs the command of the toolbar button whose key is `key` ("New", "Save", "Print",
    // "Cut", "Copy", "Paste"); any other key does nothing.
    void tbToolBar_ButtonClick(const QString& key);

    // Shows the state of the capitals and numbers locks in panels 3 and 4.
    void showLockKeys(bool majuscules, bool numerique);
    // Shows today's date in panel 2, and checks it again at midnight.
    void showDate();

private:
    // The menus, from the table of their items (frmMain.cpp).
    void createMenus();
    QMenu* addMenu(const QString& name, const QString& caption);
    void addEntry(QMenu* menu, const MenuEntry& entry);
    void createToolBar();
    void createStatusBar();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     const QString& shortcut = {});
    QAction* addSeparator(QMenu* menu, const QString& name);
    // A bar's item of the Affichage menu: flips its check mark, and the bar follows it.
    void flipBar(const QString& itemName, QWidget* bar);
    void NouveauBilan();
    void openHelp(int command);

    QMenuBar* menuBar_;
    QWidget* Picture1;
    QToolBar* tbToolBar;
    QStatusBar* sbStatusBar;
    // Status panels 1 to 4 at indexes 0 to 3 ("sbStatusBar_Panel1" to 4): user, date, "MAJ",
    // "NUM".
    QLabel* panels_[4];
    QMdiArea* mdiArea_;
    int32_t reportCardCount_ = 0;
    QObject* keyboardFilter_ = nullptr;
    QTimer* dateTimer_ = nullptr;
};

} // namespace ovane
