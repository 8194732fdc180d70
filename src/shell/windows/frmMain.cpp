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

namespace ovane {

namespace {

const QString kNomMain = QStringLiteral("frmMain");

// The X11 modifier bits a key event carries: capitals lock and numbers lock.
constexpr quint32 kLockMask = 0x02;
constexpr quint32 kMod2Mask = 0x10;

// Watches the keyboard for the main window: the lock keys' state (as far as the key events
// tell it) and the menu shortcuts, which take precedence over a text box's own use of the
// same keys (Ctrl+A, Ctrl+E...) while the focus is inside the main window.
class FiltreClavier : public QObject {
public:
    FiltreClavier(frmMain* main) : QObject(main), main_(main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (const std::optional<forms::LockKeys> locks = forms::readLockKeys()) {
                main_->afficherVerrouillages(locks->capsLock, locks->numLock);
            } else if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                quint32 state = key->nativeModifiers();
                // The state is the one before this key: a lock key flips its own bit.
                if (event->type() == QEvent::KeyPress) {
                    if (key->key() == Qt::Key_CapsLock)
                        state ^= kLockMask;
                    if (key->key() == Qt::Key_NumLock)
                        state ^= kMod2Mask;
                }
                main_->afficherVerrouillages(state & kLockMask, state & kMod2Mask);
            }
        } else if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == main_ && widget != main_ && estRaccourciMenu(key)) {
                key->ignore(); // leave the key to the menu item
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool estRaccourciMenu(const QKeyEvent* key) const {
        const QKeySequence sequence(key->keyCombination());
        for (QAction* action : main_->findChildren<QAction*>()) {
            if (action->isVisible() && action->isEnabled() && !action->shortcut().isEmpty() &&
                action->shortcut() == sequence)
                return true;
        }
        return false;
    }

    frmMain* main_;
};

// Shows a window that exists once: brings it forward when it is already open.
void montrerInstanceUnique(forms::Form* form) {
    if (!form)
        return;
    if (form->isLoaded() && form->isVisible()) {
        if (QMdiSubWindow* frame = form->subWindow()) {
            if (frame->mdiArea())
                frame->mdiArea()->setActiveSubWindow(frame);
        } else {
            form->raise();
            form->activateWindow();
        }
        return;
    }
    form->Show();
}

void montrerNouvelle(const QString& nom) {
    if (forms::Form* form = forms::createForm(nom))
        form->Show();
}

// The active child window. While a message box is up (the report card's close question, for
// one) the main window is not the active window and Qt reports no active child, so the child
// that was active last counts.
forms::Form* fenetreActive(QMdiArea* area) {
    QMdiSubWindow* frame = area->currentSubWindow();
    auto* form = frame ? qobject_cast<forms::Form*>(frame->widget()) : nullptr;
    return form && form->isLoaded() ? form : nullptr;
}

// Runs a command; an error raised by the window it opens or acts on is shown to the user
// instead of ending the program.
void sansInterruption(const std::function<void()>& commande) {
    try {
        commande();
    } catch (const std::exception& erreur) {
        forms::MsgBox(QStringLiteral("Une erreur est survenue : ") +
                          QString::fromLocal8Bit(erreur.what()),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    }
}

bool estReduite(const forms::Form* form) {
    return form->WindowState() == forms::FormWindowState::Minimized;
}

} // namespace

frmMain::frmMain() : forms::Form(kNomMain) {
    setCaption(QStringLiteral("Ovane"));
    setWindowIcon(iconeProgramme());
    setAttribute(Qt::WA_QuitOnClose, false); // the program ends when the main window unloads

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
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

    createStatusBar();
    layout->addWidget(sbStatusBar);

    createMenus();

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &frmMain::aideContextuelle);

    filtreClavier_ = new FiltreClavier(this);
    qApp->installEventFilter(filtreClavier_);

    forms::setMdiArea(mdiArea_);
}

frmMain::~frmMain() {
    if (filtreClavier_)
        qApp->removeEventFilter(filtreClavier_);
    if (forms::mdiArea() == mdiArea_)
        forms::setMdiArea(nullptr);
}

QAction* frmMain::addItem(QMenu* menu, const QString& name, const QString& caption,
                          const QString& shortcut) {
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
    bar->setParent(this);
    bar->setObjectName(name);
    return bar;
}

