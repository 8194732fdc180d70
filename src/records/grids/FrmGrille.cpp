#include "records/grids/FrmGrille.h"

#include <QMdiSubWindow>

#include "platform/db/database.h"
#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/grid/db_grid.h"
#include "records/common/grid_formats.h"
#include "records/common/grid_refusals.h"
#include "records/common/label_fit.h"
#include "records/common/proportional_place.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/windows/report_card_refresh.h"

#include <QTableView>
#include <algorithm>
#include <functional>

namespace ovane {

namespace {

// Deletes every incomplete row of EXAMENS, whoever made it.
const QString kSqlPurge = QStringLiteral(
    "DELETE EXAMENS.date, EXAMENS.id_mat, EXAMENS.id_prof, EXAMENS.id_eleve, EXAMENS.note "
    "From EXAMENS WHERE ((IsNull([id_mat])=True)) OR ((IsNull([date])=True) OR "
    "(IsNull([id_prof])=True) OR (IsNull([id_eleve])=True) OR (IsNull([note])=True));");

// One blank row per pupil of the class and group, in id_eleve order.
const QString kSqlInsertBlankRows =
    QStringLiteral("PARAMETERS classe Text, groupe Text; "
                   "INSERT INTO EXAMENS ( id_eleve ) SELECT ELEVES.id_eleve FROM ELEVES "
                   "WHERE (((ELEVES.id_classe)=[classe]) AND ((ELEVES.id_gpe)=[groupe])) "
                   "ORDER BY ELEVES.id_eleve;");

const QString kRecordSource = QStringLiteral(
    "SELECT ELEVES.Nom AS Nom, ELEVES.Prénom AS Prénom, EXAMENS.note AS [Note], EXAMENS.date, "
    "EXAMENS.id_mat, EXAMENS.id_prof, EXAMENS.id_eleve FROM EXAMENS INNER JOIN ELEVES ON "
    "EXAMENS.id_eleve = ELEVES.id_eleve Where (((IsNull([id_prof])) = True)) ORDER BY "
    "ELEVES.Nom;");

const QString kMsgDateFormat =
    QStringLiteral("La date doit être au format JJ/MM/AAAA, par ex: 01/01/2000");
const QString kMsgDateBeforeMark = QStringLiteral("Saisissez la date de l'examen avant la note.");

// The exam date before any is taken from the date box; a mark is never stored with it.
const QDate kZeroDate(1899, 12, 30);

const char* const kSubjects[] = {
    "Français",           "Mathématiques",       "Transversal",       "Histoire",
    "Géographie",         "Sciences naturelles", "Education civique", "E.P.S",
    "Education musicale", "Art plastique",
};

// The grid's three columns: the field shown, its heading and its width (of the grid's width).
// The two names are locked.
struct MarkColumn {
    const char* field;
    const char* heading;
    double width;
};
const MarkColumn kColumns[] = {
    {"Nom", "NOM", 3.0 / 7},
    {"Prénom", "PRENOM", 3.0 / 7},
    {"Note", "NOTE", 1.0 / 8},
};
constexpr int kMarkColumn = 2; // the column the marks are typed in

} // namespace

FrmGrille::FrmGrille() : Form(QStringLiteral("FrmGrille"), forms::FormKind::Window) {
    installGridFormats();
    setCaption(QStringLiteral("GRILLE DE SAISIE DES NOTES D'EXAMEN"));
    setFrame({.minButton = false});
    dateSaisie_ = kZeroDate;

    Label1 = new forms::Label(this, QStringLiteral("Label1"),
                              QStringLiteral("Sélectionner la matière :"));
    Combo1 = new forms::ComboBox(this, QStringLiteral("Combo1"), forms::ComboBox::DropDownList);
    Label2 = new forms::Label(this, QStringLiteral("Label2"), QStringLiteral("Date :"));
    Text3 = new forms::TextBox(this, QStringLiteral("Text3"));
    Text3->setText(QStringLiteral("date"));
    DBGrid1 = makeRecordsGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setCaption(QStringLiteral("SAISIE DES NOTES D'EXAMEN"));
    CmdOk = new forms::CommandButton(this, QStringLiteral("CmdOk"), QStringLiteral("OK"));
    Text1 = new forms::TextBox(this, QStringLiteral("Text1"));
    Text2 = new forms::TextBox(this, QStringLiteral("Text2"));
    Text1->hide();
    Text2->hide();
    Data1 = new grid::DataControl(this, QStringLiteral("Data1"));

    setTabOrder(Combo1, Text3);
    setTabOrder(Text3, DBGrid1);
    setTabOrder(DBGrid1, CmdOk);
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2)})
        w->setFocusPolicy(Qt::NoFocus);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    DBGrid1->beforeColUpdate = std::bind_front(&FrmGrille::DBGrid1_BeforeColUpdate, this);
    DBGrid1->afterColUpdate = std::bind_front(&FrmGrille::DBGrid1_AfterColUpdate, this);
    onGotFocus<&FrmGrille::DBGrid1_GotFocus>(DBGrid1);
    onLostFocus<&FrmGrille::DBGrid1_LostFocus>(DBGrid1);
    onLostFocus<&FrmGrille::Combo1_LostFocus>(Combo1);
    onGotFocus<&FrmGrille::Text3_GotFocus>(Text3);
    onLostFocus<&FrmGrille::Text3_LostFocus>(Text3);
    onClick<&FrmGrille::CmdOk_Click>(CmdOk);
}

