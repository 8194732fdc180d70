#include "records/forms/record_form.h"

#include "platform/db/database.h"
#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/grid/data_control.h"
#include "records/common/grid_formats.h"
#include "records/common/normalisation.h"
#include "shell/core/session.h"
#include "shell/core/settings_access.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QToolButton>
#include <algorithm>

namespace ovane {

namespace {

const QString kQuestionFermeture =
    QStringLiteral("La fiche affichée n'a pas pu être enregistrée.\n"
                   "Voulez-vous fermer la fenêtre sans l'enregistrer ?");

} // namespace

// ---------------------------------------------------------------------------------------
// Navigateur

Navigateur::Navigateur(QWidget* parent, const QString& name)
    : QWidget(parent), data_(new grid::DataControl(this)) {
    setObjectName(name);
    data_->setObjectName(name);
    auto bouton = [this](const QString& nom, const QString& texte, const QString& bulle,
                         int action) {
        auto* b = new QToolButton(this);
        b->setObjectName(objectName() + QLatin1Char('_') + nom);
        b->setText(texte);
        b->setToolTip(bulle);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this,
                [this, action] { emit deplacementDemande(action); });
        return b;
    };
    btnPremier = bouton(QStringLiteral("Premier"), QStringLiteral("|◀"),
                        QStringLiteral("Premier enregistrement"), ActionPremier);
    btnPrecedent = bouton(QStringLiteral("Precedent"), QStringLiteral("◀"),
                          QStringLiteral("Enregistrement précédent"), ActionPrecedent);
    btnSuivant = bouton(QStringLiteral("Suivant"), QStringLiteral("▶"),
                        QStringLiteral("Enregistrement suivant"), ActionSuivant);
    btnDernier = bouton(QStringLiteral("Dernier"), QStringLiteral("▶|"),
                        QStringLiteral("Dernier enregistrement"), ActionDernier);
    auto* legende = new QLabel(this);
    legende->setTextFormat(Qt::PlainText);
    legende->setObjectName(name + QStringLiteral("_Caption"));
    legende->setFrameShape(QFrame::Panel);
    legende->setFrameShadow(QFrame::Sunken);
    legende->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    legende->setIndent(4);
    legende->setAutoFillBackground(true);
    legende_ = legende;
    setCaption(name);
}

Navigateur::~Navigateur() = default;

QString Navigateur::Caption() const {
    return static_cast<QLabel*>(legende_)->text();
}

void Navigateur::setCaption(const QString& caption) {
    static_cast<QLabel*>(legende_)->setText(caption);
}

void Navigateur::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height();
    const int b = std::min(std::max(h, 12), std::max(width() / 6, 1));
    btnPremier->setGeometry(0, 0, b, h);
    btnPrecedent->setGeometry(b, 0, b, h);
    btnDernier->setGeometry(width() - b, 0, b, h);
    btnSuivant->setGeometry(width() - 2 * b, 0, b, h);
    legende_->setGeometry(2 * b, 0, std::max(width() - 4 * b, 0), h);
}

// ---------------------------------------------------------------------------------------
// FormulaireFiche

