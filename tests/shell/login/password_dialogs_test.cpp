/*
 * Checks both password dialogs that the login opens: frmPassword when the teacher has no password,
 * and frmChangePass behind ChangerPass. Each test writes the teacher's record or leaves it out,
 * prepares a login with pret, registers the dialog's code with quandVisible, and then presses the
 * button that opens the dialog modally. Messages are answered by the fixture's responder, whose
 * recorded texts show what each dialog said. After the dialog closes, the test reads record 1 back
 * from the file.
 */
#include "login_fixture.h"

#include "shell/login/frmChangePass.h"
#include "shell/login/frmPassword.h"

using namespace ovane;
using namespace ovane::test;

namespace {

// Shown by either dialog when Pass1 and Pass2 differ.
const QString kConfirmation =
    QStringLiteral("La confirmation étant incorrecte, veuillez recommencer.");
// Shown by frmChangePass when the old password typed does not match the stored record.
const QString kAncien =
    QStringLiteral("Votre ancien mot de passe est incorrect,veuillez le ressaisir");

// Adds DUPONT Marie and her class CM2; prof keeps the id the database gave her, which is the
// IdProf every record must carry.
class PasswordDialogsTest : public LoginTestBase {
protected:
    void SetUp() override {
        LoginTestBase::SetUp();
        prof = fixture.addTeacher(QStringLiteral("DUPONT"), QStringLiteral("Marie"));
        fixture.addClass(QStringLiteral("CM2"), prof);
    }
    // A login whose user box was left and whose lists are chosen.
    frmLoginMonoPoste* pret() {
        // The user box is left before the lists are chosen, in the order a user follows.
        frmLoginMonoPoste* login = ouvrirLogin();
        quitterUtilisateur(login);
        choisir(login, 0, QStringLiteral("CM2"));
        return login;
    }
    int prof = 0;
};

} // namespace

