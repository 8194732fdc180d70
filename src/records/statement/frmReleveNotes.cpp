/*
 * Shows one pupil's marks in one subject over the current period in an editable grid bound to
 * Data1, and writes corrections back before each re-read and before closing. Form_Load sets the
 * mark scale, fills the subjects, computes the period and binds the grid to subject 0. Leaving
 * CboMat stores the subject's id in the session, and entering CboEleve lists the pupils of the
 * class and group. Afficher resolves the chosen pupil and rebinds the grid with the session's
 * pupil, subject and teacher ids. Form_Resize recomputes and shows the period before each layout,
 * and resizing_ blocks re-entry.
 */
#include "records/statement/frmReleveNotes.h"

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
#include "records/statement/statement_columns.h"
#include "records/statement/statement_period.h"
#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/windows/report_card_refresh.h"

#include <QFont>
#include <functional>
#include <optional>

namespace ovane {

namespace {

// The grid's record source, in pieces around the columns, the two dates and the three ids.
const QString kSqlStatementSelect = QStringLiteral("SELECT DISTINCTROW ");
// Each exam is joined to its pupil, its subject and the CLASSES rows of its teacher;
// statementQuery appends the dates and ids after these pieces, and both date bounds are inclusive.
const QString kSqlStatementFrom = QStringLiteral(
    " FROM ((EXAMENS INNER JOIN ELEVES ON EXAMENS.id_eleve = ELEVES.id_eleve) INNER JOIN "
    "MATIERES ON EXAMENS.id_mat = MATIERES.id_mat) INNER JOIN CLASSES ON EXAMENS.id_prof = "
    "CLASSES.id_prof WHERE (((EXAMENS.date)>= ");
const QString kSqlStatementB = QStringLiteral(" And (EXAMENS.date)<= ");
const QString kSqlStatementC = QStringLiteral(") And ((EXAMENS.id_eleve) = ");
const QString kSqlStatementD = QStringLiteral(") And ((EXAMENS.id_mat) = ");
const QString kSqlStatementE = QStringLiteral(") And ((EXAMENS.id_prof) = ");
const QString kSqlStatementF = QStringLiteral(")) ORDER BY EXAMENS.date;");

// Finds the subject row by its exact name through the PidMat parameter.
const QString kSqlSubject =
    QStringLiteral("PARAMETERS PidMat Text;SELECT MATIERES.id_mat, MATIERES.matière FROM "
                   "MATIERES WHERE ((MATIERES.matière)=[PidMat]);");

// The pupils of the class and group, by family name; both values are parameters.
const QString kSqlPupilList = QStringLiteral(
    "PARAMETERS classe Text, groupe Text; SELECT ELEVES.Nom, ELEVES.Prénom, ELEVES.id_eleve, "
    "ELEVES.id_classe, ELEVES.id_gpe FROM ELEVES WHERE (((ELEVES.id_classe)=[classe]) AND "
    "((ELEVES.id_gpe)=[groupe])) ORDER BY ELEVES.Nom;");

// Unlike kSqlPupilList, it filters on the class alone and sets no order, so findChosenPupil takes
// the first matching family name in whatever order the engine returns rows.
const QString kSqlClassPupils = QStringLiteral(
    "PARAMETERS PidClass Text; SELECT eleves.Nom, eleves.Prénom, eleves.[date de naissance], "
    "eleves.id_classe, eleves.id_eleve From eleves WHERE (((eleves.id_classe)=[PidClass]));");

// The choices of CboMat, stored as UTF-8 and decoded in Form_Load; a name kSqlSubject does not
// find in MATIERES leaves IdMatCourante unchanged.
const char* const kSubjects[] = {
    "Français",           "Mathématiques",       "Transversal",       "Histoire",
    "Géographie",         "Sciences naturelles", "Education civique", "E.P.S",
    "Education musicale", "Art plastique",
};

// The column the marks are corrected in.
const int kMarkColumn = statementColumn(QStringLiteral("note"));

// A failure told as `start` followed by the engine's reason.
void reportError(const QString& start, const QString& error) {
    forms::MsgBox(start + error, forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
}

// The zero date (no period end computed yet) shows as an empty box.
QString dateText(const QDate& date) {
    return date == zeroDate() ? QString() : formats::formatDate(date);
}

} // namespace

// Both period dates start as zeroDate, the end date computePeriod is first given; the controls are
// created before the tab order and the handlers refer to them.
frmReleveNotes::frmReleveNotes()
    : Form(QStringLiteral("frmReleveNotes"), forms::FormKind::MdiChild) {
    installGridFormats();
    setCaption(QStringLiteral("Relevé de notes"));
    dateDebutReleve_ = zeroDate();
    dateFinReleve_ = zeroDate();

    createControls();

    QWidget* tabOrder[] = {CboMat,      CboEleve,  DBGrid1,  TxtClasse, CmdOk,
                           CmdAfficher, TxtPrenom, TxtDate1, TxtDate2};
    for (size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    DBGrid1->setCaption(QStringLiteral("GRILLE DU RELEVE DE NOTES"));
    DBGrid1->setAllowAddNew(false);
    DBGrid1->setAllowDelete(true);
    DBGrid1->setAllowUpdate(true);
    DBGrid1->setRecordSelectors(true);
    DBGrid1->setTabAction(grid::TabAction::ColumnNavigation);
    DBGrid1->setDataSource(Data1);
    DBGrid1->beforeColUpdate = std::bind_front(&frmReleveNotes::DBGrid1_BeforeColUpdate, this);
    onGotFocus<&frmReleveNotes::DBGrid1_GotFocus>(DBGrid1);
    onClick<&frmReleveNotes::CmdAfficher_Click>(CmdAfficher);
    onLostFocus<&frmReleveNotes::CboMat_LostFocus>(CboMat);
    onGotFocus<&frmReleveNotes::CboEleve_GotFocus>(CboEleve);
    onClick<&frmReleveNotes::CmdOk_Click>(CmdOk);
}

frmReleveNotes::~frmReleveNotes() = default;

// Creates the controls with their names and captions; sizes and positions are left to Form_Resize,
// which never places Data1.
void frmReleveNotes::createControls() {
    Label1 = new forms::Label(this, QStringLiteral("Label1"), QStringLiteral("Matière :"));
    forms::setFontName(Label1, QStringLiteral("MS Sans Serif"));
    forms::setFontBold(Label1, true);
    CboMat = new forms::ComboBox(this, QStringLiteral("CboMat"), forms::ComboBox::DropDownList);
    LblDu = new forms::Label(this, QStringLiteral("LblDu"), QStringLiteral("Du :"));
    TxtDate1 = new forms::TextBox(this, QStringLiteral("TxtDate1"));
    LblAu = new forms::Label(this, QStringLiteral("LblAu"), QStringLiteral("Au :"));
    TxtDate2 = new forms::TextBox(this, QStringLiteral("TxtDate2"));
    Label2 = new forms::Label(this, QStringLiteral("Label2"), QStringLiteral("Nom :"));
    CboEleve = new forms::ComboBox(this, QStringLiteral("CboEleve"), forms::ComboBox::DropDownList);
    CmdAfficher =
        new forms::CommandButton(this, QStringLiteral("CmdAfficher"), QStringLiteral("Afficher"));
    forms::setFontBold(CmdAfficher, true);
    Label3 = new forms::Label(this, QStringLiteral("Label3"), QStringLiteral("Prénom :"));
    TxtPrenom = new forms::TextBox(this, QStringLiteral("TxtPrenom"));
    TxtClasse = new forms::TextBox(this, QStringLiteral("TxtClasse"));
    DBGrid1 = makeRecordsGrid(this, QStringLiteral("DBGrid1"));
    CmdOk = new forms::CommandButton(this, QStringLiteral("CmdOk"), QStringLiteral("OK"));
    forms::setFontBold(CmdOk, true);
    Data1 = new grid::DataControl(this, QStringLiteral("Data1"));

    for (forms::Label* l : {LblDu, LblAu}) {
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
    }
    for (forms::Label* l : {Label1, LblDu, LblAu, Label2, Label3})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Filled by code: the dates by showPeriod, the first name by findChosenPupil, the class by
    // Form_Load.
    for (forms::TextBox* t : {TxtDate1, TxtDate2, TxtPrenom, TxtClasse}) {
        t->setLocked(true);
        t->setAlignment(Qt::AlignCenter);
    }
}

// Builds the query from the fixed pieces around the selected columns, with the dates wrapped in #
// as formatSqlDate writes them and the ids in decimal. For example, pupil 12, subject 3 and
// teacher 7 end it with "(EXAMENS.id_eleve) = 12) And ((EXAMENS.id_mat) = 3) And
// ((EXAMENS.id_prof) = 7)) ORDER BY EXAMENS.date;".
QString frmReleveNotes::statementQuery(const QDate& start, const QDate& end, int16_t pupil,
                                       int16_t subject, int16_t teacher, StatementColumns columns) {
    return kSqlStatementSelect + statementSelectList(columns) + kSqlStatementFrom + "#" +
           formats::formatSqlDate(start) + "#" + kSqlStatementB + "#" +
           formats::formatSqlDate(end) + "#" + kSqlStatementC + QString::number(pupil) +
           kSqlStatementD + QString::number(subject) + kSqlStatementE + QString::number(teacher) +
           kSqlStatementF;
}

void frmReleveNotes::Form_Load() {
    Session& s = session();
    // 1. The mark scale of this window.
    s.NotesSur10 = readSetting(kFormatNote);

    // 2. Placement.
    restorePlacement(*this, kReleveNotePlacement);

    // 3. The subjects, the class; no subject yet.
    for (const char* subject : kSubjects)
        CboMat->AddItem(QString::fromUtf8(subject));
    CboMat->setListIndex(-1);
    TxtClasse->setText(s.ClasseCourante);
    // Until CboMat_LostFocus finds a subject, Afficher binds the grid with this 0.
    s.IdMatCourante = 0;

    // 4. The period.
    computePeriod();

    // 5. The grid's record set for subject 0: it opens empty, whoever was loaded last.
    bindGrid(s.IdEleveCourant, 0);

    // 6. The period shown, then the layout.
    showPeriod();
    Form_Resize();
    CboMat->setFocus();
}

// One message is shown per date computeStatementPeriod found in no trimester, so two such dates
// show the same message twice; the computed start and end replace the old ones in every case.
void frmReleveNotes::computePeriod() {
    const StatementPeriod p = computeStatementPeriod(dateFinReleve_);
    for (int k = 0; k < p.datesInNoTrimester; ++k)
        forms::MsgBox(kMsgPbCalcTrimEnCour);
    dateDebutReleve_ = p.start;
    dateFinReleve_ = p.end;
}

void frmReleveNotes::showPeriod() {
    TxtDate1->setText(dateText(dateDebutReleve_));
    TxtDate2->setText(dateText(dateFinReleve_));
}

// Rebinds Data1 to the session's database with a new query for this pupil and subject, the
// connected teacher and the current period, then re-reads it. refreshRecords reports a failure
// itself, prefixed with the read message.
bool frmReleveNotes::bindGrid(int16_t pupil, int16_t subject) {
    const Session& s = session();
    Data1->setDatabaseName(s.CheminBase);
    Data1->setRecordSource(
        statementQuery(dateDebutReleve_, dateFinReleve_, pupil, subject, s.IdProfConnecte));
    return refreshRecords(*Data1, QStringLiteral("Ovane ne peut pas lire les notes de l'élève : "));
}

// True when nothing is open to write or the write succeeds. On an engine refusal the reason is
// reported together with how to undo the edit, and false stops the caller's re-read or close.
bool frmReleveNotes::writePendingRow() {
    // A value refused by the mark check has already been reported and dropped.
    DBGrid1->commitEdit();
    if (!Data1->isOpen())
        return true;
    try {
        Data1->writePending();
        return true;
    } catch (const db::DbError& e) {
        reportError(QStringLiteral("Ovane ne peut pas enregistrer la note modifiée : "),
                    e.message() +
                        QStringLiteral("\nCorrigez-la, ou appuyez sur Échap dans la grille "
                                       "pour annuler sa modification."));
        return false;
    }
}

// Runs on each exit from the subject list, and the caption is updated first, even with no subject.
// The id is stored only when the first row's name equals the chosen text and its id fits 16 bits;
// otherwise the message below is shown and IdMatCourante keeps its value. A database error returns
// before that message.
void frmReleveNotes::CboMat_LostFocus() {
    Session& s = session();
    setCaption(QStringLiteral("Relevé de notes  ") + CboEleve->Text() + " " + TxtPrenom->text() +
               " en " + CboMat->Text());
    const QString subject = CboMat->Text();
    if (subject.isEmpty())
        return;
    bool found = false;
    try {
        auto db = db::Database::open(s.CheminBase);
        db::QueryDef q = db->createQueryDef(kSqlSubject);
        q.setParameter(QStringLiteral("PidMat"), subject);
        auto rs = q.openRecordset();
        if (!rs->eof() && rs->field(QStringLiteral("matière")).toString() == subject) {
            // An id of 40000 yields no value, so found stays false.
            if (const auto id = formats::toInt16(rs->field(QStringLiteral("id_mat")).toDouble())) {
                s.IdMatCourante = *id;
                found = true;
            }
        }
        rs->close();
        q.close();
    } catch (const db::DbError& e) {
        reportError(QStringLiteral("Ovane ne peut pas lire les matières : "), e.message());
        return;
    }
    if (!found)
        forms::MsgBox(QStringLiteral("Pb avec le relevé de notes"));
}

// The list is rebuilt at each focus from the session's class and group, ordered by family name,
// and the first name is cleared until Afficher finds the pupil. On a database error the list keeps
// what was read before it.
void frmReleveNotes::CboEleve_GotFocus() {
    const Session& s = session();
    CboEleve->Clear();
    TxtPrenom->clear();
    try {
        auto db = db::Database::open(s.CheminBase);
        db::QueryDef q = db->createQueryDef(kSqlPupilList);
        q.setParameter(QStringLiteral("classe"), s.ClasseCourante);
        q.setParameter(QStringLiteral("groupe"), s.GroupeCourant);
        auto rs = q.openRecordset();
        for (; !rs->eof(); rs->moveNext())
            CboEleve->AddItem(rs->field(QStringLiteral("Nom")).toString());
        rs->close();
        q.close();
    } catch (const db::DbError& e) {
        reportError(QStringLiteral("Ovane ne peut pas lire les élèves de la classe : "),
                    e.message());
    }
}

// The pending correction is written before the grid is rebound, and the first Form_Resize
// recomputes the period that bindGrid reads. The caption then names the pupil and subject just
// shown.
void frmReleveNotes::CmdAfficher_Click() {
    forms::HourglassCursor hourglass;
    // A correction typed and not yet written is written first: re-reading would drop it.
    if (!writePendingRow())
        return;
    Session& s = session();
    Form_Resize(); // the period
    // Becomes 0 when no pupil matches, when the id exceeds 16 bits, or on a database error.
    s.IdEleveCourant = findChosenPupil();
    bindGrid(s.IdEleveCourant, s.IdMatCourante);
    Form_Resize(); // the layout of the columns
    setCaption(QStringLiteral("Relevé de notes de ") + CboEleve->Text() + " " + TxtPrenom->text() +
               " en " + CboMat->Text());
}

// The pupil chosen by family name: the first of the class the query gives, whose first name
// the window shows; 0 when there is none or its id does not fit 16 bits.
int16_t frmReleveNotes::findChosenPupil() {
    const Session& s = session();
    int16_t pupil = 0;
    const QString familyName = CboEleve->Text();
    try {
        auto db = db::Database::open(s.CheminBase);
        db::QueryDef q = db->createQueryDef(kSqlClassPupils);
        q.setParameter(QStringLiteral("PidClass"), s.ClasseCourante);
        auto rs = q.openRecordset();
        for (; !rs->eof(); rs->moveNext()) {
            // An exact text comparison; the class is not filtered by group here.
            if (rs->field(QStringLiteral("Nom")).toString() != familyName)
                continue;
            TxtPrenom->setText(rs->field(QStringLiteral("Prénom")).toString());
            if (const auto id = formats::toInt16(rs->field(QStringLiteral("id_eleve")).toDouble()))
                pupil = *id;
            else
                forms::MsgBox(QStringLiteral("Ovane ne peut pas afficher les notes de cet élève : "
                                             "son numéro dépasse 32767."),
                              forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
            // Only the first match is used: a second pupil of the class with the same family name
            // is never reached.
            break;
        }
        rs->close();
        q.close();
    } catch (const db::DbError& e) {
        reportError(QStringLiteral("Ovane ne peut pas lire les élèves de la classe : "),
                    e.message());
    }
    return pupil;
}

// On entering the grid the cursor goes to the mark of the first row shown. setCurrentCell can
// throw a database error, which is reported as a failed write of the changed mark.
void frmReleveNotes::DBGrid1_GotFocus() {
    const int first = DBGrid1->FirstRow();
    if (first < 0)
        return; // no mark shown: no row to go to
    try {
        DBGrid1->setCurrentCell(first, kMarkColumn); // a refused mark has been reported
    } catch (const db::DbError& e) {
        reportError(QStringLiteral("Ovane ne peut pas enregistrer la note modifiée : "),
                    e.message());
    }
}

// acceptMarkEdit judges the edited column against kMarkColumn; a false answer sets cancel, so the
// grid does not store the value.
void frmReleveNotes::DBGrid1_BeforeColUpdate(int colIndex, const QString& oldValue, bool& cancel) {
    Q_UNUSED(oldValue);
    if (!acceptMarkEdit(*DBGrid1, colIndex, kMarkColumn))
        cancel = true;
}

void frmReleveNotes::CmdOk_Click() {
    Unload();
}

void frmReleveNotes::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    // The correction being typed reaches the table before the report views are refreshed; a
    // correction the engine refuses keeps the window open rather than being lost.
    if (!writePendingRow()) {
        cancel = true;
        return;
    }
    // Reached only when nothing was pending or the write succeeded.
    RafraichirBilans();
}

void frmReleveNotes::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    // Saved under the same key Form_Load restores the placement from.
    savePlacement(*this, kReleveNotePlacement);
}

void frmReleveNotes::Form_Resize() {
    if (resizing_)
        return; // a message of the period computation lets a resize in: no nested layout
    resizing_ = true;
    // The period is computed again from the last end date at every resize, not only at load.
    computePeriod();
    showPeriod();

    forms::LayoutPass pass(*this);
    const float W = Width();
    const float H = Height();
    // A drop-down list keeps the height its font gives it.
    auto placeList = [&pass](QWidget* w, float l, float t, float wd, float designWidth) {
        pass.place(w);
        forms::setFontSize(w, wd * 8 / designWidth);
        forms::setTwips(w, l, t, wd, forms::pixelsToTwipsY(w->sizeHint().height()));
    };
    // The two rows of controls share height h; every position and size is a fraction of the form's
    // current width W or height H.
    const float top1 = 0.0146f * H;
    const float top2 = 0.1314f * H;
    const float h = 0.0383f * H;
    placeScaled(pass, Label1, 0.2524f * W, top1, 0.1f * W, h, 1095);
    placeList(CboMat, 0.3621f * W, top1, 0.1879f * W, 2055);
    placeScaled(pass, LblDu, 0.6255f * W, top1, 0.0453f * W, h, 495);
    placeScaled(pass, TxtDate1, 0.6804f * W, top1, 0.1221f * W, h, 1335);
    // "Au :" ends before its box as "Du :" ends before its own, in the same font: with the
    // width of LblDu its caption would run into the box's border.
    const float captionGap = (0.6804f - 0.6255f - 0.0453f) * W;
    // With captionGap = 0.0096 W, LblAu is 0.0439 W - 0.0096 W = 0.0343 W wide.
    placeScaled(pass, LblAu, 0.8121f * W, top1, (0.856f - 0.8121f) * W - captionGap, h, 495);
    // LblAu takes LblDu's font size after its own scaled placement, before fitFontToText runs on
    // both.
    forms::setFontSize(LblAu, forms::fontSize(LblDu));
    placeScaled(pass, TxtDate2, 0.856f * W, top1, 0.1221f * W, h, 1335);
    placeScaled(pass, Label2, 0.0768f * W, top2, 0.0672f * W, h, 735);
    placeList(CboEleve, 0.1536f * W, top2, 0.2099f * W, 2295);
    placeScaled(pass, CmdAfficher, 0.3731f * W, top2, 0.1111f * W, h, 1215);
    placeScaled(pass, Label3, 0.5377f * W, top2, 0.0892f * W, h, 975);
    placeScaled(pass, TxtPrenom, 0.6475f * W, top2, 0.1989f * W, h, 2175);
    placeScaled(pass, TxtClasse, 0.8779f * W, top2, 0.1001f * W, h, 1095);
    pass.place(DBGrid1);
    // The grid is placed directly in twips, with no design width to scale a font from.
    forms::setTwips(DBGrid1, 0.011f * W, 0.2044f * H, 0.967f * W, 0.6296f * H);
    placeScaled(pass, CmdOk, 0.428f * W, 0.8759f * H, 0.1001f * W, 0.0456f * H, 1095);
    for (forms::Label* l : {Label1, LblDu, LblAu, Label2, Label3})
        fitFontToText(l);

    setUpColumns();
    resizing_ = false;
}

void frmReleveNotes::setUpColumns() {
    applyStatementColumns(*DBGrid1); // nothing until the record set holds them
}

} // namespace ovane