FrmGrille::~FrmGrille() = default;

void FrmGrille::Form_Load() {
    Session& s = session();
    s.NotesSur10 = readSetting(kFormatNote); // the mark scale of this window
    restorePlacement(*this, kSaisieGridNotePlacement);
    // The grid's first size (the layout then governs).
    forms::setTwipsWidth(DBGrid1, Width() * 0.8f);
    forms::setTwipsHeight(DBGrid1, Height() * 0.70064f);

    addBlankRows();
    bindGrid();
    // The subjects, by position.
    for (const char* subject : kSubjects)
        Combo1->AddItem(QString::fromUtf8(subject));
    Combo1->setListIndex(-1);

    refreshRecords(*Data1, QStringLiteral("Ovane ne peut pas lire les élèves de la classe : "));
    Combo1->setFocus();
}

// The incomplete rows purged, then one blank row per pupil of the class.
void FrmGrille::addBlankRows() {
    const Session& s = session();
    try {
        db_ = db::Database::open(s.CheminBase);
        db_->execute(kSqlPurge);
        db::QueryDef insert = db_->createQueryDef(kSqlInsertBlankRows);
        insert.setParameter(QStringLiteral("classe"), s.ClasseCourante);
        insert.setParameter(QStringLiteral("groupe"), s.GroupeCourant);
        insert.execute();
        insert.close();
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas préparer la saisie des notes : ") +
                          e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    }
}

// The grid's record set, written through the join; its three columns; the bound boxes.
void FrmGrille::bindGrid() {
    Data1->setDatabaseName(session().CheminBase);
    Data1->setRecordSource(kRecordSource);
    Data1->setOptions(grid::DataControl::dbInconsistent);

    DBGrid1->setAllowAddNew(false);
    DBGrid1->setAllowDelete(false);
    DBGrid1->setAllowUpdate(true);
    DBGrid1->setRecordSelectors(false);
    DBGrid1->setTabAction(grid::TabAction::ControlNavigation);
    DBGrid1->setDataSource(Data1);
    DBGrid1->setColumnCount(3);
    for (int i = 0; i < 3; ++i) {
        grid::Column& c = DBGrid1->Columns(i);
        c.setDataField(QString::fromUtf8(kColumns[i].field));
        c.setCaption(QString::fromUtf8(kColumns[i].heading));
        c.setWidthFraction(kColumns[i].width);
        c.setLocked(i < 2);
        c.setAlignment(grid::ColumnAlignment::Center);
        c.setVisible(true);
    }
    Data1->bind(Text1, QStringLiteral("id_mat"));
    Data1->bind(Text2, QStringLiteral("id_prof"));
    // The date box follows the current row itself (showDateBox): it writes into no row, as a
    // row gets its date with its mark.
    connect(Data1, &grid::DataControl::currentRowChanged, this, [this] { showDateBox(); });
    connect(Data1, &grid::DataControl::rowChanged, this, [this](int row) {
        if (row == Data1->currentRow())
            showDateBox();
    });
    connect(Text3, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showingRow_)
            examDate_ = text;
    });
}

void FrmGrille::Combo1_LostFocus() {
    if (Combo1->ListIndex() < 0) {
        forms::MsgBox(QStringLiteral("Vous devez choisir une matière dans la liste"));
        Combo1->setFocus();
        return;
    }
    Text3->setText(formats::formatDate(session().DateJour));
    Text3->setFocus();
}

// A row whose mark is typed shows the date stored with it; any other row shows the exam date
// (today's, put there on leaving the subject list, or what the teacher typed), so that moving
// to another pupil never takes that date away before it is taken.
void FrmGrille::showDateBox() {
    const int row = Data1->currentRow();
    const bool marked = Data1->isOpen() && !Data1->value(row, QStringLiteral("Note")).isNull();
    const QString shown =
        marked ? Data1->text(row, Data1->fieldIndex(QStringLiteral("Date"))) : examDate_;
    if (Text3->text() == shown)
        return;
    showingRow_ = true;
    Text3->setText(shown);
    showingRow_ = false;
}

void FrmGrille::Text3_GotFocus() {
    text3Before_ = Text3->text();
}

