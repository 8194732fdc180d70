#include "login_fixture.h"

#include "shell/login/frmChangePass.h"

using namespace ovane;
using namespace ovane::test;

namespace {

const QString kMsgOldPasswordWrong =
    QStringLiteral("Votre ancien mot de passe est incorrect,veuillez le ressaisir");

} // namespace

TEST_F(PasswordDialogsTest, ChangePasswordTestsTheOldOneThenWritesTheNewOne) {
    writeRecord(1, teacherId, "DUPONT", "ancien", -1);
    frmLoginMonoPoste* login = readyLogin();
    EXPECT_EQ(login->Mem->checkState(), Qt::Checked);
    whenShown("frmChangePass", [&](QWidget* w) {
        activate(w);
        auto* d = asWindow<frmChangePass>(w);
        EXPECT_EQ(d->Caption(), QStringLiteral("Changement du mot de passe"));
        EXPECT_EQ(QApplication::focusWidget(), d->AncienPass);
        d->AncienPass->setText(QStringLiteral("Ancien"));
        {
            // Another window active for a moment (a message box) keeps what was typed.
            QWidget other;
            other.show();
            activate(&other);
            activate(w);
            EXPECT_EQ(d->AncienPass->text(), QStringLiteral("Ancien"));
        }
        d->Pass1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder.texts(), QStringList{kMsgOldPasswordWrong});
        EXPECT_EQ(QApplication::focusWidget(), d->AncienPass);
        EXPECT_TRUE(d->AncienPass->text().isEmpty());

        d->AncienPass->setText(QStringLiteral("ancien  "));
        d->Pass1->setText(QStringLiteral("reste"));
        d->Pass1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(responder.messages().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), d->Pass1);
        EXPECT_TRUE(d->Pass1->text().isEmpty());
        d->Pass1->setText(QStringLiteral("neuf"));
        d->Pass2->setText(QStringLiteral("neuf"));
        d->CommandOK->click();
    });
    login->ChangerPass->click();
    EXPECT_EQ(login->txtPassword->text(), QStringLiteral("neuf"));
    EXPECT_EQ(login->Mem->checkState(), Qt::Checked) << "the box keeps its state";
    const StructPass stored = record();
    EXPECT_EQ(stored.MemPass, 0);
    EXPECT_TRUE(stored.verifyPassword(QStringLiteral("neuf")));
    EXPECT_FALSE(stored.verifyPassword(QStringLiteral("ancien")));
    EXPECT_FALSE(passwordFileBytes().contains("neuf"));
    login->cmdOK->click();
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, ChangePasswordNeverReplacesWithoutTheOldOne) {
    writeRecord(1, teacherId, "DUPONT", "ancien", 0);
    frmLoginMonoPoste* login = readyLogin();
    whenShown("frmChangePass", [&](QWidget* w) {
        auto* d = asWindow<frmChangePass>(w);
        d->AncienPass->setText(QStringLiteral("faux"));
        d->Pass1->setText(QStringLiteral("neuf"));
        d->Pass2->setText(QStringLiteral("neuf"));
        d->CommandOK->click();
        EXPECT_EQ(responder.texts(), QStringList{kMsgOldPasswordWrong});
        EXPECT_TRUE(d->isVisible());
        d->CommandAnul->click();
    });
    login->ChangerPass->click();
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("ancien")));
}

TEST_F(PasswordDialogsTest, WithoutAPasswordYetTheOldOneNeverMatches) {
    frmLoginMonoPoste* login = readyLogin();
    whenShown("frmChangePass", [&](QWidget* w) {
        activate(w);
        auto* d = asWindow<frmChangePass>(w);
        d->Pass1->setFocus(Qt::TabFocusReason); // leaving the empty old-password box
        EXPECT_EQ(responder.texts(), QStringList{kMsgOldPasswordWrong});
        d->CommandAnul->setFocus(Qt::MouseFocusReason); // going to Annuler tests nothing
        EXPECT_EQ(responder.texts().size(), 1);
        d->CommandAnul->click();
    });
    login->ChangerPass->click();
    EXPECT_FALSE(record().hasPassword());
    EXPECT_TRUE(login->txtPassword->text().isEmpty());
}