TEST_F(PasswordDialogsTest, NewPasswordDialogAfterThePasswordFileIsDeleted) {
    writeRecord(1, prof, "DUPONT", "ancien", -1);
    // Removing the file after writing leaves the login with no record, so frmPassword opens and
    // Mem stays unchecked.
    QFile::remove(scr());
    frmLoginMonoPoste* login = pret();
    EXPECT_EQ(login->Mem->checkState(), Qt::Unchecked);

    bool vu = false;
    quandVisible("frmPassword", [&](QWidget* w) {
        vu = true;
        activer(w);
        auto* d = trouver<frmPassword>(w);
        EXPECT_EQ(d->Caption(), QStringLiteral("&Saisie nouveau mot de pass :"));
        EXPECT_EQ(QApplication::focusWidget(), d->Pass1);
        EXPECT_TRUE(d->CommandAnul->isCancelButton());
        d->Pass1->setText(QStringLiteral("nouveau"));
        d->Pass2->setText(QStringLiteral("Nouveau"));
        // The responder answers the message during the click, so its text is already recorded on
        // the next line.
        d->CommandOK->click();
        EXPECT_EQ(responder.texts(), QStringList{kConfirmation});
        EXPECT_TRUE(d->Pass1->text().isEmpty());
        EXPECT_TRUE(d->Pass2->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), d->Pass1);
        EXPECT_TRUE(d->isVisible());
        d->Pass1->setText(QStringLiteral("nouveau"));
        d->Pass2->setText(QStringLiteral("nouveau"));
        d->CommandOK->click();
    });
    login->txtPassword->clear();
    login->cmdOK->click();
    EXPECT_TRUE(vu);
    EXPECT_FALSE(login->OK);
    EXPECT_EQ(login->txtPassword->text(), QStringLiteral("nouveau"));
    // One 54-byte record that holds a digest rather than the typed text.
    ASSERT_EQ(scrBytes().size(), 54);
    EXPECT_FALSE(scrBytes().contains("nouveau"));
    const StructPass enr = record();
    EXPECT_EQ(enr.IdProf, prof);
    EXPECT_EQ(enr.nomUtil().trimmed(), QStringLiteral("DUPONT"));
    EXPECT_EQ(enr.MemPass, 0);

    login->cmdOK->click(); // the second press logs in
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, EmptyNewPasswordIsAPasswordOfBlanks) {
    frmLoginMonoPoste* login = pret(); // no password file at all
    // OK pressed on two empty boxes stores a password of blanks.
    quandVisible("frmPassword", [&](QWidget* w) { trouver<frmPassword>(w)->CommandOK->click(); });
    login->cmdOK->click();
    EXPECT_TRUE(record().aMotPasse());
    EXPECT_TRUE(record().verifieMotPasse(QStringLiteral("    ")));
    EXPECT_TRUE(login->txtPassword->text().isEmpty());
    login->cmdOK->click();
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, AnnulerOrCloseBoxLeavesNoPasswordAndTheDialogComesBack) {
    frmLoginMonoPoste* login = pret();
    int fois = 0;
    quandVisible("frmPassword", [&](QWidget* w) {
        ++fois;
        auto* d = trouver<frmPassword>(w);
        d->Pass1->setText("abc");
        d->Pass2->setText("abc");
        // Escape acts as Annuler: Pass2's text is copied to the login, but nothing is written.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    login->cmdOK->click();
    EXPECT_EQ(login->txtPassword->text(), QStringLiteral("abc")) << "Pass2 copied back";
    EXPECT_FALSE(record().aMotPasse());

    quandVisible("frmPassword", [&](QWidget* w) {
        ++fois;
        auto* d = trouver<frmPassword>(w);
        d->Pass1->setText("abc");
        d->Pass2->setText("abc");
        // The close box leaves the login's password box empty, and the dialog comes back on the
        // next press.
        w->close();
    });
    login->cmdOK->click();
    EXPECT_EQ(fois, 2);
    EXPECT_TRUE(login->txtPassword->text().isEmpty()) << "closed: an empty text";
    EXPECT_FALSE(record().aMotPasse());
    EXPECT_FALSE(login->OK);
}

TEST_F(PasswordDialogsTest, ChangePasswordTestsTheOldOneThenWritesTheNewOne) {
    writeRecord(1, prof, "DUPONT", "ancien", -1);
    frmLoginMonoPoste* login = pret();
    // Checked because the record's remember flag is -1; in the first test the file was gone, and
    // the box stayed unchecked.
    EXPECT_EQ(login->Mem->checkState(), Qt::Checked);
    quandVisible("frmChangePass", [&](QWidget* w) {
        activer(w);
        auto* d = trouver<frmChangePass>(w);
        EXPECT_EQ(d->Caption(), QStringLiteral("Changement du mot de passe"));
        EXPECT_EQ(QApplication::focusWidget(), d->AncienPass);
        // Wrong case: "Ancien" does not match the stored "ancien".
        d->AncienPass->setText(QStringLiteral("Ancien"));
        {
            // Another window active for a moment (a message box) keeps what was typed.
            QWidget autre;
            // Activation moves away and comes back; the text survives, so only leaving the box
            // below triggers the check.
            autre.show();
            activer(&autre);
            activer(w);
            EXPECT_EQ(d->AncienPass->text(), QStringLiteral("Ancien"));
        }
        // Leaving AncienPass runs the check. It fails, so kAncien is shown, the box is emptied and
        // the focus returns to it.
        d->Pass1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder.texts(), QStringList{kAncien});
        EXPECT_EQ(QApplication::focusWidget(), d->AncienPass);
        EXPECT_TRUE(d->AncienPass->text().isEmpty());

        // Trailing blanks are ignored, so "ancien  " matches the stored "ancien".
        d->AncienPass->setText(QStringLiteral("ancien  "));
        d->Pass1->setText(QStringLiteral("reste"));
        // Leaving AncienPass again, now with the right password, adds no message. Pass1 is
        // emptied, so the "reste" typed before does not remain.
        d->Pass1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), d->Pass1);
        EXPECT_TRUE(d->Pass1->text().isEmpty());
        d->Pass1->setText(QStringLiteral("neuf"));
        d->Pass2->setText(QStringLiteral("neuf"));
        d->CommandOK->click();
    });
    login->ChangerPass->click();
    // The new password is copied into the login's password box, so OK below logs in with it.
    EXPECT_EQ(login->txtPassword->text(), QStringLiteral("neuf"));
    EXPECT_EQ(login->Mem->checkState(), Qt::Checked) << "the box keeps its state";
    const StructPass enr = record();
    // The rewritten record has flag 0, even though the checkbox stays checked.
    EXPECT_EQ(enr.MemPass, 0);
    EXPECT_TRUE(enr.verifieMotPasse(QStringLiteral("neuf")));
    EXPECT_FALSE(enr.verifieMotPasse(QStringLiteral("ancien")));
    // The file holds a digest, not the new text.
    EXPECT_FALSE(scrBytes().contains("neuf"));
    login->cmdOK->click();
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, ChangePasswordNeverReplacesWithoutTheOldOne) {
    writeRecord(1, prof, "DUPONT", "ancien", 0);
    frmLoginMonoPoste* login = pret();
    quandVisible("frmChangePass", [&](QWidget* w) {
        auto* d = trouver<frmChangePass>(w);
        d->AncienPass->setText(QStringLiteral("faux"));
        d->Pass1->setText(QStringLiteral("neuf"));
        d->Pass2->setText(QStringLiteral("neuf"));
        // OK with a wrong old password shows the same message and leaves the dialog open; Annuler
        // then closes it without writing.
        d->CommandOK->click();
        EXPECT_EQ(responder.texts(), QStringList{kAncien});
        EXPECT_TRUE(d->isVisible());
        d->CommandAnul->click();
    });
    login->ChangerPass->click();
    // The stored password is unchanged.
    EXPECT_TRUE(record().verifieMotPasse(QStringLiteral("ancien")));
}

TEST_F(PasswordDialogsTest, WithoutAPasswordYetTheOldOneNeverMatches) {
    frmLoginMonoPoste* login = pret();
    quandVisible("frmChangePass", [&](QWidget* w) {
        activer(w);
        auto* d = trouver<frmChangePass>(w);
        // With no record, an empty old password still fails the check.
        d->Pass1->setFocus(Qt::TabFocusReason); // leaving the empty old-password box
        EXPECT_EQ(responder.texts(), QStringList{kAncien});
        // Moving the focus to Annuler does not run the check, so the message count stays at one.
        d->CommandAnul->setFocus(Qt::MouseFocusReason); // going to Annuler tests nothing
        EXPECT_EQ(responder.texts().size(), 1);
        d->CommandAnul->click();
    });
    login->ChangerPass->click();
    // Cancelling leaves the file with no password and the login's box empty.
    EXPECT_FALSE(record().aMotPasse());
    EXPECT_TRUE(login->txtPassword->text().isEmpty());
}
