#include "shell/login/frm1ereUtilisation.h"

#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"
#include "shell/login/login_layout.h"
#include "shell/password/password_file.h"

namespace ovane {

using namespace forms;

namespace {

// "jEAN-PIERRE" -> "Jean-pierre": the first character in capitals, the rest in small letters.
QString prenomFormate(const QString& prenom) {
    if (prenom.isEmpty())
        return prenom;
    return prenom.left(1).toUpper() + prenom.mid(1).toLower();
}

} // namespace

frm1ereUtilisation::frm1ereUtilisation(QWidget* parent)
    : Form(QString::fromUtf8("frm1èreUtilisation"), FormKind::Window, parent) {
    setCaption(QStringLiteral("SAISIE DES COORDONNEES"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFontSize(this, 8);

    auto* titre = new Label(this, QStringLiteral("Label7"),
                            QString::fromUtf8("Entrez vos coordonées (utilisées pour le login) :"));
    setForeColor(titre, 0xC000C0);
    setFontBold(titre, true);
    setFontSize(titre, 9.75f);
    auto* aide = new Label(this, QStringLiteral("Label8"),
                           QStringLiteral("Pressez la touche F1 pour obtenir de l'aide"));
    setForeColor(aide, 0xFF0000);
    QFont italique = aide->font();
    italique.setItalic(true);
    aide->setFont(italique);

    const QString libelles[] = {
        QStringLiteral("Etablissement :"),
        QStringLiteral("Nom :"),
        QString::fromUtf8("Prénom :"),
        QStringLiteral("Votre classe :"),
        QStringLiteral("Mot de passe (20 car. max) :"),
        QStringLiteral("Confirmez votre mot de passe :"),
    };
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

    setTwips(titre, 360, 360, 5280, 375);
    TextBox* boites[] = {TxtBahu, TxtNom, TxtPrenom, TxtClasse, TxtMdP, TxtConfirm};
    for (int i = 0; i < 6; ++i) {
        const float haut = 1080 + 600 * i;
        auto* libelle = new Label(this, QStringLiteral("Label%1").arg(i + 1), libelles[i]);
        libelle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTwips(libelle, 240, haut, 2760, 315);
        setTwips(boites[i], 3120, haut, 2460, 315);
        libelle->setBuddy(boites[i]);
    }
    setTwips(CmdContinue, 2220, 4860, 1500, 435);
    setTwips(aide, 360, 5640, 5280, 255);
    aide->setAlignment(Qt::AlignCenter);
    for (int i = 0; i + 1 < 6; ++i)
        QWidget::setTabOrder(boites[i], boites[i + 1]);
    QWidget::setTabOrder(TxtConfirm, CmdContinue);
    onLostFocus<&frm1ereUtilisation::TxtNom_LostFocus>(TxtNom);
    onClick<&frm1ereUtilisation::CmdContinue_Click>(CmdContinue);
}

void frm1ereUtilisation::Form_Load() {
    fixerTailleSansCadre(this, 5940, 6255);
    centrerSurEcran(this);
    TxtBahu->setFocus(Qt::OtherFocusReason);
}

void frm1ereUtilisation::TxtNom_LostFocus() {
    if (TxtNom->text().isEmpty()) {
        MsgBox(QStringLiteral("Veuillez saisir votre nom."));
        TxtNom->setFocus(Qt::OtherFocusReason);
    }
}

bool frm1ereUtilisation::refuse(const QString& message, TextBox* box) {
    MsgBox(message);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void frm1ereUtilisation::CmdContinue_Click() {
    if (TxtBahu->text().isEmpty())
        refuse(QString::fromUtf8("Veuillez saisir le nom de votre établissement."), TxtBahu);
    else if (TxtPrenom->text().isEmpty())
        refuse(QString::fromUtf8("Veuillez saisir votre prénom."), TxtPrenom);
    else if (TxtClasse->text().isEmpty())
        refuse(QStringLiteral("Veuillez saisir le nom de votre classe."), TxtClasse);
    else if (TxtMdP->text().isEmpty())
        refuse(QStringLiteral("Veuillez saisir votre mot de passe."), TxtMdP);
    else if (TxtConfirm->text() != TxtMdP->text()) {
        TxtConfirm->clear();
        refuse(QStringLiteral("Veuillez confirmer votre mot de passe, attention aux majuscules !"),
               TxtConfirm);
    } else if (enregistrer()) {
        Unload();
    }
}

// Adds the teacher and the class, writes the password file afresh and saves the
// establishment. All or nothing in the database: a failure shows its message, takes back the
// rows and leaves the form open.
bool frm1ereUtilisation::enregistrer() {
    Session& s = session();
    std::shared_ptr<db::Database> base;
    try {
        base = db::Database::open(s.CheminBase);
        auto profs = base->openRecordset(QStringLiteral("professeurs"));
        auto classes = base->openRecordset(QStringLiteral("classes"));
        s.NomSaisi = TxtNom->text();
        s.PrenomSaisi = TxtPrenom->text();
        base->beginTransaction();

        profs->addNew();
        profs->setField(QStringLiteral("nom"), s.NomSaisi.toUpper());
        profs->setField(QString::fromUtf8("Prénom"), prenomFormate(s.PrenomSaisi));
        profs->update();
        profs->setBookmark(profs->lastModified());
        const QVariant idNouveau = profs->field(QStringLiteral("id_prof"));
        // Teacher ids are 16-bit: a larger one is refused like a database failure, and the
        // rows are taken back.
        const auto idProf = formats::toInt16(idNouveau.toDouble());
        if (!idProf)
            throw db::DbError(
                QStringLiteral("numéro d'enseignant invalide : %1").arg(idNouveau.toString()));

        classes->addNew();
        classes->setField(QStringLiteral("id_classe"), TxtClasse->text());
        classes->setField(QStringLiteral("id_prof"), *idProf);
        classes->setField(QStringLiteral("id_gpe"), QStringLiteral("a"));
        classes->update();
        classes->requery();

        // The session teacher is the first row of the table, as the login takes it.
        profs->requery();
        profs->moveFirst();
        s.NomProfConnecte = profs->field(QStringLiteral("nom")).toString();
        s.IdProfConnecte =
            formats::toInt16(profs->field(QStringLiteral("id_prof")).toDouble()).value_or(*idProf);

        deletePasswordFile();
        StructPass enr;
        bool ecrit = ovane::OpenFichierPass();
        if (ecrit) {
            ovane::initialiseFichierPass(enr, s.NomSaisi);
            enr.IdProf = *idProf;
            enr.setUserName(s.NomSaisi);
            enr.MemPass = -1;
            ecrit = enr.setPassword(TxtConfirm->text()) && openedPasswordFile()->write(1, enr);
        }
        closePasswordFile();
        if (!ecrit) {
            base->rollback();
            MsgBox(QStringLiteral("Le fichier des mots de passe ne peut pas être écrit :\n%1\n"
                                  "Rien n'a été enregistré.")
                       .arg(s.FichierPass));
            return false;
        }
        base->commit();
        profs->close();
        classes->close();
    } catch (const db::DbError& e) {
        if (base) {
            try {
                base->rollback();
            } catch (const db::DbError&) {
                // Ignored: the message below reports the failure that matters.
            }
        }
        MsgBox(QStringLiteral("Vos coordonnées n'ont pas pu être enregistrées :\n%1")
                   .arg(e.message()));
        return false;
    }
    writeSetting(kEtablissement, TxtBahu->text());
    return true;
}

} // namespace ovane