FormulaireFiche::FormulaireFiche(const QString& name, const QString& caption,
                                 const QString& recordSource, int nbChamps)
    : Form(name, forms::FormKind::MdiChild), prefixeLegende_(QStringLiteral("Enregistrement: ")) {
    installerFormatsGrille();
    setCaption(caption);
    setFrame({.minButton = false}); // inside the main window or on its own
    txtFields.fill(nullptr, nbChamps);
    lblLabels.fill(nullptr, nbChamps);
    verrous_.fill(false, nbChamps);

    Data1 = new Navigateur(this, QStringLiteral("Data1"));
    donnees()->setRecordSource(recordSource);
    connect(Data1, &Navigateur::deplacementDemande, this, [this](int action) { deplacer(action); });

    cmdAdd = new forms::CommandButton(this, QStringLiteral("cmdAdd"), QStringLiteral("&Ajouter"));
    cmdDelete =
        new forms::CommandButton(this, QStringLiteral("cmdDelete"), QStringLiteral("&Supprimer"));
    cmdUpdate =
        new forms::CommandButton(this, QStringLiteral("cmdUpdate"), QStringLiteral("&Enregistrer"));
    cmdRefresh =
        new forms::CommandButton(this, QStringLiteral("cmdRefresh"), QStringLiteral("&Rafraîchir"));
    cmdRefresh->hide();

    auto* data = donnees();
    connect(data, &grid::DataControl::currentRowChanged, this, [this] { afficherCases(); });
    connect(data, &grid::DataControl::rowsReset, this, [this] { afficherCases(); });
    connect(data, &grid::DataControl::rowChanged, this, [this] { afficherCases(); });

    onClick<&FormulaireFiche::cmdAdd_Click>(cmdAdd);
    onClick<&FormulaireFiche::cmdDelete_Click>(cmdDelete);
    onClick<&FormulaireFiche::cmdUpdate_Click>(cmdUpdate);
    onClick<&FormulaireFiche::cmdRefresh_Click>(cmdRefresh);
}

FormulaireFiche::~FormulaireFiche() = default;

grid::DataControl* FormulaireFiche::donnees() const {
    return Data1->donnees();
}

forms::TextBox* FormulaireFiche::ajouterChamp(int index, const QString& field, const QString& label,
                                              bool shown, int maxLength) {
    auto* lbl = new forms::Label(this, QStringLiteral("lblLabels"), label);
    forms::setControlIndex(lbl, index);
    auto* box = new forms::TextBox(this, QStringLiteral("txtFields"));
    forms::setControlIndex(box, index);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    lbl->setVisible(shown);
    box->setVisible(shown);
    lblLabels[index] = lbl;
    txtFields[index] = box;
    donnees()->bind(box, field);
    return box;
}

void FormulaireFiche::lierCase(forms::CheckBox* box, const QString& field) {
    cases_.append({box, field});
    connect(box, &QCheckBox::toggled, this, [this, box, field](bool checked) {
        if (afficheCases_)
            return;
        grid::DataControl* data = donnees();
        const int f = data->fieldIndex(field);
        if (!data->isOpen() || f < 0)
            return;
        data->setValue(data->currentRow(), f, checked ? -1 : 0);
    });
}

void FormulaireFiche::afficherCases() {
    afficheCases_ = true;
    grid::DataControl* data = donnees();
    for (const LienCase& c : cases_) {
        const QVariant v = data->isOpen() ? data->value(data->currentRow(), c.field) : QVariant();
        c.box->setChecked(!v.isNull() && v.toInt() != 0);
    }
    afficheCases_ = false;
}

void FormulaireFiche::definirPlacement(const PlacementSetting& placement) {
    placement_ = &placement;
}

void FormulaireFiche::restaurerPlacement() {
    if (placement_)
        restorePlacement(*this, *placement_);
}

void FormulaireFiche::verrouillerChamp(int index, bool locked) {
    if (index < 0 || index >= verrous_.size())
        return;
    verrous_[index] = locked;
    appliquerVerrous();
}

// With no record to show (an empty table and no Ajouter), nothing can be typed.
void FormulaireFiche::appliquerVerrous() {
    const bool sansFiche = RecordCount() == 0 && !ajout_;
    for (int i = 0; i < txtFields.size(); ++i)
        if (txtFields[i])
            txtFields[i]->setLocked(verrous_[i] || sansFiche);
    for (const LienCase& c : cases_)
        c.box->setEnabled(!sansFiche);
}

void FormulaireFiche::placer(QWidget* w, float left, float top, float width, float height,
                             float base, float designWidth) {
    if (!w)
        return;
    forms::setTwips(w, left, top, width, height);
    if (base > 0 && designWidth > 0)
        forms::setFontSize(w, base * width / designWidth);
}

