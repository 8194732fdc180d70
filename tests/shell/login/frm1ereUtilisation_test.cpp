#include "login_fixture.h"

#include "platform/settings/settings_store.h"
#include "shell/login/frm1ereUtilisation.h"

using namespace ovane;
using namespace ovane::test;

namespace {

struct Saisie {
    QString bahu = QStringLiteral("Ecole Jules Ferry");
    QString nom = QStringLiteral("dupont");
    QString prenom = QStringLiteral("mARIE");
    QString classe = QStringLiteral("CM1");
    QString mdp = QStringLiteral("Secret1");
    QString confirm = QStringLiteral("Secret1");
};

void remplir(frm1ereUtilisation* f, const Saisie& s) {
    f->TxtBahu->setText(s.bahu);
    f->TxtNom->setText(s.nom);
    f->TxtPrenom->setText(s.prenom);
    f->TxtClasse->setText(s.classe);
    f->TxtMdP->setText(s.mdp);
    f->TxtConfirm->setText(s.confirm);
}

class FirstUseTest : public LoginTestBase {
protected:
    int teachers() {
        return fixture.db()->openRecordset(QStringLiteral("professeurs"))->recordCount();
    }
    // The first-use form as Main shows it: modally, through its default instance; `pendant`
    // runs while it is shown.
    void montrer(std::function<void(frm1ereUtilisation*)> pendant) {
        quandVisible(QString::fromUtf8("frm1èreUtilisation"), [pendant](QWidget* w) {
            activer(w);
            pendant(trouver<frm1ereUtilisation>(w));
            if (w->isVisible())
                static_cast<forms::Form*>(w)->Unload(forms::UnloadMode::FromControlMenu);
        });
        forms::defaultInstance<frm1ereUtilisation>().Show(forms::ShowMode::Modal);
    }
};

} // namespace

TEST_F(FirstUseTest, AcceptAddsTeacherClassPasswordAndSettingThenTheLoginPrefills) {
    bool fermee = false;
    quandVisible(QString::fromUtf8("frm1èreUtilisation"), [&](QWidget* w) {
        auto* f = trouver<frm1ereUtilisation>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Caption(), QStringLiteral("SAISIE DES COORDONNEES"));
        EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
        remplir(f, Saisie{});
        f->CmdContinue->click();
        fermee = !f->isVisible() && !f->isLoaded();
    });
    frmLoginMonoPoste* login = ouvrirLogin(); // the empty table brings the first-use form
    ASSERT_TRUE(fermee);
    ASSERT_TRUE(login->isLoaded());
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join('|').toStdString();

    auto profs = fixture.db()->openRecordset(QStringLiteral("professeurs"));
    ASSERT_EQ(profs->recordCount(), 1);
    EXPECT_EQ(profs->field("nom").toString(), QStringLiteral("DUPONT"));
    EXPECT_EQ(profs->field(QString::fromUtf8("Prénom")).toString(), QStringLiteral("Marie"));
    const int id = profs->field("id_prof").toInt();
    auto classes = fixture.db()->openRecordset(QStringLiteral("classes"));
    ASSERT_EQ(classes->recordCount(), 1);
    EXPECT_EQ(classes->field("id_classe").toString(), QStringLiteral("CM1"));
    EXPECT_EQ(classes->field("id_prof").toInt(), id);
    EXPECT_EQ(classes->field("id_gpe").toString(), QStringLiteral("a"));

    const QByteArray bytes = scrBytes();
    ASSERT_EQ(bytes.size(), 54);
    EXPECT_FALSE(bytes.contains("Secret1"));
    const StructPass enr = record();
    EXPECT_EQ(enr.IdProf, id);
    EXPECT_EQ(enr.userName().trimmed(), QStringLiteral("dupont")) << "the name as typed";
    EXPECT_EQ(enr.MemPass, -1);
    EXPECT_TRUE(enr.verifyPassword(QStringLiteral("Secret1")));
    EXPECT_EQ(session().NomSaisi, QStringLiteral("dupont"));
    EXPECT_EQ(session().PrenomSaisi, QStringLiteral("mARIE"));
    EXPECT_EQ(settings::GetSetting("Ovane", "DUPONT" + QString::number(id), "Etablissement"),
              QStringLiteral("Ecole Jules Ferry"));

    EXPECT_EQ(login->LogUserName->text(), QStringLiteral("DUPONT"));
    EXPECT_EQ(session().IdProfConnecte, id);
    quitterUtilisateur(login);
    EXPECT_EQ(login->ComboClasse->count(), 1);
    EXPECT_EQ(login->Mem->checkState(), Qt::Checked);
    choisir(login, 0, QStringLiteral("CM1"));
    login->cmdOK->click();
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM1"));
}

