#include "shell/login/frmLoginMonoPoste.h"

#include "platform/db/database.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/login/frm1ereUtilisation.h"
#include "shell/login/frmChangePass.h"
#include "shell/login/frmPassword.h"
#include "shell/login/login_layout.h"
#include "shell/login/stand_in_guard.h"
#include "shell/password/password_file.h"

#include <QPointer>
#include <QSignalBlocker>

namespace ovane {

using forms::MsgBox;

namespace {

// Each class once, also when the file holds it twice (no key on CLASSES.id_classe).
const char* const kTeachersClasses =
    " PARAMETERS P Short; SELECT DISTINCT CLASSES.id_classe From classes WHERE "
    "(((CLASSES.id_prof)=[P]));";

const QString kMsgChooseTrimesterAndClass =
    QStringLiteral("Vous devez sélectionner un relevé trimestriel et la classe");

QString customPeriodWarning() {
    // The two line breaks leave an empty line between the two sentences of the warning.
    return QStringLiteral("Attention vous avez activé une période d'examen différente de celle "
                          "de la liste de choix du Login ") +
           QStringLiteral("\r\n") + QStringLiteral("\n") +
           QStringLiteral("Veuillez vérifier la période dans le menu EDITION puis PERIODE DU "
                          "BILAN...");
}

QString passwordFileMessage() {
    return QStringLiteral("Le fichier des mots de passe ne peut pas être ouvert :\n%1")
        .arg(session().FichierPass);
}

// A modal dialog of the login: shows it, then gives the text of its confirmation box, or the
// empty text when the dialog was unloaded by its close box; unloads the dialog.
template <class Dialog> QString showDialog() {
    // The QPointer becomes null if the dialog is deleted during its modal show; that case is
    // checked before the dialog is used again.
    QPointer<Dialog> dialog = &forms::defaultInstance<Dialog>();
    dialog->Show(forms::ShowMode::Modal);
    if (!dialog)
        return {};
    // A dialog unloaded by its close box gives the empty text, which then empties the password
    // box.
    const QString text = dialog->isLoaded() ? dialog->confirmationText() : QString();
    dialog->Unload();
    return text;
}

} // namespace

frmLoginMonoPoste::frmLoginMonoPoste(QWidget* parent)
    : Form(QStringLiteral("frmLoginMonoPoste"), forms::FormKind::Window, parent) {
    setCaption(QStringLiteral("Ouverture de session:"));
    setFrame({.border = forms::BorderStyle::FixedDialog, .minButton = false, .maxButton = false});
    createControls();
    onLostFocus<&frmLoginMonoPoste::LogUserName_LostFocus>(LogUserName);
    onLostFocus<&frmLoginMonoPoste::DateDebutTrim_LostFocus>(DateDebutTrim);
    onLostFocus<&frmLoginMonoPoste::ComboClasse_LostFocus>(ComboClasse);
    onClick<&frmLoginMonoPoste::CmdOk_Click>(cmdOK);
    onClick<&frmLoginMonoPoste::ChangerPass_Click>(ChangerPass);
    onClick<&frmLoginMonoPoste::Command1_Click>(Command1);
    onClick<&frmLoginMonoPoste::CmdCancel_Click>(cmdCancel);
    // The remember box writes its flag on every change of state, the user's or the login's:
    // more than its clicks.
    connect(Mem, &QCheckBox::stateChanged, this, &frmLoginMonoPoste::Mem_Click);
}

namespace {

// The window's captions, which no handler reads.
struct LoginLabels {
    forms::Label* user;
    forms::Label* password;
    forms::Label* trimester;
    forms::Label* classe;
    forms::Label* help;
};

LoginLabels createLabels(QWidget* window) {
    using forms::Label;
    LoginLabels labels{};
    labels.user = new Label(window, QStringLiteral("lblLabels"), QStringLiteral("&Utilisateur:"));
    // Both captions share the name lblLabels and are told apart by their control indexes, 0 and 1.
    forms::setControlIndex(labels.user, 0);
    labels.password =
        new Label(window, QStringLiteral("lblLabels"), QStringLiteral("&Mot de passe:"));
    forms::setControlIndex(labels.password, 1);
    labels.trimester =
        new Label(window, QStringLiteral("Label1"), QStringLiteral("Relevé trimestriel"));
    labels.classe = new Label(window, QStringLiteral("Label2"), QStringLiteral("Classe"));
    labels.help = new Label(window, QStringLiteral("Label3"),
                            QStringLiteral("Pour obtenir de l'aide, pressez la touche F1"));
    makeHelpLine(labels.help);
    return labels;
}

} // namespace

void frmLoginMonoPoste::createControls() {
    forms::setFontSize(this, 8);
    const LoginLabels labels = createLabels(this);
    // Must come before setBuddy: LogUserName and txtPassword are unset until createInputs makes
    // them.
    createInputs();
    labels.user->setBuddy(LogUserName);
    labels.password->setBuddy(txtPassword);

    // The user and password boxes beside their labels, the buttons on the right, the two lists
    // below under their captions, then the remember box and the help line.
    forms::LayoutPass pass(*this);
    placeInTwips(pass, {{labels.user, 120, 150, 1275, 255},
                        {LogUserName, 1440, 105, 2400, 315},
                        {labels.password, 120, 540, 1275, 255},
                        {txtPassword, 1440, 495, 2400, 315},
                        {cmdOK, 3990, 105, 1185, 345},
                        {cmdCancel, 3990, 510, 1185, 345},
                        {ChangerPass, 3990, 915, 1185, 345},
                        {Command1, 3990, 1665, 1185, 345},
                        {labels.trimester, 120, 1020, 2760, 255},
                        {DateDebutTrim, 120, 1290, 2880, 315},
                        {labels.classe, 3120, 1020, 840, 255},
                        {ComboClasse, 3120, 1290, 2055, 315},
                        {Mem, 120, 1710, 3720, 255},
                        {labels.help, 120, 2025, 5055, 255}});

    // cmdOK comes before Mem in the tab order; the hidden Command1 stays in the chain.
    QWidget* tabOrder[] = {LogUserName, txtPassword, DateDebutTrim, ComboClasse, cmdOK,
                           Mem,         ChangerPass, Command1,      cmdCancel};
    for (size_t i = 0; i + 1 < std::size(tabOrder); ++i)
        QWidget::setTabOrder(tabOrder[i], tabOrder[i + 1]);

    // Made after the password box exists; setPasswordBox arms or disarms it.
    standIn_ = new StandInGuard(txtPassword);
}

void frmLoginMonoPoste::createInputs() {
    using namespace forms;
    LogUserName = new TextBox(this, QStringLiteral("LogUserName"));
    // Locked because the user name comes from the first teacher row, not from typing.
    LogUserName->setLocked(true);
    txtPassword = new TextBox(this, QStringLiteral("txtPassword"));
    txtPassword->setPasswordChar(true);
    DateDebutTrim =
        new ComboBox(this, QStringLiteral("DateDebutTrim"), ComboBox::DropDownList, true);
    ComboClasse = new ComboBox(this, QStringLiteral("ComboClasse"), ComboBox::DropDownList, true);
    cmdOK = new CommandButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefaultButton(true);
    Mem = new CheckBox(this, QStringLiteral("Mem"), QStringLiteral("Enregistrer le mot de passe"));
    ChangerPass =
        new CommandButton(this, QStringLiteral("ChangerPass"), QStringLiteral("Changer Pass"));
    Command1 = new CommandButton(this, QStringLiteral("Command1"), QStringLiteral("test"));
    Command1->setVisible(false);
    cmdCancel = new CommandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Annuler"));
    cmdCancel->setCancelButton(true);
}

QString frmLoginMonoPoste::rememberedStandIn() {
    // One bullet for each character of the record's password size, so the box's length tells
    // nothing about the stored password.
    return QString(StructPass::kPasswordSize, QChar(0x2022));
}

void frmLoginMonoPoste::setPasswordBox(const QString& text, bool remembered) {
    txtPassword->setText(text);
    if (remembered)
        standIn_->arm();
    else
        standIn_->disarm();
}

void frmLoginMonoPoste::refuse(const QString& message) {
    MsgBox(message);
    // OK is false before Unload, as in CmdCancel_Click.
    OK = false;
    Unload();
}

void frmLoginMonoPoste::Form_Load() {
    setDialogSize(this, 5385, 2730);
    centreOnScreen(this);
    // readTeacher has already refused and unloaded the window, so the lists are not filled.
    if (!readTeacher())
        return;
    fillTrimesters();
    LogUserName->setFocus(Qt::OtherFocusReason);
}

// Steps 1 to 3 of the load: the first teacher row, after the first-use form when the table
// is empty. False (the login refused and unloaded) when there is no teacher.
bool frmLoginMonoPoste::readTeacher() {
    try {
        // Each call opens its own database, so the second read sees the rows that the first-use
        // form committed through its own connection.
        auto readFirst = [](QString& name, QVariant& id) {
            auto database = db::Database::open(session().CheminBase);
            auto rs = database->openRecordset(QStringLiteral("professeurs"));
            const bool empty = rs->recordCount() == 0;
            if (!empty) {
                rs->moveFirst();
                name = rs->field(QStringLiteral("nom")).toString();
                id = rs->field(QStringLiteral("id_prof"));
            }
            rs->close();
            return !empty;
        };
        QString name;
        QVariant id;
        if (!readFirst(name, id)) {
            // Shown modally; the second read then decides whether the login goes on.
            forms::defaultInstance<frm1ereUtilisation>().Show(forms::ShowMode::Modal);
            if (!readFirst(name, id)) {
                refuse(QStringLiteral("Aucun enseignant n'est enregistré dans la base de "
                                      "données : la première utilisation n'a pas été "
                                      "terminée. L'ouverture de session est annulée."));
                return false;
            }
        }
        const auto teacherId = formats::toInt16(id.toDouble());
        // Ids that do not fit 16 bits are refused, since the session id and the query parameter
        // are Short.
        if (!teacherId) {
            refuse(QStringLiteral("Le numéro de l'enseignant %1 n'est pas valide.")
                       .arg(id.toString()));
            return false;
        }
        LogUserName->setText(name);
        // Set before the classes are listed: LogUserName_LostFocus passes IdProfConnecte to the
        // query.
        session().NomProfConnecte = name;
        session().IdProfConnecte = *teacherId;
        return true;
    } catch (const db::DbError& e) {
        refuse(QStringLiteral("La base de données ne peut pas être lue :\n%1").arg(e.message()));
        return false;
    }
}

void frmLoginMonoPoste::fillTrimesters() {
    QDate day = session().DateJour.isValid() ? session().DateJour : QDate::currentDate();
    // The school year starts in August. On 15 September 2024 firstYear is 2024, giving
    // "(2024-2025)". On 10 March 2025 it is also 2024.
    const int firstYear = day.month() >= 8 ? day.year() : day.year() - 1;
    const QString schoolYear = QStringLiteral("(%1-%2)").arg(firstYear).arg(firstYear + 1);
    DateDebutTrim->Clear();
    for (int n = 1; n <= 3; ++n)
        DateDebutTrim->AddItem(QStringLiteral("Trimestre %1    ").arg(n) + schoolYear);
    // No trimester is chosen, so OK refuses until one is.
    DateDebutTrim->setListIndex(-1);
}

void frmLoginMonoPoste::LogUserName_LostFocus() {
    // The list is emptied and filled again each time the box is left, and the choice is reset at
    // the end.
    ComboClasse->Clear();
    try {
        auto database = db::Database::open(session().CheminBase);
        auto q = database->createQueryDef(QString::fromUtf8(kTeachersClasses));
        q.setParameter(QStringLiteral("P"), session().IdProfConnecte);
        auto rs = q.openRecordset();
        for (; !rs->eof(); rs->moveNext())
            ComboClasse->AddItem(rs->field(QStringLiteral("id_classe")).toString());
        rs->close();
        q.close();
    } catch (const db::DbError& e) {
        MsgBox(QStringLiteral("La liste des classes ne peut pas être lue :\n%1").arg(e.message()));
    }
    ComboClasse->setListIndex(-1);

    OpenFichierPass();
    if (!openedPasswordFile()) {
        MsgBox(passwordFileMessage());
        txtPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    // EnrPass is prepared from the user name before CherchEnrPass looks for the record.
    initialiseFichierPass();
    CherchEnrPass();
    // Closed before showRememberFlag. The Mem_Click that setChecked may fire writes through
    // writeRememberFlag, not through this open file.
    closePasswordFile();

    showRememberFlag();
    repaint();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

// The remember box from the flag of EnrPass and, when it is set, the remembered password in
// the password box. The stored password is never shown: a stand-in of 20 masked characters
// takes its place, and OK passes while the box holds it.
void frmLoginMonoPoste::showRememberFlag() {
    // 0 means off, and any other value means on. The first-use form writes -1.
    if (EnrPass.MemPass == 0) {
        Mem->setChecked(false);
    } else {
        Mem->setChecked(true);
        if (EnrPass.hasPassword())
            setPasswordBox(rememberedStandIn(), true);
        else
            setPasswordBox(QString(), false);
    }
}

void frmLoginMonoPoste::DateDebutTrim_LostFocus() {
    Session& s = session();
    // The trimester starts are read again at each leave, so a setting changed meanwhile is used.
    s.DebutTrim1 = readSetting(kDebutTrim[0]);
    s.DebutTrim2 = readSetting(kDebutTrim[1]);
    s.DebutTrim3 = readSetting(kDebutTrim[2]);
    const QString item = DateDebutTrim->Text();
    const QChar digit = item.size() >= 11 ? item.at(10) : QChar();
    QString dateText;
    if (digit == QLatin1Char('1'))
        dateText = s.DebutTrim1 + QLatin1Char('/') + item.mid(16, 4);
    else if (digit == QLatin1Char('2'))
        dateText = s.DebutTrim2 + QLatin1Char('/') + item.mid(21, 4);
    else if (digit == QLatin1Char('3'))
        dateText = s.DebutTrim3 + QLatin1Char('/') + item.mid(21, 4);
    // No item, or a date that does not parse, leaves DebutPeriode as it was; TrimestreChoisi is
    // set either way.
    if (!dateText.isEmpty())
        if (const auto date = formats::parseDate(dateText))
            s.DebutPeriode = *date;
    s.TrimestreChoisi = item;
}

void frmLoginMonoPoste::ComboClasse_LostFocus() {
    session().ClasseCourante = ComboClasse->Text();
}

void frmLoginMonoPoste::CmdOk_Click() {
    // A refusal ends only this check: the FlagOptionDuree read below runs on every click.
    if (DateDebutTrim->Text().isEmpty() || ComboClasse->Text().isEmpty()) {
        MsgBox(kMsgChooseTrimesterAndClass);
        DateDebutTrim->setFocus(Qt::OtherFocusReason);
    } else {
        OpenFichierPass();
        if (openedPasswordFile())
            ControlePass();
        else
            MsgBox(passwordFileMessage());
        // Called on both branches, also when opening failed.
        closePasswordFile();
    }
    session().FlagOptionDuree = readSetting(kFlagOptionDuree);
    // The warning comes after the check, whatever its outcome, even once a successful login has
    // hidden the window.
    if (session().FlagOptionDuree)
        MsgBox(customPeriodWarning());
}

void frmLoginMonoPoste::ControlePass() {
    PasswordFile* file = openedPasswordFile();
    const QString typed = txtPassword->text();
    // The record is read again, replacing what LogUserName_LostFocus loaded into EnrPass.
    if (!file || !file->read(session().NumEnrPass, EnrPass)) {
        MsgBox(passwordFileMessage());
        return;
    }
    const bool remembered = standIn_->isArmed() && typed == rememberedStandIn();
    if (EnrPass.hasPassword() && (remembered || EnrPass.verifyPassword(typed))) {
        // A password kept in an earlier form (in clear, PBKDF2) is stored in the current form
        // from now on, from the password typed. Behind the remembered stand-in nothing was
        // typed: only a password in clear can then be renewed, from its stored characters
        // (the one text that passes). When the file cannot be written, the next login tries
        // again.
        const bool renewed = remembered ? EnrPass.hashClearPassword() : EnrPass.renewForm(typed);
        if (renewed)
            file->write(session().NumEnrPass, EnrPass);
        // The session takes what the two lists show, whichever control had the focus.
        DateDebutTrim_LostFocus();
        ComboClasse_LostFocus();
        OK = true;
        Hide();
    } else if (EnrPass.hasPassword()) {
        MsgBox(QStringLiteral("Mot de passe incorrect, recommencez!"), forms::MsgButtons::OK,
               forms::MsgIcon::None, QStringLiteral("Ouverture de session"));
        txtPassword->setFocus(Qt::OtherFocusReason);
        setPasswordBox(QString(), false);
        txtPassword->setCursorPosition(0);
    } else {
        // The text confirmed in frmPassword goes into the box as typed. The next OK reads the
        // record again and tests it.
        setPasswordBox(showDialog<frmPassword>(), false);
    }
}

void frmLoginMonoPoste::ChangerPass_Click() {
    // A changed password is put in the box as typed, with the guard disarmed.
    setPasswordBox(showDialog<frmChangePass>(), false);
}

void frmLoginMonoPoste::CmdCancel_Click() {
    OK = false;
    Hide();
}

// ---- Password file operations

void frmLoginMonoPoste::OpenFichierPass() {
    // These members forward to the password-file functions of the same names, passing EnrPass and,
    // where needed, the user name.
    ovane::OpenFichierPass();
}

void frmLoginMonoPoste::initialiseFichierPass() {
    ovane::initialiseFichierPass(EnrPass, LogUserName->text());
}

void frmLoginMonoPoste::LireStructSaisie() {
    ovane::LireStructSaisie(EnrPass, LogUserName->text());
}

void frmLoginMonoPoste::CherchEnrPass() {
    ovane::CherchEnrPass(EnrPass);
}

void frmLoginMonoPoste::LireFichierScr() {
    ovane::LireFichierScr(EnrPass, LogUserName->text());
}

void frmLoginMonoPoste::Mem_Click() {
    // Any state other than Unchecked counts as on, including a partial one.
    if (!writeRememberFlag(session().NumEnrPass, Mem->checkState() != Qt::Unchecked, EnrPass)) {
        MsgBox(QStringLiteral("Le choix d'enregistrer le mot de passe n'a pas pu être écrit dans "
                              "le fichier des mots de passe :\n%1")
                   .arg(session().FichierPass));
        // The boxes show what the file still holds, not the choice that was not written
        // (without running this handler again).
        const QSignalBlocker quiet(Mem);
        showRememberFlag();
    }
    // Repainted whether or not the flag was written.
    repaint();
}

} // namespace ovane
