#include "records/grids/frmGrilleEleve.h"

#include <QMdiSubWindow>

#include "platform/db/engine_messages.h"
#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/grid/data_control.h"
#include "platform/grid/db_grid.h"
#include "records/common/grid_formats.h"
#include "records/common/grid_refusals.h"
#include "records/common/label_fit.h"
#include "records/common/name_case.h"
#include "records/common/proportional_place.h"
#include "records/grids/paste.h"
#include "shell/core/formats.h"
#include "shell/core/one_line_text.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTableView>
#include <functional>
#include <limits>

namespace ovane {

namespace {

const QString kRecordSource = QStringLiteral(
    "PARAMETERS classe Text, groupe Text; "
    "SELECT ELEVES.Nom, ELEVES.Prénom, ELEVES.[date de naissance], ELEVES.sexe, "
    "ELEVES.id_classe, ELEVES.id_gpe FROM ELEVES "
    "WHERE (((ELEVES.id_classe)=[classe]) AND ((ELEVES.id_gpe)=[groupe])) ORDER BY ELEVES.Nom;");

const QString kMsgNoFamilyName = QStringLiteral("saisissez le nom de l'élève.");
const QString kMsgNoFirstName = QStringLiteral("saisissez le prénom de l'élève.");
const QString kMsgNoBirthDate = QStringLiteral("saisissez la date de naissance de l'élève.");
const QString kMsgBirthDateFormat =
    QStringLiteral("le format des dates doit être de la forme JJ/MM/AAAA ex: 01/01/2000");
const QString kMsgPendingRow =
    QStringLiteral("Veuillez vérifier les dates de naissances ; Ovane ne peut pas enregistrer vos "
                   "dernières modifications.");

bool isDate(const QString& text) {
    return formats::parseDate(text).has_value();
}

// The fields a pasted pupil fills, as indexes of the grid's record set.
struct PastedFields {
    int familyName, firstName, birthDate, schoolClass, group;
};

// The pupils of a pasted text cut into c columns (session().Colonnes), one per line that is
// not blank, with the text's line of each, and the lines whose birth date does not read.
struct PastedList {
    std::vector<grid::DataControl::Record> pupils;
    std::vector<int> lines;
    QStringList unreadableDates;
};

PastedList readPastedList(int16_t c, int lineCount, const PastedFields& fields) {
    const Session& s = session();
    const auto& columns = s.Colonnes;
    auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    PastedList list;
    for (int i = 1; i <= lineCount; ++i) {
        // A field holds no line end; with another separator than the tab it may hold tabs.
        const QString familyName = oneLineText(columns[1].value(i));
        const QString firstName = oneLineText(columns[2].value(i));
        QString date = c == 2 ? QStringLiteral("01/01/1901") : oneLineText(columns[3].value(i));
        if (familyName.trimmed().isEmpty() && firstName.trimmed().isEmpty() &&
            (c == 2 || date.trimmed().isEmpty()))
            continue; // a blank line holds no pupil
        // A text that is not a date is left out: the pupil is kept, its date empty.
        if (!date.isEmpty() && !isDate(date)) {
            list.unreadableDates << QString::number(i);
            date.clear();
        }
        list.pupils.push_back({{fields.familyName, orNull(toCapitals(familyName))},
                               {fields.firstName, orNull(capitalise(firstName))},
                               {fields.birthDate, orNull(date)},
                               {fields.schoolClass, orNull(s.ClasseCourante)},
                               {fields.group, orNull(s.GroupeCourant)}});
        list.lines.push_back(i);
    }
    return list;
}

// The clipboard's text with CR LF line ends; empty when there is nothing to paste or when the
// text is too long for the 16-bit line counts, which is said.
QString pastedText() {
    const QClipboard* clipboard = QApplication::clipboard();
    QString text = clipboard ? clipboard->text() : QString();
    if (text.isEmpty())
        return text; // nothing to paste, nothing to say
    text = normaliseLineEnds(text);
    const bool ended = text.endsWith(u'\r') || text.endsWith(u'\n');
    if (countCarriageReturns(text) + (ended ? 0 : 1) > std::numeric_limits<int16_t>::max()) {
        forms::MsgBox(QStringLiteral("Le texte collé compte plus de 32767 lignes : rien n'a été "
                                     "collé."),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return QString();
    }
    return text;
}

// Appends the pasted pupils in one go; a refusal adds none. A line the engine refuses is
// named; a file that refuses the list (locked, full disk...) is named by the engine's message.
bool addPupils(grid::DataControl& data, const PastedList& list) {
    try {
        data.addRecords(list.pupils);
        return true;
    } catch (const grid::RecordRefused& e) {
        const QString where = e.record() >= 0 && !db::isFileFailure(e.code())
                                  ? QStringLiteral("la ligne %1 du texte collé")
                                        .arg(list.lines.at(static_cast<size_t>(e.record())))
                                  : QStringLiteral("le texte collé");
        forms::MsgBox(QStringLiteral("Ovane ne peut pas enregistrer ") + where +
                          QStringLiteral(" : ") + e.message() +
                          QStringLiteral("\nAucun élève de la liste n'a été ajouté."),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
}

// What the teacher still has to type: every birth date of a list of two columns, the dates
// that did not read.
void reportPastedDates(int16_t columns, const PastedList& list) {
    if (columns == 2 && !list.pupils.empty())
        forms::MsgBox(QStringLiteral(
            "Les dates de naissances sont misent au 01/01/1901, pensez à les modifier !"));
    const QStringList& unreadableDates = list.unreadableDates;
    if (unreadableDates.isEmpty())
        return;
    const bool one = unreadableDates.size() == 1;
    forms::MsgBox((one ? QStringLiteral("La date de naissance de la ligne %1 ne se lit pas comme "
                                        "une date (JJ/MM/AAAA) : elle reste à saisir.")
                       : QStringLiteral("Les dates de naissance des lignes %1 ne se lisent pas "
                                        "comme une date (JJ/MM/AAAA) : elles restent à saisir."))
                      .arg(unreadableDates.join(QStringLiteral(", "))),
                  forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
}

// Moves the grid's current cell for the window's own purposes.
void moveQuietly(grid::DBGrid& grid, int row, int col) {
    try {
        grid.setCurrentCell(row, col);
    } catch (const db::DbError&) {
        // Ignored on purpose: the refused row stays current with its changes, and leaving
        // it, or the check at "OK" and at closing, says why it cannot be written.
    }
}

} // namespace

frmGrilleEleve::frmGrilleEleve() : Form(QStringLiteral("frmGrilleEleve"), forms::FormKind::Window) {
    installGridFormats();
    setCaption(QStringLiteral("GRILLE DE SAISIE DES ELEVES"));
    setFrame({.minButton = false});

    createControls();
    setUpGrid();
    DBGrid1->beforeColUpdate = std::bind_front(&frmGrilleEleve::DBGrid1_BeforeColUpdate, this);
    DBGrid1->afterColUpdate = std::bind_front(&frmGrilleEleve::DBGrid1_AfterColUpdate, this);
    DBGrid1->afterColEdit = std::bind_front(&frmGrilleEleve::DBGrid1_AfterColEdit, this);
    DBGrid1->rowColChange = std::bind_front(&frmGrilleEleve::DBGrid1_RowColChange, this);
    DBGrid1->keyDown = std::bind_front(&frmGrilleEleve::DBGrid1_KeyDown, this);
    DBGrid1->keyPress = std::bind_front(&frmGrilleEleve::DBGrid1_KeyPress, this);
    onGotFocus<&frmGrilleEleve::DBGrid1_GotFocus>(DBGrid1);
    onClick<&frmGrilleEleve::CmdOk_Click>(CmdOk);
}

frmGrilleEleve::~frmGrilleEleve() = default;

void frmGrilleEleve::createControls() {
    DBGrid1 = makeRecordsGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->setCaption(QStringLiteral("GRILLE DE SAISIE DES ELEVES"));
    CmdOk = new forms::CommandButton(this, QStringLiteral("CmdOk"), QStringLiteral("OK"));
    LblClasse = new forms::Label(this, QStringLiteral("LblClasse"), QStringLiteral("Classe :"));
    forms::setFontName(LblClasse, QStringLiteral("MS Sans Serif"));
    forms::setFontSize(LblClasse, 9.75f);
    forms::setFontBold(LblClasse, true);
    LblClasse->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtClasse = new forms::TextBox(this, QStringLiteral("TxtClasse"));
    TxtClasse->setText(QStringLiteral("txtclasse"));
    TxtClasse->setReadOnly(true);
    TxtClasse->setFocusPolicy(Qt::ClickFocus);
    LblNote = new forms::Label(this, QStringLiteral("LblNote"),
                               QStringLiteral("Masculin = -1 Féminin = 0"));
    TxtGroupe = new forms::TextBox(this, QStringLiteral("TxtGroupe"));
    TxtGroupe->setText(QStringLiteral("txtgroupe"));
    TxtGroupe->setReadOnly(true);
    TxtGroupe->hide();
    LblGroupe = new forms::Label(this, QStringLiteral("LblGroupe"), QStringLiteral("Lblgroupe"));
    LblGroupe->hide();
    Data1 = new grid::DataControl(this, QStringLiteral("Data1"));
    setTabOrder(DBGrid1, CmdOk);
}

// Rows are added, changed and deleted in the grid; Tab goes from column to column.
void frmGrilleEleve::setUpGrid() {
    DBGrid1->setAllowAddNew(true);
    DBGrid1->setAllowDelete(true);
    DBGrid1->setAllowUpdate(true);
    DBGrid1->setRecordSelectors(true);
    DBGrid1->setTabAction(grid::TabAction::ColumnNavigation);
    // The paste keys paste a list as pupils, also while a cell is being typed.
    DBGrid1->setCellPaste(false);
    DBGrid1->setDataSource(Data1);
}

void frmGrilleEleve::Form_Load() {
    const forms::HourglassCursor hourglass;
    const Session& s = session();
    restorePlacement(*this, kSaisieGridElevPlacement);

    Data1->setDatabaseName(s.CheminBase);
    Data1->setRecordSource(kRecordSource);
    Data1->setParameter(QStringLiteral("classe"), s.ClasseCourante);
    Data1->setParameter(QStringLiteral("groupe"), s.GroupeCourant);
    TxtClasse->setText(s.ClasseCourante);
    TxtGroupe->setText(s.GroupeCourant);
    refreshRecords(*Data1, QStringLiteral("Ovane ne peut pas lire les élèves de la classe : "));
    applyColumns();
    DBGrid1->setFocus();
}

void frmGrilleEleve::applyColumns() {
    if (DBGrid1->ColumnCount() < 6)
        return; // the record set is not open yet
    for (int i = 0; i < 3; ++i)
        DBGrid1->Columns(i).setWidthFraction(3.0 / 11);
    DBGrid1->Columns(3).setWidthFraction(1.4 / 11);
    for (int i = 0; i < 4; ++i)
        DBGrid1->Columns(i).setAlignment(grid::ColumnAlignment::Center);
    for (int i = 4; i < 6; ++i) {
        grid::Column& c = DBGrid1->Columns(i);
        c.setLocked(true);
        c.setWidthFraction(0);
        c.setVisible(false);
    }
}

void frmGrilleEleve::DBGrid1_GotFocus() {
    const int first = DBGrid1->FirstRow();
    if (first >= 0)
        moveQuietly(*DBGrid1, first, 0);
}

void frmGrilleEleve::DBGrid1_BeforeColUpdate(int colIndex, const QString& oldValue, bool& cancel) {
    Q_UNUSED(oldValue);
    grid::Column& col = DBGrid1->Columns(colIndex);
    // A text dropped into the cell, or pasted with the mouse, keeps to one line.
    const QString v = oneLineText(col.Text());
    col.setText(v);
    auto refuse = [&](const QString& message) {
        cancel = true;
        forms::MsgBox(message);
        DBGrid1->setCol(colIndex);
    };
    switch (colIndex) {
    case 0:
        if (v.isEmpty())
            refuse(kMsgNoFamilyName);
        else
            col.setText(toCapitals(v));
        break;
    case 1:
        if (v.isEmpty())
            refuse(kMsgNoFirstName);
        else
            col.setText(capitalise(v));
        break;
    case 2:
        if (v.isEmpty())
            refuse(kMsgNoBirthDate);
        else if (!isDate(v))
            refuse(kMsgBirthDateFormat);
        break;
    default:
        break; // sexe: no check
    }
}

void frmGrilleEleve::DBGrid1_AfterColUpdate(int colIndex) {
    const Session& s = session();
    TxtClasse->setText(s.ClasseCourante);
    TxtGroupe->setText(s.GroupeCourant);
    // A new pupil also gets them with its first stored cell: it may be written before its
    // first name is typed (another row clicked, a failed check sending the cell back), and a
    // pupil without class and group would be shown by no class.
    const bool newPupil = DBGrid1->Row() >= Data1->recordCount();
    if (colIndex == 1 || newPupil) {
        DBGrid1->Columns(4).setText(s.ClasseCourante);
        DBGrid1->Columns(5).setText(s.GroupeCourant);
    }
    if (ErreurSaisie == -1) {
        DBGrid1->setFocus();
        moveQuietly(*DBGrid1, LigneErreur, ColonneErreur);
    }
}

void frmGrilleEleve::DBGrid1_AfterColEdit(int colIndex) {
    Q_UNUSED(colIndex);
    // One Enter to the focused control, the grid, handled as the user's own. It is sent
    // while the edit ends, so that the grid moves on once for the key that ended it.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == DBGrid1 || DBGrid1->isAncestorOf(focus))) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(DBGrid1->view(), &enter);
    }
}

void frmGrilleEleve::DBGrid1_RowColChange(int lastRow, int lastCol) {
    Q_UNUSED(lastRow);
    Q_UNUSED(lastCol);
}

void frmGrilleEleve::DBGrid1_KeyDown(int keyCode, int shift) {
    if (shift == 1 && keyCode == 45)
        CollerEleves();
}

void frmGrilleEleve::DBGrid1_KeyPress(int keyAscii) {
    if (keyAscii == 22)
        CollerEleves();
}

bool frmGrilleEleve::fail(const QString& message, int row, int col) {
    forms::MsgBox(message);
    ErreurSaisie = -1;
    LigneErreur = static_cast<int16_t>(row);
    ColonneErreur = static_cast<int16_t>(col);
    DBGrid1->setFocus();
    moveQuietly(*DBGrid1, row, col);
    return false;
}

bool frmGrilleEleve::checkGrid() {
    // The pupils shown, counted before the first move writes a new pupil being typed: that
    // row is then checked as the new row, last.
    const int n = std::min(Data1->recordCount(), int(std::numeric_limits<int16_t>::max()));
    DBGrid1->setFocus();
    return goToCell(0, 0) && checkNames(n, 0, kMsgNoFamilyName, &toCapitals) &&
           checkNames(n, 1, kMsgNoFirstName, &capitalise) && checkBirthDates(n) &&
           checkNewPupil(n) && writeNewPupil();
}

// Moves to a cell; a pending row the engine refuses ends the check, any other failure to
// move is passed over.
bool frmGrilleEleve::goToCell(int row, int col) {
    try {
        DBGrid1->setCurrentCell(row, col);
    } catch (const db::DbError&) {
        if (Data1->isDirty(DBGrid1->Row())) {
            forms::MsgBox(kMsgPendingRow);
            return false;
        }
    }
    return true;
}

// Column `col` of the first `rows` rows: every name typed, and stored as `normalise` gives it.
bool frmGrilleEleve::checkNames(int rows, int col, const QString& emptyMessage,
                                QString (*normalise)(const QString&)) {
    for (int i = 0; i < rows; ++i) {
        if (!goToCell(i, col))
            return false;
        grid::Column& c = DBGrid1->Columns(col);
        const QString v = c.Text();
        if (v.isEmpty())
            return fail(emptyMessage, i, col);
        const QString normalised = normalise(v);
        if (normalised != v)
            c.setText(normalised);
        ErreurSaisie = 0;
    }
    return true;
}

bool frmGrilleEleve::checkBirthDates(int rows) {
    for (int i = 0; i < rows; ++i) {
        if (!goToCell(i, 2))
            return false;
        const QString v = DBGrid1->Columns(2).Text();
        if (v.isEmpty())
            return fail(kMsgNoBirthDate, i, 2);
        if (!isDate(v))
            return fail(kMsgBirthDateFormat, i, 2);
        ErreurSaisie = 0;
    }
    return true;
}

// The new pupil being typed in the empty row `row`: a name typed asks for the other name and
// the birth date, a birth date typed must read as one.
bool frmGrilleEleve::checkNewPupil(int row) {
    for (int j = 0; j < 3; ++j) {
        if (!goToCell(row, j))
            return false;
        grid::Column& c = DBGrid1->Columns(j);
        const QString v = c.Text();
        if (v.isEmpty())
            continue;
        if (j == 0) {
            c.setText(toCapitals(v));
            if (DBGrid1->Columns(1).Text().isEmpty())
                return fail(QStringLiteral("Vous devez saisir le prénom de l'élève."), row, 1);
        } else if (j == 1) {
            c.setText(capitalise(v));
            if (DBGrid1->Columns(0).Text().isEmpty())
                return fail(QStringLiteral("Vous devez saisir le nom de l'élève."), row, 0);
        }
        if (j == 0 || j == 1) {
            if (DBGrid1->Columns(2).Text().isEmpty())
                return fail(QStringLiteral("Vous devez saisir la date de naissance de l'élève."),
                            row, 2);
        } else if (!isDate(v)) {
            return fail(kMsgBirthDateFormat, row, 2);
        }
        ErreurSaisie = 0;
    }
    return true;
}

// The new pupil checked last is written now: the current cell has not left its row, and the
// window is about to close.
bool frmGrilleEleve::writeNewPupil() {
    try {
        return DBGrid1->writePending();
    } catch (const db::DbError&) {
        forms::MsgBox(kMsgPendingRow);
        return false;
    }
}

void frmGrilleEleve::CmdOk_Click() {
    if (!checkGrid())
        return;
    forms::setMousePointer(forms::MousePointer::Default);
    Unload();
}

void frmGrilleEleve::Form_QueryUnload(bool& cancel, forms::UnloadMode mode) {
    Q_UNUSED(mode);
    checkGrid();
    if (ErreurSaisie == -1) {
        cancel = true;
        // The close may come from the main window: the grid comes forward on its faulty cell.
        raise();
        activateWindow();
        DBGrid1->setFocus();
        DBGrid1->view()->scrollTo(DBGrid1->view()->currentIndex());
    }
}

void frmGrilleEleve::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    savePlacement(*this, kSaisieGridElevPlacement);
}

void frmGrilleEleve::CollerEleves() {
    forms::HourglassCursor hourglass;
    const QString separator = readSetting(kSeparateur);
    QString text = pastedText();
    if (text.isEmpty())
        return;
    const int16_t c = CompterColonnes(text, separator);
    if (c != 2 && c != 3)
        return;
    DecouperColonnes(c, text, separator);
    if (!goToEmptyRow())
        return;
    auto field = [this](int col) { return Data1->fieldIndex(DBGrid1->Columns(col).DataField()); };
    const PastedList list =
        readPastedList(c, CompterLignes(text), {field(0), field(1), field(2), field(4), field(5)});
    if (!addPupils(*Data1, list))
        return;
    moveQuietly(*DBGrid1, Data1->recordCount(), 0); // the empty row, after the list
    reportPastedDates(c, list);
}

// A cell being typed ends as leaving it does, and a pupil being typed in the empty row is
// written first: the list goes after it.
bool frmGrilleEleve::goToEmptyRow() {
    try {
        return DBGrid1->writePending() && DBGrid1->setCurrentCell(Data1->recordCount(), 0);
    } catch (const db::DbError& e) {
        forms::MsgBox(QStringLiteral("Ovane ne peut pas enregistrer la ligne : ") + e.message(),
                      forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
}

void frmGrilleEleve::Form_Resize() {
    forms::LayoutPass pass(*this);
    const float W = Width();
    const float H = Height();
    placeScaled(pass, LblClasse, 0.3181f * W, 0.065f * H, 0.129f * W, 0.0387f * H, 975, 10);
    placeScaled(pass, TxtClasse, 0.461f * W, 0.065f * H, 0.2246f * W, 0.0387f * H, 1695);
    placeScaled(pass, LblNote, 0.604f * W, 0.114f * H, 0.256f * W, 0.0346f * H, 1935);
    pass.place(DBGrid1);
    forms::setTwips(DBGrid1, 0.127f * W, 0.1466f * H, 0.7336f * W, 0.686f * H);
    // The legend of the "sexe" column sits on the grid's top edge: the lower margin of its
    // box, below the text, reaches a pixel or two into the grid.
    forms::mayOverlap(LblNote, DBGrid1);
    placeScaled(pass, CmdOk, 0.3817f * W, 0.8798f * H, 0.145f * W, 0.0407f * H, 1095);
    // The hidden helpers keep their design places.
    pass.leave(TxtGroupe);
    pass.leave(LblGroupe);
    fitFontToText(LblClasse);
    fitFontToText(LblNote);
    applyColumns();
}

} // namespace ovane