void FormulaireFiche::ajusterLibelles() {
    for (forms::Label* l : findChildren<forms::Label*>())
        ajusterPoliceAuTexte(l);
}

int FormulaireFiche::RecordCount() const {
    return donnees()->isOpen() ? donnees()->recordCount() : 0;
}

int FormulaireFiche::AbsolutePosition() const {
    const int row = donnees()->currentRow();
    return donnees()->isOpen() && row < donnees()->recordCount() ? row : -1;
}

// Data1_Validate, then the changed current record written. False when it was refused.
bool FormulaireFiche::ecrireCourant(int action) {
    grid::DataControl* data = donnees();
    const int row = data->currentRow();
    int save = data->isDirty(row) ? -1 : 0;
    Data1_Validate(action, save);
    if (!data->isOpen() || !data->isDirty(row))
        return true;
    if (save == 0) {
        data->cancelRow(row);
        return true;
    }
    const bool nouveau = row == data->recordCount();
    try {
        data->writeRow(row);
    } catch (const db::DbError& e) {
        reportDataError(e);
        return false;
    }
    if (nouveau)
        ajout_ = false;
    return true;
}

void FormulaireFiche::reportDataError(const db::DbError& error, bool defaultMessage) {
    forms::setMousePointer(forms::MousePointer::Default);
    int response = 1;
    Data1_Error(error.message(), response);
    if (response != 0 && defaultMessage)
        forms::MsgBox(error.message(), forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
}

void FormulaireFiche::apresDeplacement() {
    appliquerVerrous();
    afficherCases();
    Data1_Reposition();
}

bool FormulaireFiche::deplacer(int action) {
    if (!ecrireCourant(action))
        return false;
    grid::DataControl* data = donnees();
    const int n = RecordCount();
    const int cur = data->currentRow();
    int cible = n; // no record: the new record's place
    if (n > 0) {
        switch (action) {
        case ActionPremier:
            cible = 0;
            break;
        case ActionPrecedent:
            cible = cur >= n ? n - 1 : std::max(cur - 1, 0);
            break;
        case ActionSuivant:
            cible = std::min(cur + 1, n - 1);
            break;
        default:
            cible = n - 1;
            break;
        }
    }
    if (cible < n && ajout_) { // a new record left untouched is dropped
        data->cancelRow(n);
        ajout_ = false;
    }
    data->setCurrentRow(cible);
    apresDeplacement();
    return true;
}

bool FormulaireFiche::MoveFirst() {
    return deplacer(ActionPremier);
}
bool FormulaireFiche::MovePrevious() {
    return deplacer(ActionPrecedent);
}
bool FormulaireFiche::MoveNext() {
    return deplacer(ActionSuivant);
}
bool FormulaireFiche::MoveLast() {
    return deplacer(ActionDernier);
}

bool FormulaireFiche::AddNew() {
    if (!donnees()->isOpen())
        return false;
    if (!ecrireCourant(ActionAjout))
        return false;
    grid::DataControl* data = donnees();
    const int n = data->recordCount();
    data->cancelRow(n);
    ajout_ = true;
    data->setCurrentRow(n);
    apresDeplacement();
    return true;
}

void FormulaireFiche::UpdateRecord() {
    grid::DataControl* data = donnees();
    const int row = data->currentRow();
    int save = -1;
    Data1_Validate(ActionMiseAJour, save);
    if (data->isOpen() && data->isDirty(row)) {
        const bool nouveau = row == data->recordCount();
        try {
            data->writeRow(row);
        } catch (const db::DbError&) {
            forms::setMousePointer(forms::MousePointer::Default);
            throw;
        }
        if (nouveau)
            ajout_ = false;
    }
    // The record just written stays current.
    apresDeplacement();
}

bool FormulaireFiche::Refresh() {
    // A changed record is written first: re-reading the table must not drop what was typed.
    if (!ecrireCourant(ActionMiseAJour))
        return false;
    ajout_ = false;
    bool ok = true;
    try {
        donnees()->refresh();
    } catch (const db::DbError& e) {
        reportDataError(e);
        ok = false;
    }
    apresDeplacement();
    return ok;
}

void FormulaireFiche::ouvrirDonnees() {
    donnees()->setDatabaseName(session().CheminBase);
    ajout_ = false;
    try {
        donnees()->refresh();
    } catch (const db::DbError& e) {
        reportDataError(e, false);
    }
    apresDeplacement();
}

bool FormulaireFiche::executerRequete(const QString& jetSql) {
    try {
        auto db = db::Database::open(session().CheminBase);
        db::QueryDef q = db->createQueryDef(jetSql);
        q.execute();
        q.close();
        return true;
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas supprimer les fiches incomplètes : ") +
                          e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
}

// --- the pattern's handlers ---

void FormulaireFiche::cmdAdd_Click() {
    AddNew();
}

void FormulaireFiche::cmdDelete_Click() {
    grid::DataControl* data = donnees();
    if (!data->isOpen())
        return;
    const int n = data->recordCount();
    if (ajout_) { // a new record not yet written: dropped, the last record shown again
        int save = 0;
        Data1_Validate(ActionSuppression, save);
        data->cancelRow(n);
        ajout_ = false;
        data->setCurrentRow(n > 0 ? n - 1 : n);
        apresDeplacement();
        return;
    }
    if (n == 0)
        return;
    int save = 0;
    Data1_Validate(ActionSuppression, save);
    const int row = data->currentRow();
    try {
        data->deleteRow(row);
    } catch (const db::DbError& e) {
        reportDataError(e);
        return;
    }
    const int reste = data->recordCount();
    // The next record, or the last one when the deleted record was the last.
    data->setCurrentRow(row < reste ? row : std::max(reste - 1, 0));
    apresDeplacement();
}

void FormulaireFiche::cmdUpdate_Click() {
    try {
        UpdateRecord();
    } catch (const db::DbError& e) {
        reportDataError(e);
    }
}

void FormulaireFiche::cmdRefresh_Click() {
    Refresh();
}

void FormulaireFiche::Data1_Error(const QString& dataErr, int& response) {
    forms::MsgBox(QStringLiteral("Data error event hit err:") + dataErr);
    response = 0;
}

void FormulaireFiche::Data1_Reposition() {
    forms::setMousePointer(forms::MousePointer::Default);
    Data1->setCaption(prefixeLegende_ + QString::number(AbsolutePosition() + 1));
}

void FormulaireFiche::Data1_Validate(int action, int& save) {
    Q_UNUSED(save);
    if (action == ActionFermeture)
        forms::setMousePointer(forms::MousePointer::Default);
    forms::setMousePointer(forms::MousePointer::Hourglass);
}

void FormulaireFiche::Form_Load() {
    restaurerPlacement();
    ouvrirDonnees();
    Form_Resize();
}

void FormulaireFiche::Form_Activate() {
    if (dejaActivee_)
        return;
    dejaActivee_ = true;
    // The first text box of the tab order, not whatever control the window system picks (a
    // button there would take the first Space typed).
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (qobject_cast<forms::TextBox*>(w) && isAncestorOf(w) && w->isVisible() &&
            w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void FormulaireFiche::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    // The record being typed is written first, so that the purge judges it as stored.
    if (!ecrireCourant(ActionFermeture)) {
        forms::setMousePointer(forms::MousePointer::Default);
        if (forms::MsgBox(kQuestionFermeture, forms::MsgButtons::YesNo, forms::MsgIcon::Question) !=
            forms::MsgResult::Yes) {
            cancel = true;
            return;
        }
        donnees()->cancelRow(donnees()->currentRow());
    }
    purgerALaFermeture();
}

void FormulaireFiche::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    if (placement_)
        savePlacement(*this, *placement_);
    forms::setMousePointer(forms::MousePointer::Default);
}

} // namespace ovane
