/*
 * Builds the program's MDI main window and routes its commands. The constructor stacks the menu
 * bar, a thin strip, the toolbar, the MDI area and the status bar, and fills the menus from a
 * static table. An application-wide KeyboardFilter keeps the lock-key panels current and lets menu
 * shortcuts win over text boxes. Handlers open child forms, pass edit commands to the focused
 * control or call the report-card commands, most of them wrapped so that an exception becomes a
 * message box. Closing asks every other window to unload in two rounds and cancels if any stays
 * open.
 */
#include "shell/windows/frmMain.h"

#include "platform/forms/desktop.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/help/help.h"
#include "shell/core/commands.h"
#include "shell/core/formats.h"
#include "shell/core/regional.h"
#include "shell/core/report_period.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/windows/edit_commands.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/icons.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace ovane {

namespace {

// The main form's name; Form_QueryUnload also skips any other window that bears it.
const QString kMainName = QStringLiteral("frmMain");

// The X11 modifier bits a key event carries: capitals lock and numbers lock.
constexpr quint32 kLockMask = 0x02;
constexpr quint32 kMod2Mask = 0x10;

// Watches the keyboard for the main window: the lock keys' state (as far as the key events
// tell it) and the menu shortcuts, which take precedence over a text box's own use of the
// same keys (Ctrl+A, Ctrl+E...) while the focus is inside the main window.
class KeyboardFilter : public QObject {
public:
    // Parented to the main window, so it is destroyed with it and main_ stays valid for as long as
    // the filter exists.
    KeyboardFilter(frmMain* main) : QObject(main), main_(main) {}

protected:
    // Installed on the application, so it sees key events for every object. Only a claimed
    // ShortcutOverride is consumed; every other event goes on to its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Where the platform reports the lock keys directly, that reading wins. Otherwise only
            // X11 gives a fallback, and on other platforms the panels keep their last state.
            if (const std::optional<forms::LockKeys> locks = forms::readLockKeys()) {
                main_->showLockKeys(locks->capsLock, locks->numLock);
            } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                quint32 state = key->nativeModifiers();
                // The state is the one before this key: a lock key flips its own bit.
                if (event->type() == QEvent::KeyPress) {
                    // Example: Caps Lock is off, so bit 0x02 is clear in the state. Pressing Caps
                    // Lock flips the bit to set, and the MAJ panel turns on with this very key.
                    if (key->key() == Qt::Key_CapsLock)
                        state ^= kLockMask;
                    if (key->key() == Qt::Key_NumLock)
                        state ^= kMod2Mask;
                }
                main_->showLockKeys(state & kLockMask, state & kMod2Mask);
            }
        } else if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            // MDI children sit inside the main window, so their text boxes pass this test; another
            // top-level window, or the main window itself, keeps its keys. The ignored override
            // tells Qt the widget does not want the key, so the menu shortcut fires.
            if (widget && widget->window() == main_ && widget != main_ && isMenuShortcut(key)) {
                key->ignore(); // leave the key to the menu item
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool isMenuShortcut(const QKeyEvent* key) const {
        // Compares the key plus its modifiers with each action's primary shortcut only.
        const QKeySequence sequence(key->keyCombination());
        for (QAction* action : main_->findChildren<QAction*>()) {
            // Hidden or disabled items do not count, so a key they would have used goes to the
            // focused control as usual.
            if (action->isVisible() && action->isEnabled() && !action->shortcut().isEmpty() &&
                action->shortcut() == sequence)
                return true;
        }
        return false;
    }

    frmMain* main_;
};

// Each call creates a fresh window, so repeated commands open several copies. When createForm
// gives none, nothing is shown.
void showNewInstance(const QString& name) {
    if (forms::Form* form = forms::createForm(name))
        form->Show();
}

// The active child window. While a message box is up (the report card's close question, for
// one) the main window is not the active window and Qt reports no active child, so the child
// that was active last counts.
forms::Form* activeChild(QMdiArea* area) {
    QMdiSubWindow* frame = area->currentSubWindow();
    auto* form = frame ? qobject_cast<forms::Form*>(frame->widget()) : nullptr;
    // A child whose form is not loaded counts as none. Callers then act on the main window or do
    // nothing.
    return form && form->isLoaded() ? form : nullptr;
}