void frmMain::createMenus() {
    auto menu = [this](const QString& name, const QString& caption) {
        QMenu* m = menuBar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        m->menuAction()->setParent(this);
        return m;
    };
    auto on = [this](QAction* item, void (frmMain::*handler)()) {
        connect(item, &QAction::triggered, this,
                [this, handler] { sansInterruption([this, handler] { (this->*handler)(); }); });
    };
    auto onIndex = [this](QAction* item, void (frmMain::*handler)(int), int index) {
        item->setProperty("Index", index);
        connect(item, &QAction::triggered, this, [this, handler, index] {
            sansInterruption([this, handler, index] { (this->*handler)(index); });
        });
    };

    QMenu* fichier = menu(QStringLiteral("mnuFile"), QStringLiteral("&Fichier"));
    on(addItem(fichier, QStringLiteral("mnuFileNew"), QStringLiteral("&Nouveau bilan"),
               QStringLiteral("Ctrl+N")),
       &frmMain::mnuFileNew_Click);
    on(addItem(fichier, QStringLiteral("mnuFileClose"), QStringLiteral("&Fermer")),
       &frmMain::mnuFileClose_Click);
    addSeparator(fichier, QStringLiteral("mnuFileBar1"));
    on(addItem(fichier, QStringLiteral("mnuFileSave"), QStringLiteral("Enre&gistrer"),
               QStringLiteral("Ctrl+S")),
       &frmMain::mnuFileSave_Click);
    addSeparator(fichier, QStringLiteral("mnuFileBar2"));
    on(addItem(fichier, QStringLiteral("mnuFilePageSetup"), QStringLiteral("&Mise en page...")),
       &frmMain::mnuFilePageSetup_Click);
    on(addItem(fichier, QStringLiteral("mnuFilePrint"), QStringLiteral("&Imprimer"),
               QStringLiteral("Ctrl+P")),
       &frmMain::mnuFilePrint_Click);
    addSeparator(fichier, QStringLiteral("mnuFileBar4"));
    for (int i = 0; i < 4; ++i) {
        QAction* mru = addItem(fichier, QStringLiteral("mnuFileMRU"), QString());
        mru->setVisible(false);
        onIndex(mru, &frmMain::mnuFileMRU_Click, i);
    }
    addSeparator(fichier, QStringLiteral("mnuFileBar6"))->setVisible(false);
    on(addItem(fichier, QStringLiteral("mnuFileExit"), QStringLiteral("&Quitter")),
       &frmMain::mnuFileExit_Click);

    QMenu* edition = menu(QStringLiteral("mnuedition"), QStringLiteral("E&dition"));
    on(addItem(edition, QStringLiteral("mnuCouper"), QStringLiteral("Co&uper"),
               QStringLiteral("Ctrl+X")),
       &frmMain::mnuCouper_Click);
    on(addItem(edition, QStringLiteral("mnuCopier"), QStringLiteral("Cop&ier"),
               QStringLiteral("Ctrl+C")),
       &frmMain::mnuCopier_Click);
    on(addItem(edition, QStringLiteral("mnuColler"), QStringLiteral("Co&ller"),
               QStringLiteral("Ctrl+V")),
       &frmMain::mnuColler_Click);
    addSeparator(edition, QStringLiteral("mnuEditionBar1"));
    on(addItem(edition, QStringLiteral("mnuCouleurRouge"), QStringLiteral("En rou&ge"),
               QStringLiteral("Ctrl+R")),
       &frmMain::mnuCouleurRouge_Click);
    on(addItem(edition, QStringLiteral("mnuCouleurBleu"), QStringLiteral("En &bleu"),
               QStringLiteral("Ctrl+B")),
       &frmMain::mnuCouleurBleu_Click);
    addSeparator(edition, QStringLiteral("mnuEditionBar2"));
    on(addItem(edition, QStringLiteral("mnuRleveNotes"), QStringLiteral("Relevé de no&tes..."),
               QStringLiteral("Ctrl+T")),
       &frmMain::mnuRleveNotes_Click);
    addSeparator(edition, QStringLiteral("mnueditionBar3"));
    on(addItem(edition, QStringLiteral("mnuPeriode"), QStringLiteral("&Période du bilan..."),
               QStringLiteral("Ctrl+I")),
       &frmMain::mnuPeriode_Click);

    QMenu* saisie = menu(QStringLiteral("mnuSaisie"), QStringLiteral("&Saisie"));
    onIndex(addItem(saisie, QStringLiteral("mnuViewDataELEVES2"), QStringLiteral("E&lèves..."),
                    QStringLiteral("Ctrl+E")),
            &frmMain::mnuViewDataELEVES2_Click, 2);
    onIndex(addItem(saisie, QStringLiteral("mnuViewDataPROFESSEURS2"),
                    QStringLiteral("P&rofesseur..."), QStringLiteral("Ctrl+F")),
            &frmMain::mnuViewDataPROFESSEURS2_Click, 4);
    onIndex(addItem(saisie, QStringLiteral("mnuViewDataCLASSES2"), QStringLiteral("&Classes..."),
                    QStringLiteral("Ctrl+L")),
            &frmMain::mnuViewDataCLASSES2_Click, 1);
    addSeparator(saisie, QStringLiteral("mnuSaisiebar1"));
    onIndex(addItem(saisie, QStringLiteral("mnuViewDataEXAMENS2"),
                    QStringLiteral("Note d'e&xamen..."), QStringLiteral("Ctrl+A")),
            &frmMain::mnuViewDataEXAMENS2_Click, 3);

    QMenu* affichage = menu(QStringLiteral("mnuView"), QStringLiteral("Aff&ichage"));
    // The two bars' items flip their own check mark (see their handlers), so the mark
    // Qt flips on a click is put back first.
    QAction* barreOutils =
        addItem(affichage, QStringLiteral("mnuViewToolbar"), QStringLiteral("Barre d'&outils"));
    barreOutils->setCheckable(true);
    barreOutils->setChecked(true);
    connect(barreOutils, &QAction::triggered, this, [this, barreOutils](bool checked) {
        barreOutils->setChecked(!checked);
        mnuViewToolbar_Click();
    });
    QAction* barreEtat =
        addItem(affichage, QStringLiteral("mnuViewStatusBar"), QStringLiteral("Barre d'&état"));
    barreEtat->setCheckable(true);
    barreEtat->setChecked(true);
    connect(barreEtat, &QAction::triggered, this, [this, barreEtat](bool checked) {
        barreEtat->setChecked(!checked);
        mnuViewStatusBar_Click();
    });
    addSeparator(affichage, QStringLiteral("mnuViewBar2"));
    on(addItem(affichage, QStringLiteral("mnuCascade"), QStringLiteral("En c&ascade")),
       &frmMain::mnuCascade_Click);
    QAction* rafraichir =
        addItem(affichage, QStringLiteral("mnuViewRefresh"), QStringLiteral("&Rafraîchir"));
    rafraichir->setVisible(false);
    on(rafraichir, &frmMain::mnuViewRefresh_Click);
    addSeparator(affichage, QStringLiteral("mnuAffichBar2"));
    on(addItem(affichage, QStringLiteral("mnuViewOptions"), QStringLiteral("Op&tions..."),
               QStringLiteral("Ctrl+O")),
       &frmMain::mnuViewOptions_Click);

    QMenu* aide = menu(QStringLiteral("mnuHelp"), QStringLiteral("&?"));
    on(addItem(aide, QStringLiteral("mnuHelpContents"), QStringLiteral("&Sommaire")),
       &frmMain::mnuHelpContents_Click);
    on(addItem(aide, QStringLiteral("mnuHelpSearch"), QStringLiteral("A&ide sur...")),
       &frmMain::mnuHelpSearch_Click);
    addSeparator(aide, QStringLiteral("mnuHelpBar1"))->setVisible(false);
    on(addItem(aide, QStringLiteral("mnuHelpAbout"), QStringLiteral("À &propos d'Ovane...")),
       &frmMain::mnuHelpAbout_Click);
}

