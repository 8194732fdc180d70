#include "records/forms/frmEXAMENS.h"

#include "platform/db/database.h"
#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/grid/data_control.h"
#include "records/grids/FrmGrille.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/windows/report_card_refresh.h"

#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>

#include <optional>
#include <utility>

namespace ovane {

namespace {

// Deletes every mark without a date, and every mark lacking subject, pupil and mark.
const QString kSqlPurge = QStringLiteral(
    "Delete EXAMENS.id_exam, EXAMENS.Date, EXAMENS.id_mat, EXAMENS.id_prof, EXAMENS.id_eleve, "
    "EXAMENS.note From EXAMENS WHERE ((IsNull([date])=True)) OR ((IsNull([id_mat])=True) AND "
    "(IsNull([id_eleve])=True) AND (IsNull([note])=True));");

// The family names of the current class's pupils, each pupil once, also when the file holds
// the class twice (no key on CLASSES.id_classe).
const QString kSqlClassPupils = QStringLiteral(
    "PARAMETERS PidClass Text, PidProf Long; SELECT DISTINCT eleves.Nom, eleves.Prénom, "
    "eleves.[date de naissance], eleves.id_classe, CLASSES.id_prof FROM eleves INNER JOIN "
    "CLASSES ON eleves.id_classe = CLASSES.id_classe WHERE (((eleves.id_classe)=[PidClass]) AND "
    "((CLASSES.id_prof)=[PidProf]));");

const QString kMsgRememberToSave =
    QStringLiteral("N'oubliez pas de cliquer sur \"Enregistrer\" pour enregistrer l'examen !");

// The row of `table` whose index `index` equals `value`; null when none does.
std::unique_ptr<db::Recordset> seekRow(const QString& table, const QString& index,
                                       const QVariant& value) {
    auto db = db::Database::open(session().CheminBase);
    auto rs = db->openRecordset(table, db::RecordsetType::Table);
    rs->setIndex(index);
    rs->seek(QStringLiteral("="), value);
    if (rs->noMatch()) {
        rs->close();
        return nullptr;
    }
    return rs;
}

// The fields `fields` of the row of `table` whose primary key is the id written in `idText`;
// none when the text is no 16-bit id or no row has it. A look-up that the database refuses
// gives none too, on purpose: it only names a mark's subject and pupil beside it, and the
// form's own reads and writes report a database that cannot be read.
std::optional<QStringList> fieldsByKey(const QString& table, const QString& idText,
                                       const QStringList& fields) {
    const auto id = formats::toInt16(idText);
    if (!id)
        return std::nullopt;
    try {
        auto rs = seekRow(table, QStringLiteral("PrimaryKey"), *id);
        if (!rs)
            return std::nullopt;
        QStringList values;
        for (const QString& field : fields)
            values << rs->field(field).toString();
        return values;
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

} // namespace

frmEXAMENS::frmEXAMENS()
    : RecordForm(QStringLiteral("frmEXAMENS"), QStringLiteral("SAISIE DES EXAMENS"),
                 QStringLiteral("EXAMENS"), 6) {
    keepPlacement(kSaisieExamPlacement);
    addMarkFields();
    createChoiceControls();
    // The layout gives each caption a width that reaches under the box on its right, which
    // is made after it and so drawn over it; the captions, aligned left, end before the box.
    const std::pair<QWidget*, QWidget*> captioned[] = {
        {lblLabels[1], txtFields[1]}, {lblLabels[2], TxtMatiere}, {lblLabels[4], TxtNom},
        {lblLabels[5], txtFields[5]}, {LblChoixMat, CboMatiere},  {LblChoixEleve, CboEleve}};
    for (const auto& [caption, box] : captioned)
        forms::mayOverlap(caption, box);

    setTabOrder(txtFields[1], CboMatiere);
    setTabOrder(CboMatiere, CboEleve);
    setTabOrder(CboEleve, TxtChoixPrenom);
    setTabOrder(TxtChoixPrenom, txtFields[5]);
    setTabOrder(txtFields[5], cmdAdd);
    setTabOrder(cmdAdd, cmdDelete);
    setTabOrder(cmdDelete, cmdUpdate);
    setTabOrder(cmdUpdate, cmdGrid);

    onGotFocus<&frmEXAMENS::CboMatiere_GotFocus>(CboMatiere);
    onLostFocus<&frmEXAMENS::CboMatiere_LostFocus>(CboMatiere);
    onGotFocus<&frmEXAMENS::CboEleve_GotFocus>(CboEleve);
    onLostFocus<&frmEXAMENS::CboEleve_LostFocus>(CboEleve);
    onGotFocus<&frmEXAMENS::txtFields_GotFocus>(txtFields);
    onLostFocus<&frmEXAMENS::txtFields_LostFocus>(txtFields);
    onClick<&frmEXAMENS::cmdGrid_Click>(cmdGrid);

    setEntryMode(false);
    setWidth(8595);
    setHeight(4290);
    Form_Resize();
}

// The mark's fields; all locked until "&Ajouter".
void frmEXAMENS::addMarkFields() {
    addField(0, QStringLiteral("id_exam"), QStringLiteral("id_exam:"), false);
    addField(1, QStringLiteral("date"), QStringLiteral("Date de l'examen:"), true);
    addField(2, QStringLiteral("id_mat"), QStringLiteral("Matière:"), false);
    addField(3, QStringLiteral("id_prof"), QStringLiteral("id_prof:"), false);
    addField(4, QStringLiteral("id_eleve"), QStringLiteral("Eleve:"), false);
    addField(5, QStringLiteral("note"), QStringLiteral("Note:"), true);
    for (int i = 0; i < 6; ++i) {
        lockField(i, true);
        lblLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    txtFields[1]->setPlaceholderText(QStringLiteral("JJ/MM/AAAA"));
    txtFields[5]->setFocusPolicy(Qt::ClickFocus); // a tab stop once Ajouter is pressed
}

// The names beside the mark, the lists of the entry mode and the reminder to save.
void frmEXAMENS::createChoiceControls() {
    TxtMatiere = new forms::TextBox(this, QStringLiteral("TxtMatière"));
    TxtNom = new forms::TextBox(this, QStringLiteral("TxtNom"));
    TxtPrenom = new forms::TextBox(this, QStringLiteral("TxtPrenom"));
    for (forms::TextBox* t : {TxtMatiere, TxtNom, TxtPrenom}) {
        t->setLocked(true);
        t->setFocusPolicy(Qt::ClickFocus);
    }
    LblChoixMat = new forms::Label(this, QStringLiteral("LblChoixMat"),
                                   QStringLiteral("Choix de la matière:"));
    CboMatiere = new forms::ComboBox(this, QStringLiteral("CboMatiere"),
                                     forms::ComboBox::DropDownCombo, true);
    LblChoixEleve = new forms::Label(this, QStringLiteral("LblChoixEleve"),
                                     QStringLiteral("Choix de l'élève:"));
    CboEleve =
        new forms::ComboBox(this, QStringLiteral("CboEleve"), forms::ComboBox::DropDownCombo, true);
    TxtChoixPrenom = new forms::TextBox(this, QStringLiteral("TxtChoixPrenom"));
    for (forms::Label* l : {LblChoixMat, LblChoixEleve})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblAvert = new forms::Label(this, QStringLiteral("LblAvert"), kMsgRememberToSave);
    forms::setForeColor(LblAvert, 255);
    cmdGrid = new forms::CommandButton(this, QStringLiteral("cmdGrid"), QStringLiteral("&Grille"));
}

void frmEXAMENS::setEntryMode(bool entry) {
    entryMode_ = entry;
    for (QWidget* w : {static_cast<QWidget*>(LblChoixMat), static_cast<QWidget*>(CboMatiere),
                       static_cast<QWidget*>(LblChoixEleve), static_cast<QWidget*>(CboEleve),
                       static_cast<QWidget*>(TxtChoixPrenom)})
        w->setVisible(entry);
    for (QWidget* w : {static_cast<QWidget*>(lblLabels[2]), static_cast<QWidget*>(TxtMatiere),
                       static_cast<QWidget*>(lblLabels[4]), static_cast<QWidget*>(TxtNom),
                       static_cast<QWidget*>(TxtPrenom)})
        w->setVisible(!entry);
    LblAvert->setVisible(false);
}

void frmEXAMENS::Form_Load() {
    // 1. Placement, the record set opened; the last record then the first.
    restoreKeptPlacement();
    openRecords();
    if (recordCount() > 0) {
        moveLast();
        moveFirst();
    }
    // 2. Layout.
    Form_Resize();
    // 3 and 4. The subjects and the pupils of the class.
    fillLists();
    // 5. The record set again.
    refresh();
    setEntryMode(false);
}

void frmEXAMENS::fillLists() {
    const Session& s = session();
    try {
        auto db = db::Database::open(s.CheminBase);
        auto subjects = db->openRecordset(QStringLiteral("MATIERES"), db::RecordsetType::Table);
        for (; !subjects->eof(); subjects->moveNext())
            CboMatiere->AddItem(subjects->field(QStringLiteral("matière")).toString());
        subjects->close();
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas lire la liste des matières : ") +
                          e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    }
    try {
        auto db = db::Database::open(s.CheminBase);
        db::QueryDef q = db->createQueryDef(kSqlClassPupils);
        q.setParameter(QStringLiteral("PidClass"), s.ClasseCourante);
        q.setParameter(QStringLiteral("PidProf"), static_cast<int>(s.IdProfConnecte));
        auto pupils = q.openRecordset();
        // A class without pupils leaves the list empty.
        if (pupils->recordCount() > 0) {
            pupils->moveLast();
            pupils->moveFirst();
            for (; !pupils->eof(); pupils->moveNext())
                CboEleve->AddItem(pupils->field(QStringLiteral("Nom")).toString());
        }
        pupils->close();
        q.close();
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas lire la liste des élèves : ") + e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    }
    CboMatiere->setEditText(QString());
    CboEleve->setEditText(QString());
}

void frmEXAMENS::Form_Resize() {
    const float W = Width();
    const float H = Height();
    const float h = 0.061f * H;
    const float lw = 0.287f * W;
    const int labels[] = {1, 2, 4, 5};
    const float tops[] = {0.081f * H, 0.23f * H, 0.383f * H, 0.482f * H};
    {
        forms::LayoutPass pass(*this);
        for (int i = 0; i < 4; ++i)
            placeControl(pass, lblLabels[labels[i]], 0.026f * W, tops[i], lw, h, 10, 2500);
        placeControl(pass, txtFields[1], 0.303f * W, tops[0], 0.222f * W, h, 8, 1935);
        placeControl(pass, txtFields[2], 0.303f * W, tops[0], 0.222f * W, h, 8, 1935);
        placeControl(pass, TxtMatiere, 0.303f * W, tops[1], 0.222f * W, h, 8, 1935);
        placeControl(pass, TxtNom, 0.303f * W, tops[2], 0.25f * W, h, 8, 2175);
        placeControl(pass, TxtPrenom, 0.565f * W, 0.383f * H, 0.236f * W, h, 8, 2055);
        placeControl(pass, txtFields[5], 0.303f * W, tops[3], 0.07f * W, h, 8, 615);
        placeControl(pass, LblChoixMat, 0.026f * W, 0.153f * H, lw, 0.067f * H, 10, 2500);
        // A list's height follows its font.
        const float subjectWidth = 0.222f * W;
        forms::setFontSize(CboMatiere, subjectWidth * 8 / 1935);
        placeControl(pass, CboMatiere, 0.303f * W, 0.153f * H, subjectWidth,
                     forms::pixelsToTwipsY(CboMatiere->sizeHint().height()));
        placeControl(pass, LblChoixEleve, 0.026f * W, 0.307f * H, lw, 0.067f * H, 10, 2500);
        const float pupilWidth = 0.263f * W;
        forms::setFontSize(CboEleve, pupilWidth * 8 / 2295);
        placeControl(pass, CboEleve, 0.303f * W, 0.307f * H, pupilWidth,
                     forms::pixelsToTwipsY(CboEleve->sizeHint().height()));
        placeControl(pass, TxtChoixPrenom, 0.578f * W, 0.307f * H, 0.222f * W, 0.067f * H, 8, 1935);
        placeControl(pass, LblAvert, 0.399f * W, 0.482f * H, 0.566f * W, h, 8, 4935);
        const float lefts[] = {0.234f * W, 0.372f * W, 0.509f * W, 0.647f * W};
        forms::CommandButton* buttons[] = {cmdAdd, cmdDelete, cmdUpdate, cmdGrid};
        const float bw = 0.112f * W;
        for (int i = 0; i < 4; ++i) {
            placeControl(pass, buttons[i], lefts[i], 0.69f * H, bw, 0.064f * H);
            forms::setFontSize(buttons[i], bw * 8 / 975);
        }
        placeNavigator(pass, 0, 0.84f * H, 0.99f * W, 0.07f * H, 8, 8595);
    }
    fitLabelFonts();
}

// --- entry of one mark ---

void frmEXAMENS::cmdAdd_Click() {
    if (!addNew())
        return;
    setEntryMode(true);
    lockField(1, false);
    lockField(5, false);
    CboMatiere->setEditText(QString());
    CboEleve->setEditText(QString());
    TxtChoixPrenom->setText(QString());
    txtFields[5]->setFocusPolicy(Qt::StrongFocus);
    txtFields[3]->setText(QString::number(session().IdProfConnecte));
    txtFields[1]->setFocus();
}

void frmEXAMENS::CboMatiere_GotFocus() {
    if (!entryMode_ || !txtFields[1]->text().isEmpty())
        return;
    forms::MsgBox(QStringLiteral("Vous devez saisir la date de l'examen"));
    txtFields[1]->setFocus();
}

void frmEXAMENS::CboMatiere_LostFocus() {
    const QString text = CboMatiere->Text();
    if (!entryMode_ || text.isEmpty())
        return;
    try {
        if (auto rs = seekRow(QStringLiteral("MATIERES"), QStringLiteral("matière"), text)) {
            txtFields[2]->setText(rs->field(QStringLiteral("id_mat")).toString());
            rs->close();
            return;
        }
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas lire la table des matières : ") +
                          e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return;
    }
    // A name typed that is no subject: nothing is kept, the list is to be filled again.
    txtFields[2]->setText(QString());
    forms::MsgBox(QStringLiteral("La matière « ") + text +
                  QStringLiteral(" » n'existe pas : choisissez-la dans la liste."));
    CboMatiere->setFocus();
}

void frmEXAMENS::CboEleve_GotFocus() {
    if (!entryMode_ || !CboMatiere->Text().isEmpty())
        return;
    forms::MsgBox(QStringLiteral("Vous devez saisir la matière de l'examen"));
    CboMatiere->setFocus();
}

void frmEXAMENS::CboEleve_LostFocus() {
    const QString text = CboEleve->Text();
    if (!entryMode_ || text.isEmpty())
        return;
    try {
        if (auto rs = seekRow(QStringLiteral("ELEVES"), QStringLiteral("Nom"), text)) {
            txtFields[4]->setText(rs->field(QStringLiteral("id_eleve")).toString());
            TxtChoixPrenom->setText(rs->field(QStringLiteral("Prénom")).toString());
            rs->close();
            return;
        }
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas lire la table des élèves : ") + e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return;
    }
    txtFields[4]->setText(QString());
    TxtChoixPrenom->setText(QString());
    forms::MsgBox(QStringLiteral("L'élève « ") + text +
                  QStringLiteral(" » n'existe pas : choisissez-le dans la liste."));
    CboEleve->setFocus();
}

void frmEXAMENS::txtFields_GotFocus(int index) {
    if (index != 5 || !entryMode_)
        return;
    LblAvert->setVisible(true);
    if (CboEleve->Text().isEmpty()) {
        forms::MsgBox(QStringLiteral("vous devez choisir un élève dans la liste"));
        LblAvert->setVisible(false);
        // Sent away before anything could be typed: leaving the box now is no mark left
        // empty, and the focus stays on the pupil list.
        const QScopedValueRollback<bool> refusing(markRefused_, true);
        CboEleve->setFocus();
    }
}

void frmEXAMENS::txtFields_LostFocus(int index) {
    // Checked whenever a mark can be typed (the box stays open after the first Ajouter).
    if (index != 5 || txtFields[5]->isReadOnly() || markRefused_)
        return;
    const QString text = txtFields[5]->text();
    if (text.isEmpty()) {
        forms::MsgBox(QStringLiteral("Vous devez saisir les données de l'examen"));
        txtFields[1]->setFocus();
        return;
    }
    // A text that is no number is refused as a mark out of range is; "." is the only
    // decimal mark of a mark, as in the mark-entry grid.
    const auto mark = text.contains(u',') ? std::nullopt : formats::parseNumber(text);
    const float value = mark ? static_cast<float>(*mark) : -1.f;
    if (!mark || value < 0 || value > 20) {
        forms::MsgBox(QStringLiteral("La note n'est pas valable !"));
        txtFields[5]->setText(QString());
        txtFields[5]->setFocus();
    }
}

void frmEXAMENS::cmdUpdate_Click() {
    const bool wasInEntryMode = entryMode_;
    setEntryMode(false);
    QString error;
    try {
        updateRecord();
        return;
    } catch (const db::DbError& e) {
        error = e.message();
    }
    // Refused: the mark stays as typed, in the mode it was typed in.
    setEntryMode(wasInEntryMode);
    const QString date = txtFields[1]->text().trimmed();
    static const QRegularExpression withSlashes(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{1,4}$"));
    if (!date.isEmpty() && !formats::parseDate(date) && !withSlashes.match(date).hasMatch())
        forms::MsgBox(
            QStringLiteral("Le séparateur de date n'est pas conforme avec celui du système"));
    else
        forms::MsgBox(QStringLiteral("L'examen n'a pas été enregistré : ") + error,
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
}

void frmEXAMENS::cmdDelete_Click() {
    setEntryMode(false);
    RecordForm::cmdDelete_Click();
}

void frmEXAMENS::cmdGrid_Click() {
    try {
        forms::showSingleInstance(&forms::defaultInstance<FrmGrille>());
    } catch (const db::DbError&) {
        // Ignored on purpose, as the button always did: the mark-entry window reports the
        // database failures of its own load.
    }
}

// --- display of the current mark ---

void frmEXAMENS::Data1_Reposition() {
    RecordForm::Data1_Reposition();
    // The names of the mark's subject and pupil; a look-up that finds nothing empties its
    // boxes, so that no name of another mark stays beside this one.
    const auto subject =
        fieldsByKey(QStringLiteral("MATIERES"), txtFields[2]->text(), {QStringLiteral("matière")});
    const auto pupil = fieldsByKey(QStringLiteral("ELEVES"), txtFields[4]->text(),
                                   {QStringLiteral("Nom"), QStringLiteral("Prénom")});
    TxtMatiere->setText(subject ? subject->at(0) : QString());
    TxtNom->setText(pupil ? pupil->at(0) : QString());
    TxtPrenom->setText(pupil ? pupil->at(1) : QString());
}

// --- activation and closing ---

void frmEXAMENS::purge() {
    // An open mark-entry grid holds blank rows without a date until their marks are typed;
    // they are not deleted under it (the grid purges them itself when it closes).
    for (forms::Form* f : forms::openForms())
        if (f->name() == QLatin1String("FrmGrille"))
            return;
    runActionQuery(kSqlPurge);
}

void frmEXAMENS::Form_Deactivate() {
    purge();
}

void frmEXAMENS::Form_Unload(bool& cancel) {
    // Every open report card is laid out and reloaded.
    QList<QPointer<forms::Form>> windows;
    for (forms::Form* f : forms::openForms())
        windows.append(f);
    for (const QPointer<forms::Form>& f : windows)
        if (f && f->name() == QLatin1String("frmDocument"))
            refreshWindow(f, kCardRefresh);
    RecordForm::Form_Unload(cancel);
}

} // namespace ovane