// Runs a command; an error raised by the window it opens or acts on is shown to the user
// instead of ending the program.
void runReportingErrors(const std::function<void()>& command) {
    try {
        // Only std::exception is caught; its message is read in the local 8-bit encoding and shown
        // with an exclamation icon.
        command();
    } catch (const std::exception& error) {
        forms::MsgBox(QStringLiteral("Une erreur est survenue : ") +
                          QString::fromLocal8Bit(error.what()),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    }
}

bool isMinimised(const forms::Form* form) {
    return form->WindowState() == forms::FormWindowState::Minimized;
}

} // namespace

// The layout's order is the on-screen order from top to bottom. The MDI area alone has a stretch
// factor, so it takes whatever height the fixed-height bars leave.
frmMain::frmMain() : forms::Form(kMainName) {
    setCaption(QStringLiteral("Ovane"));
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends when the main window unloads

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("menuBar"));
    layout->setMenuBar(menuBar_);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // At some resolutions 15 twips rounds to no pixel at all, so the strip is kept at least one
    // pixel high.
    Picture1->setFixedHeight(qMax(1, forms::twipsToPixelsY(15)));
    layout->addWidget(Picture1);

    createToolBar();
    layout->addWidget(tbToolBar);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(QBrush(forms::colorFromNumber(0x808080)));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(mdiArea_, 1);

    // createStatusBar fills panels_ and starts the date timer; everything that later writes to the
    // panels relies on this having run in the constructor.
    createStatusBar();
    layout->addWidget(sbStatusBar);

    createMenus();

    // F1 anywhere in this window, child windows included, opens the help at HelpContextID.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &frmMain::contextHelp);

    keyboardFilter_ = new KeyboardFilter(this);
    // The filter is installed application-wide, so the destructor must remove it again.
    qApp->installEventFilter(keyboardFilter_);

    // The destructor unregisters the area only while it is still the registered one.
    forms::setMdiArea(mdiArea_);
}

frmMain::~frmMain() {
    if (keyboardFilter_)
        qApp->removeEventFilter(keyboardFilter_);
    if (forms::mdiArea() == mdiArea_)
        forms::setMdiArea(nullptr);
}

QAction* frmMain::addItem(QMenu* menu, const QString& name, const QString& caption,
                          const QString& shortcut) {
    // Parented to the window rather than to the menu, and named, so action() finds it as a direct
    // child.
    auto* item = new QAction(caption, this);
    item->setObjectName(name);
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    menu->addAction(item);
    addAction(item); // its shortcut works wherever the focus is in the main window
    return item;
}

QAction* frmMain::addSeparator(QMenu* menu, const QString& name) {
    QAction* bar = menu->addSeparator();
    // Reparented like the items, so a separator can also be found by name and hidden.
    bar->setParent(this);
    bar->setObjectName(name);
    return bar;
}

// ---- Menus ----

// One row of the menu table: an item and its handler, or a separator (no caption).
struct MenuEntry {
    const char* name; // the control name, which the item's QAction bears
    // A null caption marks a separator; addEntry checks this before anything else.
    const char* caption = nullptr;
    const char* shortcut = "";
    void (frmMain::*handler)() = nullptr;
    // An item of a control array: its handler receives the item's index.
    void (frmMain::*indexedHandler)(int) = nullptr;
    // The value passed to indexedHandler. The four recent-file items share one name and differ
    // only here.
    int index = 0;
    bool visible = true;
    // A bar's item, which flips its own check mark in its handler.
    bool checkMark = false;
};