void frmMain::createToolBar() {
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFixedHeight(forms::twipsToPixelsY(420));
    tbToolBar->setIconSize(QSize(22, 22));
    const struct {
        const char* key;
        const char* tip;
    } boutons[] = {{"New", "Nouveau"}, {"Save", "Enregistrer"}, {"Print", "Imprimer"},
                   {"Cut", "Couper"},  {"Copy", "Copier"},      {"Paste", "Coller"}};
    for (const auto& bouton : boutons) {
        const QString key = QString::fromLatin1(bouton.key);
        QAction* button = tbToolBar->addAction(iconeBarreOutils(key), QString());
        button->setObjectName(QStringLiteral("tbToolBar_") + key);
        button->setData(key);
        button->setToolTip(QString::fromUtf8(bouton.tip));
        connect(button, &QAction::triggered, this,
                [this, key] { sansInterruption([this, key] { tbToolBar_ButtonClick(key); }); });
    }
}

void frmMain::createStatusBar() {
    sbStatusBar = new QStatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setFixedHeight(forms::twipsToPixelsY(270));
    sbStatusBar->setSizeGripEnabled(true);
    const QString textes[4] = {QStringLiteral("État"), QString(), QStringLiteral("MAJ"),
                               QStringLiteral("NUM")};
    for (int i = 0; i < 4; ++i) {
        panneaux[i] = new QLabel(sbStatusBar);
        panneaux[i]->setTextFormat(Qt::PlainText); // the teacher's name, as typed
        panneaux[i]->setText(textes[i]);
        panneaux[i]->setObjectName(QStringLiteral("sbStatusBar_Panel%1").arg(i + 1));
        panneaux[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panneaux[i]->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            sbStatusBar->addWidget(panneaux[i], 1);
        else
            sbStatusBar->addPermanentWidget(panneaux[i]);
    }
    // The date changes at midnight: checked at least once a minute.
    minuterieDate_ = new QTimer(this);
    minuterieDate_->setObjectName(QStringLiteral("minuterieDate"));
    minuterieDate_->setSingleShot(true);
    connect(minuterieDate_, &QTimer::timeout, this, &frmMain::afficherDate);
    afficherDate();
    // Off until the keyboard tells their state (at load, then at each key).
    afficherVerrouillages(false, false);
}

void frmMain::afficherDate() {
    panneaux[1]->setText(formats::formatDate(clockDate()));
    const QDateTime maintenant = QDateTime::currentDateTime();
    const qint64 avantMinuit =
        maintenant.msecsTo(QDateTime(maintenant.date().addDays(1), QTime(0, 0)));
    minuterieDate_->start(static_cast<int>(std::clamp<qint64>(avantMinuit + 500, 1000, 60000)));
}

QAction* frmMain::action(const QString& controlName) const {
    return findChild<QAction*>(controlName, Qt::FindDirectChildrenOnly);
}

void frmMain::afficherVerrouillages(bool majuscules, bool numerique) {
    panneaux[2]->setEnabled(majuscules);
    panneaux[3]->setEnabled(numerique);
}

// ---- Life cycle ----

void frmMain::Form_Load() {
    restorePlacement(*this, kMainPlacement);
    HelpContextID = 6;
    panneaux[0]->setText(QStringLiteral("Utilisateur : ") + session().NomProfConnecte);
    afficherDate();
    if (const std::optional<forms::LockKeys> verrous = forms::readLockKeys())
        afficherVerrouillages(verrous->capsLock, verrous->numLock);
    if (session().FlagMonoposte) {
        // Qt keeps the shortcut of a hidden action alive; a hidden item must not answer Ctrl+F.
        QAction* professeurs = action(QStringLiteral("mnuViewDataPROFESSEURS2"));
        professeurs->setVisible(false);
        professeurs->setEnabled(false);
    }
}

void frmMain::Form_Resize() {
    Session& s = session();
    s.LargeurMain = Width();
    s.HauteurMain = Height();
    s.HautMain = Top();

    const float h = Height();
    const float w = Width();
    struct Disposition {
        const char* nom;
        float haut, gauche, hauteur, largeur;
    };
    static const Disposition dispositions[] = {
        {"frmELEVES", 50, 50, 0.4f, 0.5f},
        {"frmPROFESSEURS", 50, 50, 0.3f, 0.4f},
        {"frmCLASSES", 50, 50, 0.3f, 0.5f},
        {"frmEXAMENS", 50, 50, 0.5f, 0.7f},
    };
    for (forms::Form* form : forms::openForms()) {
        if (form == this)
            continue;
        const forms::FormWindowState etat = form->WindowState();
        if (etat == forms::FormWindowState::Minimized || etat == forms::FormWindowState::Maximized)
            continue;
        QPointer<forms::Form> garde(form); // a resize handler may close its own window
        if (form->name() == QLatin1String("frmDocument")) {
            form->setTop(20);
            if (garde)
                form->setLeft(20);
            if (garde)
                form->setHeight(h * 0.75f);
            if (garde)
                form->setWidth(w * 0.95f);
            continue;
        }
        for (const Disposition& d : dispositions) {
            if (form->name() != QLatin1String(d.nom))
                continue;
            form->setHeight(h * d.hauteur);
            if (garde)
                form->setWidth(w * d.largeur);
            if (garde)
                form->setTop(d.haut);
            if (garde)
                form->setLeft(d.gauche);
        }
    }
}

void frmMain::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    // Every other window, hidden ones too, in opening order, each with its own close
    // handling. A report card asking whether to save is made the active window first, so
    // that the save it may call acts on that card.
    QList<QPointer<forms::Form>> autres;
    for (forms::Form* form : forms::openForms())
        if (form != this && form->name() != kNomMain)
            autres.append(form);
    for (const QPointer<forms::Form>& form : autres) {
        if (!form || !form->isLoaded())
            continue;
        if (QMdiSubWindow* frame = form->subWindow())
            mdiArea_->setActiveSubWindow(frame);
        form->Unload(forms::UnloadMode::FromCode);
    }

    reportRegistryOutcome(RestaurParamEnvironnement());

    // The platform's own closing of the children: each child still open is asked once more.
    bool refus = false;
    for (const QPointer<forms::Form>& form : autres) {
        if (!form || !form->isLoaded())
            continue;
        if (form->subWindow()) {
            mdiArea_->setActiveSubWindow(form->subWindow());
            if (!form->Unload(forms::UnloadMode::FromMdiForm))
                refus = true;
        } else {
            refus = true; // a window of its own that refused stays open, and so does this one
        }
    }
    if (refus) {
        cancel = true;
        // The program runs on: the formats are forced again, as for the rest of the run.
        reportRegistryOutcome(InitParamEnvironnement());
    }
}

