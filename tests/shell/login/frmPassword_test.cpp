#include "login_fixture.h"

#include "shell/login/frmPassword.h"

using namespace ovane;
using namespace ovane::test;

namespace {

const QString kMsgConfirmation =
    QStringLiteral("La confirmation étant incorrecte, veuillez recommencer.");

} // namespace

TEST_F(PasswordDialogsTest, NewPasswordDialogAfterThePasswordFileIsDeleted) {
    writeRecord(1, teacherId, "DUPONT", "ancien", -1);
    QFile::remove(passwordFile());
    frmLoginMonoPoste* login = readyLogin();
    EXPECT_EQ(login->Mem->checkState(), Qt::Unchecked);

    bool seen = false;
    whenShown("frmPassword", [&](QWidget* w) {
        seen = true;
        activate(w);
        auto* d = asWindow<frmPassword>(w);
        EXPECT_EQ(d->Caption(), QStringLiteral("&Saisie nouveau mot de pass :"));
        EXPECT_EQ(QApplication::focusWidget(), d->Pass1);
        EXPECT_TRUE(d->CommandAnul->isCancelButton());
        d->Pass1->setText(QStringLiteral("nouveau"));
        d->Pass2->setText(QStringLiteral("Nouveau"));
        d->CommandOK->click();
        EXPECT_EQ(responder.texts(), QStringList{kMsgConfirmation});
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
    EXPECT_TRUE(seen);
    EXPECT_FALSE(login->OK);
    EXPECT_EQ(login->txtPassword->text(), QStringLiteral("nouveau"));
    ASSERT_EQ(passwordFileBytes().size(), 54);
    EXPECT_FALSE(passwordFileBytes().contains("nouveau"));
    const StructPass stored = record();
    EXPECT_EQ(stored.IdProf, teacherId);
    EXPECT_EQ(stored.userName().trimmed(), QStringLiteral("DUPONT"));
    EXPECT_EQ(stored.MemPass, 0);

    login->cmdOK->click(); // the second press logs in
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, EmptyNewPasswordIsAPasswordOfBlanks) {
    frmLoginMonoPoste* login = readyLogin(); // no password file at all
    whenShown("frmPassword", [&](QWidget* w) { asWindow<frmPassword>(w)->CommandOK->click(); });
    login->cmdOK->click();
    EXPECT_TRUE(record().hasPassword());
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("    ")));
    EXPECT_TRUE(login->txtPassword->text().isEmpty());
    login->cmdOK->click();
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, AnnulerOrCloseBoxLeavesNoPasswordAndTheDialogComesBack) {
    frmLoginMonoPoste* login = readyLogin();
    int times = 0;
    whenShown("frmPassword", [&](QWidget* w) {
        ++times;
        auto* d = asWindow<frmPassword>(w);
        d->Pass1->setText("abc");
        d->Pass2->setText("abc");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    login->cmdOK->click();
    EXPECT_EQ(login->txtPassword->text(), QStringLiteral("abc")) << "Pass2 copied back";
    EXPECT_FALSE(record().hasPassword());

    whenShown("frmPassword", [&](QWidget* w) {
        ++times;
        auto* d = asWindow<frmPassword>(w);
        d->Pass1->setText("abc");
        d->Pass2->setText("abc");
        w->close();
    });
    login->cmdOK->click();
    EXPECT_EQ(times, 2);
    EXPECT_TRUE(login->txtPassword->text().isEmpty()) << "closed: an empty text";
    EXPECT_FALSE(record().hasPassword());
    EXPECT_FALSE(login->OK);
}