namespace {

// One top-level menu: the object name given to the QMenu and its menu action, plus the caption
// with its & mnemonic.
struct MenuTable {
    const char* name;
    const char* caption;
    std::vector<MenuEntry> entries;
};

using Handler = void (frmMain::*)();
using IndexedHandler = void (frmMain::*)(int);

MenuEntry item(const char* name, const char* caption, const char* shortcut, Handler handler) {
    return {.name = name, .caption = caption, .shortcut = shortcut, .handler = handler};
}
MenuEntry indexed(const char* name, const char* caption, const char* shortcut,
                  IndexedHandler handler, int index) {
    return {.name = name,
            .caption = caption,
            .shortcut = shortcut,
            .indexedHandler = handler,
            .index = index};
}
// Takes no shortcut. addEntry makes the item checkable and starts it checked, which matches bars
// that are shown at start.
MenuEntry checkMark(const char* name, const char* caption, Handler handler) {
    return {.name = name, .caption = caption, .handler = handler, .checkMark = true};
}
// Only a name is set, so the caption stays null, which addEntry reads as a separator.
MenuEntry separator(const char* name) {
    return {.name = name};
}
MenuEntry hidden(MenuEntry entry) {
    entry.visible = false;
    return entry;
}

// The main window's menus as the design lists them, in order.
const std::vector<MenuTable>& menuTables() {
    using M = frmMain;
    // Built once, on the first call, and kept for the rest of the run; the entries hold pointers
    // to string literals only.
    static const std::vector<MenuTable> tables = {
        {"mnuFile",
         "&Fichier",
         {
             item("mnuFileNew", "&Nouveau bilan", "Ctrl+N", &M::mnuFileNew_Click),
             item("mnuFileClose", "&Fermer", "", &M::mnuFileClose_Click),
             separator("mnuFileBar1"),
             item("mnuFileSave", "Enre&gistrer", "Ctrl+S", &M::mnuFileSave_Click),
             separator("mnuFileBar2"),
             item("mnuFilePageSetup", "&Mise en page...", "", &M::mnuFilePageSetup_Click),
             item("mnuFilePrint", "&Imprimer", "Ctrl+P", &M::mnuFilePrint_Click),
             separator("mnuFileBar4"),
             // The recent files, never shown.
             hidden(indexed("mnuFileMRU", "", "", &M::mnuFileMRU_Click, 0)),
             hidden(indexed("mnuFileMRU", "", "", &M::mnuFileMRU_Click, 1)),
             hidden(indexed("mnuFileMRU", "", "", &M::mnuFileMRU_Click, 2)),
             hidden(indexed("mnuFileMRU", "", "", &M::mnuFileMRU_Click, 3)),
             hidden(separator("mnuFileBar6")),
             item("mnuFileExit", "&Quitter", "", &M::mnuFileExit_Click),
         }},
        {"mnuedition",
         "E&dition",
         {
             item("mnuCouper", "Co&uper", "Ctrl+X", &M::mnuCouper_Click),
             item("mnuCopier", "Cop&ier", "Ctrl+C", &M::mnuCopier_Click),
             item("mnuColler", "Co&ller", "Ctrl+V", &M::mnuColler_Click),
             separator("mnuEditionBar1"),
             item("mnuCouleurRouge", "En rou&ge", "Ctrl+R", &M::mnuCouleurRouge_Click),
             item("mnuCouleurBleu", "En &bleu", "Ctrl+B", &M::mnuCouleurBleu_Click),
             separator("mnuEditionBar2"),
             item("mnuRleveNotes", "Relevé de no&tes...", "Ctrl+T", &M::mnuRleveNotes_Click),
             separator("mnueditionBar3"),
             item("mnuPeriode", "&Période du bilan...", "Ctrl+I", &M::mnuPeriode_Click),
         }},
        {"mnuSaisie",
         "&Saisie",
         {
             indexed("mnuViewDataELEVES2", "E&lèves...", "Ctrl+E", &M::mnuViewDataELEVES2_Click, 2),
             indexed("mnuViewDataPROFESSEURS2", "P&rofesseur...", "Ctrl+F",
                     &M::mnuViewDataPROFESSEURS2_Click, 4),
             indexed("mnuViewDataCLASSES2", "&Classes...", "Ctrl+L", &M::mnuViewDataCLASSES2_Click,
                     1),
             separator("mnuSaisiebar1"),
             indexed("mnuViewDataEXAMENS2", "Note d'e&xamen...", "Ctrl+A",
                     &M::mnuViewDataEXAMENS2_Click, 3),
         }},
        {"mnuView",
         "Aff&ichage",
         {
             checkMark("mnuViewToolbar", "Barre d'&outils", &M::mnuViewToolbar_Click),
             checkMark("mnuViewStatusBar", "Barre d'&état", &M::mnuViewStatusBar_Click),
             separator("mnuViewBar2"),
             item("mnuCascade", "En c&ascade", "", &M::mnuCascade_Click),
             hidden(item("mnuViewRefresh", "&Rafraîchir", "", &M::mnuViewRefresh_Click)),
             separator("mnuAffichBar2"),
             item("mnuViewOptions", "Op&tions...", "Ctrl+O", &M::mnuViewOptions_Click),
         }},
        {"mnuHelp",
         "&?",
         {
             item("mnuHelpContents", "&Sommaire", "", &M::mnuHelpContents_Click),
             item("mnuHelpSearch", "A&ide sur...", "", &M::mnuHelpSearch_Click),
             hidden(separator("mnuHelpBar1")),
             item("mnuHelpAbout", "À &propos d'Ovane...", "", &M::mnuHelpAbout_Click),
         }},
    };
    return tables;
}

} // namespace