void frmMain::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    if (!estReduite(this))
        savePlacement(*this, kMainPlacement);
    if (help::helpViewer())
        help::WinHelpA(this, fichierAide(), help::HelpCommand::HELP_QUIT);
}

// ---- File ----

void frmMain::NouveauBilan() {
    forms::Form* bilan = forms::createForm(QStringLiteral("frmDocument"));
    if (!bilan)
        return;
    ++compteurBilans_;
    bilan->load();
    bilan->setCaption(QStringLiteral("Bilan ") + QString::number(compteurBilans_));
    bilan->Show();
}

void frmMain::mnuFileNew_Click() {
    NouveauBilan();
}

void frmMain::mnuFileClose_Click() {
    if (forms::Form* active = fenetreActive(mdiArea_))
        active->Unload(forms::UnloadMode::FromCode);
    else
        Unload(forms::UnloadMode::FromCode);
}

void frmMain::mnuFileSave_Click() {
    forms::Form* active = fenetreActive(mdiArea_);
    if (active && active->name() == QLatin1String("frmDocument") && reportCardCommands().save)
        reportCardCommands().save(active);
}

void frmMain::mnuFilePageSetup_Click() {
    if (reportCardCommands().pageSetup)
        reportCardCommands().pageSetup();
}

void frmMain::mnuFilePrint_Click() {
    forms::Form* active = fenetreActive(mdiArea_);
    if (active && active->name() == QLatin1String("frmDocument") && reportCardCommands().print)
        reportCardCommands().print(active);
}