void FrmGrille::Text3_LostFocus() {
    const QString t = Text3->text();
    if (t.isEmpty())
        return;
    if (const auto d = formats::parseDate(t)) {
        dateSaisie_ = *d;
        text3Before_ = t;
        examDate_ = t; // also when the box showed a marked row's date
        return;
    }
    // Not a date: refused, the box gets back what it held.
    forms::MsgBox(kMsgDateFormat);
    Text3->setText(formats::parseDate(text3Before_) ? text3Before_ : QString());
    Text3->setFocus();
}

void FrmGrille::DBGrid1_BeforeColUpdate(int colIndex, const QString& oldValue, bool& cancel) {
    Q_UNUSED(oldValue);
    if (!acceptMarkEdit(*DBGrid1, colIndex, kMarkColumn)) {
        cancel = true;
        return;
    }
    // No exam date was ever taken (the date box emptied before it was first left): the mark
    // would be stored dated 30/12/1899 and reach no report card.
    if (colIndex == kMarkColumn && dateSaisie_ == kZeroDate) {
        forms::MsgBox(kMsgDateBeforeMark);
        cancel = true;
    }
}

void FrmGrille::DBGrid1_AfterColUpdate(int colIndex) {
    Q_UNUSED(colIndex);
    Text1->setText(QString::number(Combo1->ListIndex() + 1));
    Text2->setText(QString::number(session().IdProfConnecte));
    Data1->setText(Data1->currentRow(), Data1->fieldIndex(QStringLiteral("Date")),
                   formats::formatDate(dateSaisie_)); // the date box now shows it
    update();
}

void FrmGrille::moveToFirstShownMark() {
    const int first = DBGrid1->FirstRow();
    if (first < 0)
        return; // a class without pupils: no row to go to
    try {
        DBGrid1->setCurrentCell(first, kMarkColumn); // a mark its check refused has been reported
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas enregistrer la ligne : ") + e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    }
}

void FrmGrille::DBGrid1_GotFocus() {
    moveToFirstShownMark();
}

void FrmGrille::DBGrid1_LostFocus() {
    moveToFirstShownMark();
}

void FrmGrille::CmdOk_Click() {
    Unload();
}

void FrmGrille::purgeIncompleteRows() {
    try {
        if (!db_)
            db_ = db::Database::open(session().CheminBase);
        db_->execute(kSqlPurge);
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas supprimer les lignes incomplètes : ") +
                          e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    }
}

void FrmGrille::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(cancel);
    Q_UNUSED(mode);
    // The row being typed is written first, so that its mark is kept by the purge. A mark its
    // check refused is reported again here, with no reason of the engine's.
    auto report = [](const QString& reason) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas enregistrer la dernière note saisie : ") +
                          reason,
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    };
    try {
        if (!DBGrid1->writePending())
            report(QString());
    } catch (const db::DbError& e) {
        report(e.message());
    }
    purgeIncompleteRows();
}

void FrmGrille::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    RafraichirBilans();
    savePlacement(*this, kSaisieGridNotePlacement);
}

void FrmGrille::Form_Resize() {
    forms::LayoutPass pass(*this);
    const float W = Width();
    const float H = Height();
    placeScaled(pass, Label1, 0.06f * W, 0.0153f * H, 0.2625f * W, 0.0325f * H, 2100);
    const float comboWidth = 0.2375f * W;
    forms::setFontSize(Combo1, comboWidth * 8 / 1900);
    pass.place(Combo1);
    forms::setTwips(Combo1, 0.345f * W, 0.0153f * H, comboWidth,
                    forms::pixelsToTwipsY(Combo1->sizeHint().height()));
    placeScaled(pass, Label2, 0.645f * W, 0.0153f * H, 0.1f * W, 0.0325f * H, 800);
    // The date box keeps at least one line of its text.
    const float dateWidth = 0.125f * W;
    forms::setFontSize(Text3, dateWidth * 8 / 1000);
    const float lineHeight = forms::pixelsToTwipsY(Text3->sizeHint().height());
    pass.place(Text3);
    forms::setTwips(Text3, 0.765f * W, 0.0153f * H, dateWidth, std::max(0.0108f * H, lineHeight));
    pass.place(DBGrid1);
    forms::setTwips(DBGrid1, 0.09f * W, 0.168f * H, 0.8f * W, 0.701f * H);
    placeScaled(pass, CmdOk, 0.39f * W, 0.88f * H, 0.137f * W, 0.0478f * H, 1095);
    // The hidden boxes that carry the subject and the teacher into the row.
    pass.leave(Text1);
    pass.leave(Text2);
    fitFontToText(Label1);
    fitFontToText(Label2);

    if (DBGrid1->ColumnCount() >= 2) {
        for (int i = 0; i < 2; ++i) {
            DBGrid1->Columns(i).setWidthFraction(kColumns[i].width);
            DBGrid1->Columns(i).setLocked(true);
        }
    }
    if (DBGrid1->ColumnCount() >= 3)
        DBGrid1->Columns(2).setWidthFraction(kColumns[2].width);
}

} // namespace ovane