void frmMain::createMenus() {
    for (const MenuTable& table : menuTables()) {
        // Names are read as Latin-1 and captions as UTF-8, since the captions carry accented
        // letters such as those of Relevé and Période.
        QMenu* menu = addMenu(QString::fromLatin1(table.name), QString::fromUtf8(table.caption));
        for (const MenuEntry& entry : table.entries)
            addEntry(menu, entry);
    }
}

QMenu* frmMain::addMenu(const QString& name, const QString& caption) {
    QMenu* menu = menuBar_->addMenu(caption);
    menu->setObjectName(name);
    // The menu's own action is named and reparented too, so action() can reach a whole menu by its
    // name.
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setParent(this);
    return menu;
}

void frmMain::addEntry(QMenu* menu, const MenuEntry& entry) {
    const QString name = QString::fromLatin1(entry.name);
    if (!entry.caption) {
        // Separators keep the table's visibility, so a hidden separator never shows between items.
        addSeparator(menu, name)->setVisible(entry.visible);
        return;
    }
    QAction* item =
        addItem(menu, name, QString::fromUtf8(entry.caption), QString::fromLatin1(entry.shortcut));
    item->setVisible(entry.visible);
    const auto handler = entry.handler;
    if (entry.checkMark) {
        // Qt flips the mark on a click; it is put back first, for the handler to flip.
        item->setCheckable(true);
        item->setChecked(true);
        // Example: the item shows checked and is clicked. Qt unchecks it and passes false, the
        // lambda checks it again, and flipBar then unchecks it and hides the bar. These handlers
        // are not wrapped in runReportingErrors.
        connect(item, &QAction::triggered, this, [this, item, handler](bool checked) {
            item->setChecked(!checked);
            (this->*handler)();
        });
    } else if (entry.indexedHandler) {
        const auto indexed = entry.indexedHandler;
        const int index = entry.index;
        // The index is also stored on the action as its Index property.
        item->setProperty("Index", index);
        connect(item, &QAction::triggered, this, [this, indexed, index] {
            // Each connection captures its own handler and index by value, so the table entry is
            // not needed after this call.
            runReportingErrors([this, indexed, index] { (this->*indexed)(index); });
        });
    } else {
        connect(item, &QAction::triggered, this,
                [this, handler] { runReportingErrors([this, handler] { (this->*handler)(); }); });
    }
}