void frmMain::mnuFileMRU_Click(int index) {
    Q_UNUSED(index); // the recent-file items stay hidden; choosing one does nothing
}

void frmMain::mnuFileExit_Click() {
    Unload(forms::UnloadMode::FromCode);
}

// ---- Edit ----

void frmMain::mnuCouper_Click() {
    appliquerCommandeEdition(QApplication::focusWidget(), CommandeEdition::Couper);
}
void frmMain::mnuCopier_Click() {
    appliquerCommandeEdition(QApplication::focusWidget(), CommandeEdition::Copier);
}
void frmMain::mnuColler_Click() {
    appliquerCommandeEdition(QApplication::focusWidget(), CommandeEdition::Coller);
}
void frmMain::mnuCouleurRouge_Click() {
    appliquerCommandeEdition(QApplication::focusWidget(), CommandeEdition::EnRouge);
}
void frmMain::mnuCouleurBleu_Click() {
    appliquerCommandeEdition(QApplication::focusWidget(), CommandeEdition::EnBleu);
}

void frmMain::mnuRleveNotes_Click() {
    montrerNouvelle(QStringLiteral("frmReleveNotes"));
}

void frmMain::mnuPeriode_Click() {
    montrerInstanceUnique(forms::defaultInstance(QStringLiteral("frmOptionDuree")));
}