TEST_F(FirstUseTest, EachMissingBoxIsRefusedAndNothingIsWritten) {
    struct Case {
        Saisie saisie;
        QString message;
        QString focus;
    };
    Saisie sansBahu, sansPrenom, sansClasse, sansMdp, casse;
    sansBahu.bahu.clear();
    sansPrenom.prenom.clear();
    sansClasse.classe.clear();
    sansMdp.mdp.clear();
    sansMdp.confirm.clear();
    casse.confirm = QStringLiteral("secret1");
    const Case cases[] = {
        {sansBahu, QString::fromUtf8("Veuillez saisir le nom de votre établissement."), "TxtBahu"},
        {sansPrenom, QString::fromUtf8("Veuillez saisir votre prénom."), "TxtPrenom"},
        {sansClasse, QStringLiteral("Veuillez saisir le nom de votre classe."), "TxtClasse"},
        {sansMdp, QStringLiteral("Veuillez saisir votre mot de passe."), "TxtMdP"},
        {casse, QStringLiteral("Veuillez confirmer votre mot de passe, attention aux majuscules !"),
         "TxtConfirm"},
    };
    for (const Case& c : cases) {
        responder.clear();
        montrer([&](frm1ereUtilisation* f) {
            remplir(f, c.saisie);
            f->CmdContinue->click();
            EXPECT_TRUE(f->isVisible()) << c.message.toStdString();
            EXPECT_EQ(responder.texts(), QStringList{c.message});
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
            if (c.focus == "TxtConfirm") {
                EXPECT_TRUE(f->TxtConfirm->text().isEmpty());
            }
        });
        EXPECT_EQ(teachers(), 0);
        EXPECT_FALSE(QFile::exists(scr()));
    }
}

TEST_F(FirstUseTest, NamesAreFormattedAndALongPasswordIsCutAtTwenty) {
    Saisie s;
    s.nom = QStringLiteral("Lefèvre");
    s.prenom = QStringLiteral("m");
    s.mdp = s.confirm = QStringLiteral("abcdefghijklmnopqrstUVWXY");
    montrer([&](frm1ereUtilisation* f) {
        remplir(f, s);
        f->CmdContinue->click();
    });
    auto profs = fixture.db()->openRecordset(QStringLiteral("professeurs"));
    ASSERT_EQ(profs->recordCount(), 1);
    EXPECT_EQ(profs->field("nom").toString(), QString::fromUtf8("LEFÈVRE"));
    EXPECT_EQ(profs->field(QString::fromUtf8("Prénom")).toString(), QStringLiteral("M"));
    EXPECT_EQ(record().userName().trimmed(), QString::fromUtf8("Lefèvre"));
    EXPECT_EQ(scrBytes().mid(2, 7), QByteArray("Lef\xE8vre"));
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("abcdefghijklmnopqrst")));
    EXPECT_FALSE(record().verifyPassword(QStringLiteral("abcdefghijklmnopqrs")));
}

TEST_F(FirstUseTest, AcceptReplacesAnEarlierPasswordFile) {
    writeRecord(1, 5, "VIEUX", "vieux", 0);
    writeRecord(2, 6, "VIEUX2", "vieux", 0);
    montrer([&](frm1ereUtilisation* f) {
        remplir(f, Saisie{});
        f->CmdContinue->click();
    });
    EXPECT_EQ(scrBytes().size(), 54);
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("Secret1")));
}

TEST_F(FirstUseTest, LeavingAnEmptyFamilyNameAsksForIt) {
    montrer([&](frm1ereUtilisation* f) {
        f->TxtNom->setFocus(Qt::MouseFocusReason);
        f->TxtPrenom->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(responder.texts(), QStringList{QStringLiteral("Veuillez saisir votre nom.")});
        EXPECT_EQ(QApplication::focusWidget(), f->TxtNom);
    });
}

TEST_F(FirstUseTest, RefusedFirstUseEndsTheLoginWithoutATeacher) {
    int montrees = 0;
    quandVisible(QString::fromUtf8("frm1èreUtilisation"), [&](QWidget* w) {
        ++montrees;
        w->close(); // the system's close: the form unloads without accepting
    });
    auto* login = new frmLoginMonoPoste;
    login->Show(forms::ShowMode::Modal); // returns at once: the login refused itself
    EXPECT_EQ(montrees, 1);
    EXPECT_FALSE(login->OK);
    EXPECT_FALSE(login->isLoaded());
    EXPECT_EQ(teachers(), 0);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.messages()[0].text.startsWith(QStringLiteral("Aucun enseignant")));
}