// The toolbar's height is fixed at 420 twips. Each button's key is kept as its data and in its
// object name, and a click sends the key through tbToolBar_ButtonClick.
void frmMain::createToolBar() {
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFixedHeight(forms::twipsToPixelsY(420));
    tbToolBar->setIconSize(QSize(22, 22));
    const struct {
        const char* key;
        const char* tip;
    } buttons[] = {{"New", "Nouveau"}, {"Save", "Enregistrer"}, {"Print", "Imprimer"},
                   {"Cut", "Couper"},  {"Copy", "Copier"},      {"Paste", "Coller"}};
    for (const auto& entry : buttons) {
        const QString key = QString::fromLatin1(entry.key);
        // No text: the button shows only its icon, and the tooltip carries the French caption.
        QAction* button = tbToolBar->addAction(toolbarIcon(key), QString());
        button->setObjectName(QStringLiteral("tbToolBar_") + key);
        button->setData(key);
        button->setToolTip(QString::fromUtf8(entry.tip));
        connect(button, &QAction::triggered, this,
                [this, key] { runReportingErrors([this, key] { tbToolBar_ButtonClick(key); }); });
    }
}

void frmMain::createStatusBar() {
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setFixedHeight(forms::twipsToPixelsY(270));
    sbStatusBar->setSizeGripEnabled(true);
    const QString captions[4] = {QStringLiteral("État"), QString(), QStringLiteral("MAJ"),
                                 QStringLiteral("NUM")};
    // Panel 0 (the user) takes the spare width. Panels 1 to 3 (date, MAJ, NUM) are permanent and
    // stay at the right end.
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(sbStatusBar);
        panels_[i]->setTextFormat(Qt::PlainText); // the teacher's name, as typed
        panels_[i]->setText(captions[i]);
        panels_[i]->setObjectName(QStringLiteral("sbStatusBar_Panel%1").arg(i + 1));
        panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panels_[i]->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            sbStatusBar->addWidget(panels_[i], 1);
        else
            sbStatusBar->addPermanentWidget(panels_[i]);
    }
    // The date changes at midnight: checked at least once a minute.
    dateTimer_ = new QTimer(this);
    dateTimer_->setObjectName(QStringLiteral("minuterieDate"));
    // Single-shot: each tick runs showDate, which computes a new interval and starts the timer
    // again.
    dateTimer_->setSingleShot(true);
    connect(dateTimer_, &QTimer::timeout, this, &frmMain::showDate);
    showDate();
    // Off until the keyboard tells their state (at load, then at each key).
    showLockKeys(false, false);
}

void frmMain::showDate() {
    panels_[1]->setText(formats::formatDate(clockDate()));
    const QDateTime now = QDateTime::currentDateTime();
    // Example: at 23:59:30 untilMidnight is 30 000 ms, and adding 500 gives 30 500, so the next
    // tick falls half a second after midnight. At 10:00 the value is clamped to 60 000, and within
    // the last half second of the day it is clamped to 1 000.
    const qint64 untilMidnight = now.msecsTo(QDateTime(now.date().addDays(1), QTime(0, 0)));
    dateTimer_->start(static_cast<int>(std::clamp<qint64>(untilMidnight + 500, 1000, 60000)));
}

// Looks only at direct children, which include the items, separators and menu actions that
// addItem, addSeparator and addMenu reparent to the window. Returns null when the name is unknown.
QAction* frmMain::action(const QString& controlName) const {
    return findChild<QAction*>(controlName, Qt::FindDirectChildrenOnly);
}

void frmMain::showLockKeys(bool majuscules, bool numerique) {
    // A panel keeps its MAJ or NUM text and is only greyed out while its key is off.
    panels_[2]->setEnabled(majuscules);
    panels_[3]->setEnabled(numerique);
}

// ---- Life cycle ----

void frmMain::Form_Load() {
    restorePlacement(*this, kMainPlacement);
    // The topic that F1 asks for through openHelp's context case.
    HelpContextID = 6;
    panels_[0]->setText(QStringLiteral("Utilisateur : ") + session().NomProfConnecte);
    showDate();
    if (const std::optional<forms::LockKeys> locks = forms::readLockKeys())
        showLockKeys(locks->capsLock, locks->numLock);
    if (session().FlagMonoposte) {
        // Qt keeps the shortcut of a hidden action alive; a hidden item must not answer Ctrl+F.
        QAction* teachersItem = action(QStringLiteral("mnuViewDataPROFESSEURS2"));
        // isMenuShortcut also skips the item now, so Ctrl+F reaches a focused text box instead.
        teachersItem->setVisible(false);
        teachersItem->setEnabled(false);
    }
}