// ---- Data entry ----

void frmMain::mnuViewDataELEVES2_Click(int index) {
    Q_UNUSED(index);
    montrerNouvelle(QStringLiteral("frmGrilleEleve"));
}

void frmMain::mnuViewDataPROFESSEURS2_Click(int index) {
    Q_UNUSED(index);
    montrerNouvelle(QStringLiteral("frmPROFESSEURS"));
}

void frmMain::mnuViewDataCLASSES2_Click(int index) {
    Q_UNUSED(index);
    montrerNouvelle(QStringLiteral("frmCLASSES"));
}

void frmMain::mnuViewDataEXAMENS2_Click(int index) {
    Q_UNUSED(index);
    montrerNouvelle(QStringLiteral("FrmGrille"));
}

// ---- View ----

void frmMain::mnuViewToolbar_Click() {
    QAction* item = action(QStringLiteral("mnuViewToolbar"));
    item->setChecked(!item->isChecked());
    tbToolBar->setVisible(item->isChecked());
}

void frmMain::mnuViewStatusBar_Click() {
    QAction* item = action(QStringLiteral("mnuViewStatusBar"));
    item->setChecked(!item->isChecked());
    sbStatusBar->setVisible(item->isChecked());
}

void frmMain::mnuCascade_Click() {
    // Each window keeps its size; they are stacked from the top-left corner, one title bar
    // lower and further right each, in opening order, the last one in front. (Qt's own
    // cascade would size the windows from their size hints, which forms do not give.)
    const int pas = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    int rang = 0;
    QMdiSubWindow* dernier = nullptr;
    for (QMdiSubWindow* cadre : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!cadre->isVisible() || cadre->isMinimized())
            continue;
        if (cadre->isMaximized())
            cadre->showNormal();
        cadre->move(rang * pas, rang * pas);
        cadre->raise();
        dernier = cadre;
        ++rang;
    }
    if (dernier)
        mdiArea_->setActiveSubWindow(dernier);
}

void frmMain::mnuViewRefresh_Click() {
    // The item is never visible: no command reaches this handler.
}

void frmMain::mnuViewOptions_Click() {
    montrerInstanceUnique(forms::defaultInstance(QStringLiteral("frmOptions")));
}

// ---- Help ----

QString frmMain::fichierAide() const {
    const QString base = session().CheminBase;
    if (base.isEmpty())
        return QString();
    return QFileInfo(base).absolutePath() + QStringLiteral("/Ovane.html");
}

void frmMain::ouvrirAide(int commande) {
    const QString fichier = fichierAide();
    if (fichier.isEmpty()) {
        forms::MsgBox(QStringLiteral("Impossible d'afficher le sommaire de l'aide. Téléchargez le "
                                     "fichier d'aide Ovane.hlp."),
                      forms::MsgButtons::OK, forms::MsgIcon::Information, Caption());
        return;
    }
    try {
        switch (commande) {
        case 0:
            help::WinHelpA(this, fichier, help::HelpCommand::HELP_FINDER);
            break;
        case 1:
            help::WinHelpA(this, fichier, help::HelpCommand::HELP_PARTIALKEY, QString());
            break;
        default:
            help::WinHelpA(this, fichier, help::HelpCommand::HELP_CONTEXT,
                           QString::number(HelpContextID));
            break;
        }
    } catch (const std::exception& erreur) {
        forms::MsgBox(QString::fromLocal8Bit(erreur.what()));
    }
}

void frmMain::mnuHelpContents_Click() {
    ouvrirAide(0);
}
void frmMain::mnuHelpSearch_Click() {
    ouvrirAide(1);
}
void frmMain::aideContextuelle() {
    ouvrirAide(2);
}

void frmMain::mnuHelpAbout_Click() {
    forms::defaultInstance<frmAbout>().montrerSur(this);
}

// ---- Toolbar ----

void frmMain::tbToolBar_ButtonClick(const QString& key) {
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
