/*
 * The first-use form collects the establishment, the teacher's names, a class and a password, then
 * records them. The constructor builds the controls in twips through one LayoutPass and wires the
 * name box's leave check and the Accepter click. Form_Load sizes, centres and focuses the form.
 * CmdContinue_Click tests the boxes in fill order and calls save only when all pass. save sets
 * NomSaisi and PrenomSaisi in the session, adds the teacher row and then the class row in one
 * transaction, and reads the first teacher back into the session. It writes the password file
 * before committing and saves the establishment setting only after the commit.
 */
#include "shell/login/frm1ereUtilisation.h"

#include "platform/db/database.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/formats.h"
#include "shell/core/one_line_text.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/login/login_layout.h"
#include "shell/password/password_file.h"

namespace ovane {

using namespace forms;

namespace {

// "jEAN-PIERRE" -> "Jean-pierre": the first character in capitals, the rest in small letters.
QString formattedFirstName(const QString& firstName) {
    if (firstName.isEmpty())
        return firstName;
    // "mARIE-cLAIRE" gives "Marie-claire": a letter after a hyphen is lowered like any other.
    return firstName.left(1).toUpper() + firstName.mid(1).toLower();
}

} // namespace

// The form's name keeps the accented spelling, unlike the class name.
frm1ereUtilisation::frm1ereUtilisation(QWidget* parent)
    : Form(QString::fromUtf8("frm1èreUtilisation"), FormKind::Window, parent) {
    setCaption(QStringLiteral("SAISIE DES COORDONNEES"));
    // With no frame or title bar, the window's size comes only from setFramelessSize in Form_Load.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFontSize(this, 8);
    // Must run before the wiring below: TxtNom and CmdContinue are unset until createControls
    // makes them.
    createControls();
    onLostFocus<&frm1ereUtilisation::TxtNom_LostFocus>(TxtNom);
    onClick<&frm1ereUtilisation::CmdContinue_Click>(CmdContinue);
}

void frm1ereUtilisation::createControls() {
    auto* title = new Label(this, QStringLiteral("Label7"),
                            QString::fromUtf8("Entrez vos coordonées (utilisées pour le login) :"));
    setForeColor(title, 0xC000C0);
    setFontBold(title, true);
    setFontSize(title, 9.75f);
    auto* help = new Label(this, QStringLiteral("Label8"),
                           QStringLiteral("Pressez la touche F1 pour obtenir de l'aide"));
    makeHelpLine(help);

    TxtBahu = new TextBox(this, QStringLiteral("TxtBahu"));
    TxtNom = new TextBox(this, QStringLiteral("TxtNom"));
    TxtPrenom = new TextBox(this, QStringLiteral("TxtPrenom"));
    TxtClasse = new TextBox(this, QStringLiteral("TxtClasse"));
    TxtMdP = new TextBox(this, QStringLiteral("TxtMdP"));
    TxtMdP->setPasswordChar(true);
    TxtConfirm = new TextBox(this, QStringLiteral("TxtConfirm"));
    TxtConfirm->setPasswordChar(true);
    CmdContinue =
        new CommandButton(this, QStringLiteral("CmdContinue"), QStringLiteral("Accepter"));

    help->setAlignment(Qt::AlignCenter);
    {
        LayoutPass pass(*this);
        // The four numbers are left, top, width and height in twips. The row geometry confirms it:
        // a caption at 240 and 2760 wide ends at 3000, just before its box at 3120.
        placeInTwips(pass, {{title, 360, 360, 5280, 375}});
        addCaptionedRows(pass);
        // The last row starts at 4080 and ends at 4395, so the button at 4860 sits below it. The
        // help line ends at 5895, inside the 6255-twip height set in Form_Load.
        placeInTwips(pass, {{CmdContinue, 2220, 4860, 1500, 435}, {help, 360, 5640, 5280, 255}});
    }

    // Five calls chain the six boxes in fill order (i + 1 < 6). The next line then leads from the
    // last box to the button.
    const std::array<TextBox*, 6> rows = boxes();
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        QWidget::setTabOrder(rows[i], rows[i + 1]);
    QWidget::setTabOrder(TxtConfirm, CmdContinue);
    // The establishment, the names and the class are one line; the passwords are kept as typed.
    for (TextBox* box : {TxtBahu, TxtNom, TxtPrenom, TxtClasse})
        keepOnOneLine(*box);
}

std::array<TextBox*, 6> frm1ereUtilisation::boxes() const {
    // Must stay in the same order as the captions in addCaptionedRows, which pairs them by index.
    return {TxtBahu, TxtNom, TxtPrenom, TxtClasse, TxtMdP, TxtConfirm};
}

// The boxes one under the other, each after its caption, which is aligned on the right.
void frm1ereUtilisation::addCaptionedRows(LayoutPass& pass) {
    const QString captions[] = {
        QStringLiteral("Etablissement :"),
        QStringLiteral("Nom :"),
        QString::fromUtf8("Prénom :"),
        QStringLiteral("Votre classe :"),
        QStringLiteral("Mot de passe (20 car. max) :"),
        QStringLiteral("Confirmez votre mot de passe :"),
    };
    const std::array<TextBox*, 6> rows = boxes();
    for (int i = 0; i < 6; ++i) {
        // Rows are 600 twips apart: row 0 is at 1080 and row 5 (the confirmation) at 1080 + 3000 =
        // 4080.
        const float top = 1080 + 600 * i;
        // These become Label1 to Label6; Label7 and Label8 are the title and the help line made
        // earlier.
        auto* label = new Label(this, QStringLiteral("Label%1").arg(i + 1), captions[i]);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeInTwips(pass, {{label, 240, top, 2760, 315}, {rows[i], 3120, top, 2460, 315}});
        label->setBuddy(rows[i]);
    }
}

void frm1ereUtilisation::Form_Load() {
    setFramelessSize(this, 5940, 6255);
    centreOnScreen(this);
    // Focus starts on the establishment, the first box in fill order.
    TxtBahu->setFocus(Qt::OtherFocusReason);
}

void frm1ereUtilisation::TxtNom_LostFocus() {
    // The name is the one box tested when it is left; CmdContinue_Click tests the four other
    // boxes.
    if (TxtNom->text().isEmpty()) {
        MsgBox(QStringLiteral("Veuillez saisir votre nom."));
        TxtNom->setFocus(Qt::OtherFocusReason);
    }
}

bool frm1ereUtilisation::refuse(const QString& message, TextBox* box) {
    // Always gives false; the click handler ignores the value.
    MsgBox(message);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void frm1ereUtilisation::CmdContinue_Click() {
    // The first empty box in fill order stops the checks. With both the first name and the class
    // empty, only the first-name message is shown.
    if (TxtBahu->text().isEmpty())
        refuse(QString::fromUtf8("Veuillez saisir le nom de votre établissement."), TxtBahu);
    else if (TxtPrenom->text().isEmpty())
        refuse(QString::fromUtf8("Veuillez saisir votre prénom."), TxtPrenom);
    else if (TxtClasse->text().isEmpty())
        refuse(QStringLiteral("Veuillez saisir le nom de votre classe."), TxtClasse);
    else if (TxtMdP->text().isEmpty())
        refuse(QStringLiteral("Veuillez saisir votre mot de passe."), TxtMdP);
    else if (TxtConfirm->text() != TxtMdP->text()) {
        // Only the confirmation is emptied; the password stays, so only the confirmation is typed
        // again.
        TxtConfirm->clear();
        refuse(QStringLiteral("Veuillez confirmer votre mot de passe, attention aux majuscules !"),
               TxtConfirm);
    } else if (save()) {
        // save has already shown its message when it fails, and the form then stays open.
        Unload();
    }
}

// Adds the teacher and the class, writes the password file afresh and saves the
// establishment. All or nothing in the database: a failure shows its message, takes back the
// rows and leaves the form open.
bool frm1ereUtilisation::save() {
    Session& s = session();
    // Declared outside the try so the catch can roll back. It stays null when open itself throws,
    // and then no rollback is tried.
    std::shared_ptr<db::Database> database;
    try {
        database = db::Database::open(s.CheminBase);
        auto teachers = database->openRecordset(QStringLiteral("professeurs"));
        auto classes = database->openRecordset(QStringLiteral("classes"));
        // These session fields are set before the transaction and keep their values even when
        // saving fails.
        s.NomSaisi = TxtNom->text();
        s.PrenomSaisi = TxtPrenom->text();
        database->beginTransaction();
        const int16_t teacherId = addTeacher(*teachers);
        addClass(*classes, teacherId);
        takeFirstTeacher(*teachers, teacherId);
        // A password file that cannot be written takes back both rows. The database is then not
        // left with a teacher who has no password record.
        if (!writePasswordFile(teacherId)) {
            database->rollback();
            MsgBox(QStringLiteral("Le fichier des mots de passe ne peut pas être écrit :\n%1\n"
                                  "Rien n'a été enregistré.")
                       .arg(s.FichierPass));
            return false;
        }
        // Committed only after the password file is written; the recordsets are closed after that.
        database->commit();
        teachers->close();
        classes->close();
    } catch (const db::DbError& e) {
        if (database) {
            try {
                database->rollback();
            } catch (const db::DbError&) {
                // Ignored: the message below reports the failure that matters.
            }
        }
        MsgBox(QStringLiteral("Vos coordonnées n'ont pas pu être enregistrées :\n%1")
                   .arg(e.message()));
        return false;
    }
    // Reached only after a commit, so no failure path leaves the establishment saved.
    writeSetting(kEtablissement, TxtBahu->text());
    return true;
}

// The teacher typed in, her family name in capitals; gives her id.
int16_t frm1ereUtilisation::addTeacher(db::Recordset& teachers) {
    const Session& s = session();
    teachers.addNew();
    teachers.setField(QStringLiteral("nom"), s.NomSaisi.toUpper());
    teachers.setField(QString::fromUtf8("Prénom"), formattedFirstName(s.PrenomSaisi));
    teachers.update();
    // After update, the bookmark on lastModified moves to the new row so its assigned id_prof can
    // be read.
    teachers.setBookmark(teachers.lastModified());
    const QVariant newId = teachers.field(QStringLiteral("id_prof"));
    // Teacher ids are 16-bit: a larger one is refused like a database failure, and the rows
    // are taken back.
    const auto teacherId = formats::toInt16(newId.toDouble());
    if (!teacherId)
        throw db::DbError(
            QStringLiteral("numéro d'enseignant invalide : %1").arg(newId.toString()));
    return *teacherId;
}

// The class typed in, the teacher's, pupils' group "a".
void frm1ereUtilisation::addClass(db::Recordset& classes, int16_t teacherId) {
    classes.addNew();
    classes.setField(QStringLiteral("id_classe"), TxtClasse->text());
    classes.setField(QStringLiteral("id_prof"), teacherId);
    classes.setField(QStringLiteral("id_gpe"), QStringLiteral("a"));
    classes.update();
    classes.requery();
}

// The session teacher is the first row of the table, as the login takes it.
void frm1ereUtilisation::takeFirstTeacher(db::Recordset& teachers, int16_t addedId) {
    Session& s = session();
    // The requery makes the new row visible before moveFirst. On first use the table was empty, so
    // the first row is normally the one just added. The added id is used when the id read there
    // does not fit 16 bits.
    teachers.requery();
    teachers.moveFirst();
    s.NomProfConnecte = teachers.field(QStringLiteral("nom")).toString();
    s.IdProfConnecte =
        formats::toInt16(teachers.field(QStringLiteral("id_prof")).toDouble()).value_or(addedId);
}

// The password file made afresh with the teacher's record 1, remembered; false when it
// cannot be written.
bool frm1ereUtilisation::writePasswordFile(int16_t teacherId) {
    const Session& s = session();
    // The old file is deleted first, so the new file holds only record 1.
    deletePasswordFile();
    StructPass record;
    // `written` starts as whether the file opened; each later step can only turn it false.
    bool written = ovane::OpenFichierPass();
    if (written) {
        ovane::initialiseFichierPass(record, s.NomSaisi);
        record.IdProf = teacherId;
        record.setUserName(s.NomSaisi);
        // Any value other than 0 reads as remembered in the login's showRememberFlag.
        record.MemPass = -1;
        // TxtConfirm equals TxtMdP by now. When setPassword fails, the write to record 1 is
        // skipped through short-circuiting.
        written = record.setPassword(TxtConfirm->text()) && openedPasswordFile()->write(1, record);
    }
    // Closed on every path, also when opening failed.
    closePasswordFile();
    return written;
}

} // namespace ovane