void frmMain::Form_Resize() {
    Session& s = session();
    // The window's size and top are kept in the session on every resize.
    s.LargeurMain = Width();
    s.HauteurMain = Height();
    s.HautMain = Top();

    const float h = Height();
    const float w = Width();
    struct ChildPlacement {
        const char* name;
        float top, left, height, width;
    };
    static const ChildPlacement childPlacements[] = {
        {"frmELEVES", 50, 50, 0.4f, 0.5f},
        {"frmPROFESSEURS", 50, 50, 0.3f, 0.4f},
        {"frmCLASSES", 50, 50, 0.3f, 0.5f},
        {"frmEXAMENS", 50, 50, 0.5f, 0.7f},
    };
    // Example: with the main window 8 000 wide and 6 000 high, frmELEVES becomes 2 400 high and 4
    // 000 wide at 50, 50, and frmDocument becomes 4 500 high and 7 600 wide at 20, 20. Minimised
    // and maximised windows keep their state.
    for (forms::Form* form : forms::openForms()) {
        if (form == this)
            continue;
        const forms::FormWindowState state = form->WindowState();
        if (state == forms::FormWindowState::Minimized ||
            state == forms::FormWindowState::Maximized)
            continue;
        QPointer<forms::Form> guard(form); // a resize handler may close its own window
        if (form->name() == QLatin1String("frmDocument")) {
            form->setTop(20);
            if (guard)
                form->setLeft(20);
            if (guard)
                form->setHeight(h * 0.75f);
            if (guard)
                form->setWidth(w * 0.95f);
            continue;
        }
        // Each row has its own name, so a form takes at most one row; a form named in no row keeps
        // its place and size.
        for (const ChildPlacement& d : childPlacements) {
            if (form->name() != QLatin1String(d.name))
                continue;
            form->setHeight(h * d.height);
            if (guard)
                form->setWidth(w * d.width);
            if (guard)
                form->setTop(d.top);
            if (guard)
                form->setLeft(d.left);
        }
    }
}

void frmMain::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    // Every other window, hidden ones too, in opening order, each with its own close
    // handling. A report card asking whether to save is made the active window first, so
    // that the save it may call acts on that card.
    QList<QPointer<forms::Form>> others;
    for (forms::Form* form : forms::openForms())
        if (form != this && form->name() != kMainName)
            others.append(form);
    for (const QPointer<forms::Form>& form : others) {
        if (!form || !form->isLoaded())
            continue;
        if (QMdiSubWindow* frame = form->subWindow())
            mdiArea_->setActiveSubWindow(frame);
        // First round: each window runs its own close handling from code; its answer is not
        // checked yet.
        form->Unload(forms::UnloadMode::FromCode);
    }

    // RestaurParamEnvironnement runs between the rounds, before it is known whether the program
    // really closes, and its outcome goes to reportRegistryOutcome. If a window refuses below,
    // InitParamEnvironnement runs again.
    reportRegistryOutcome(RestaurParamEnvironnement());

    // The platform's own closing of the children: each child still open is asked once more.
    bool refused = false;
    for (const QPointer<forms::Form>& form : others) {
        if (!form || !form->isLoaded())
            continue;
        if (form->subWindow()) {
            mdiArea_->setActiveSubWindow(form->subWindow());
            // Unload returns false when the child refuses, and that keeps the main window open
            // too.
            if (!form->Unload(forms::UnloadMode::FromMdiForm))
                refused = true;
        } else {
            refused = true; // a window of its own that refused stays open, and so does this one
        }
    }
    if (refused) {
        cancel = true;
        // The program runs on: the formats are forced again, as for the rest of the run.
        reportRegistryOutcome(InitParamEnvironnement());
    }
}

void frmMain::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    // The placement is saved only from a window that is not minimised, so a minimised window's
    // placement is never stored.
    if (!isMinimised(this))
        savePlacement(*this, kMainPlacement);
    if (help::helpViewer())
        help::WinHelpA(this, helpFile(), help::HelpCommand::HELP_QUIT);
}

// ---- File ----

void frmMain::NouveauBilan() {
    forms::Form* card = forms::createForm(QStringLiteral("frmDocument"));
    if (!card)
        return;
    // Counted only when a card was made. The number only grows, so closing Bilan 2 never makes the
    // next card Bilan 2 again.
    ++reportCardCount_;
    card->load();
    card->setCaption(QStringLiteral("Bilan ") + QString::number(reportCardCount_));
    card->Show();
}

void frmMain::mnuFileNew_Click() {
    NouveauBilan();
}

void frmMain::mnuFileClose_Click() {
    // With no loaded active child, Fermer closes the main window, and with it the program.
    if (forms::Form* active = activeChild(mdiArea_))
        active->Unload(forms::UnloadMode::FromCode);
    else
        Unload(forms::UnloadMode::FromCode);
}

void frmMain::mnuFileSave_Click() {
    forms::Form* active = activeChild(mdiArea_);
    // Does nothing unless the active child is a report card and a save command has been
    // registered.
    if (active && active->name() == QLatin1String("frmDocument") && reportCardCommands().save)
        reportCardCommands().save(active);
}

void frmMain::mnuFilePageSetup_Click() {
    // Needs no card: page setup runs whatever child is active.
    if (reportCardCommands().pageSetup)
        reportCardCommands().pageSetup();
}

void frmMain::mnuFilePrint_Click() {
    forms::Form* active = activeChild(mdiArea_);
    if (active && active->name() == QLatin1String("frmDocument") && reportCardCommands().print)
        reportCardCommands().print(active);
}

void frmMain::mnuFileMRU_Click(int index) {
    Q_UNUSED(index); // the recent-file items stay hidden; choosing one does nothing
}

void frmMain::mnuFileExit_Click() {
    // Goes through Unload, so Form_QueryUnload can still close the children or cancel.
    Unload(forms::UnloadMode::FromCode);
}

// ---- Edit ----

void frmMain::mnuCouper_Click() {
    // The focused widget may be null or may not be a text box; applyEditCommand then does nothing,
    // and its result is not used.
    applyEditCommand(QApplication::focusWidget(), EditCommand::Cut);
}
void frmMain::mnuCopier_Click() {
    applyEditCommand(QApplication::focusWidget(), EditCommand::Copy);
}
void frmMain::mnuColler_Click() {
    applyEditCommand(QApplication::focusWidget(), EditCommand::Paste);
}
void frmMain::mnuCouleurRouge_Click() {
    applyEditCommand(QApplication::focusWidget(), EditCommand::Red);
}
void frmMain::mnuCouleurBleu_Click() {
    applyEditCommand(QApplication::focusWidget(), EditCommand::Blue);
}

void frmMain::mnuRleveNotes_Click() {
    showNewInstance(QStringLiteral("frmReleveNotes"));
}

void frmMain::mnuPeriode_Click() {
    // Shows the form's default instance through showSingleInstance rather than opening a new copy.
    forms::showSingleInstance(forms::defaultInstance(QStringLiteral("frmOptionDuree")));
}

// ---- Data entry ----

void frmMain::mnuViewDataELEVES2_Click(int index) {
    Q_UNUSED(index);
    // The index from the menu table is not used; each item opens its own form.
    showNewInstance(QStringLiteral("frmGrilleEleve"));
}

void frmMain::mnuViewDataPROFESSEURS2_Click(int index) {
    Q_UNUSED(index);
    showNewInstance(QStringLiteral("frmPROFESSEURS"));
}

void frmMain::mnuViewDataCLASSES2_Click(int index) {
    Q_UNUSED(index);
    showNewInstance(QStringLiteral("frmCLASSES"));
}

void frmMain::mnuViewDataEXAMENS2_Click(int index) {
    Q_UNUSED(index);
    showNewInstance(QStringLiteral("FrmGrille"));
}

// ---- View ----

void frmMain::mnuViewToolbar_Click() {
    flipBar(QStringLiteral("mnuViewToolbar"), tbToolBar);
}

void frmMain::mnuViewStatusBar_Click() {
    flipBar(QStringLiteral("mnuViewStatusBar"), sbStatusBar);
}

void frmMain::flipBar(const QString& itemName, QWidget* bar) {
    // action() finds the item by name; the check mark flips and the bar's visibility follows it.
    QAction* item = action(itemName);
    item->setChecked(!item->isChecked());
    bar->setVisible(item->isChecked());
}

void frmMain::mnuCascade_Click() {
    // Each window keeps its size; they are stacked from the top-left corner, one title bar
    // lower and further right each, in opening order, the last one in front. (Qt's own
    // cascade would size the windows from their size hints, which forms do not give.)
    const int step = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    int position = 0;
    QMdiSubWindow* last = nullptr;
    for (QMdiSubWindow* child : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!child->isVisible() || child->isMinimized())
            continue;
        if (child->isMaximized())
            child->showNormal();
        child->move(position * step, position * step);
        child->raise();
        last = child;
        ++position;
    }
    // The last window placed becomes active; with no visible window, nothing changes.
    if (last)
        mdiArea_->setActiveSubWindow(last);
}

void frmMain::mnuViewRefresh_Click() {
    // The item is never visible: no command reaches this handler.
}

void frmMain::mnuViewOptions_Click() {
    forms::showSingleInstance(forms::defaultInstance(QStringLiteral("frmOptions")));
}

// ---- Help ----

QString frmMain::helpFile() const {
    const QString databasePath = session().CheminBase;
    // Without a database path there is no help file, and openHelp shows its message instead.
    if (databasePath.isEmpty())
        return QString();
    // Example: a base at /data/notes/base.db gives /data/notes/Ovane.html.
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/Ovane.html");
}

void frmMain::openHelp(int command) {
    const QString file = helpFile();
    if (file.isEmpty()) {
        forms::MsgBox(QStringLiteral("Impossible d'afficher le sommaire de l'aide. Téléchargez le "
                                     "fichier d'aide Ovane.hlp."),
                      forms::MsgButtons::OK, forms::MsgIcon::Information, Caption());
        return;
    }
    try {
        // 0 opens the contents, 1 opens the search with an empty keyword, and any other value
        // opens the topic of HelpContextID.
        switch (command) {
        case 0:
            help::WinHelpA(this, file, help::HelpCommand::HELP_FINDER);
            break;
        case 1:
            help::WinHelpA(this, file, help::HelpCommand::HELP_PARTIALKEY, QString());
            break;
        default:
            help::WinHelpA(this, file, help::HelpCommand::HELP_CONTEXT,
                           QString::number(HelpContextID));
            break;
        }
    } catch (const std::exception& error) {
        // An error from the help call is shown as a message rather than ending the program.
        forms::MsgBox(QString::fromLocal8Bit(error.what()));
    }
}

void frmMain::mnuHelpContents_Click() {
    openHelp(0);
}
void frmMain::mnuHelpSearch_Click() {
    openHelp(1);
}
void frmMain::contextHelp() {
    openHelp(2);
}

void frmMain::mnuHelpAbout_Click() {
    // Reuses the default frmAbout instance rather than making a new one.
    forms::defaultInstance<frmAbout>().showOver(this);
}

// ---- Toolbar ----

void frmMain::tbToolBar_ButtonClick(const QString& key) {
    // The keys are the ones createToolBar stores. New calls NouveauBilan directly, and an unknown
    // key does nothing.
    if (key == QLatin1String("New"))
        NouveauBilan();
    else if (key == QLatin1String("Save"))
        mnuFileSave_Click();
    else if (key == QLatin1String("Print"))
        mnuFilePrint_Click();
    else if (key == QLatin1String("Cut"))
        mnuCouper_Click();
    else if (key == QLatin1String("Copy"))
        mnuCopier_Click();
    else if (key == QLatin1String("Paste"))
        mnuColler_Click();
}

} // namespace ovane
