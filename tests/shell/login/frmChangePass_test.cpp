/*
 * Tests the change-password dialog opened from the login's ChangerPass button. The old password is
 * checked both when its box is left and on OK. A wrong one brings one message, is emptied and
 * keeps the focus, and OK then writes nothing. Once a change goes through, the record verifies
 * only the new password, MemPass is 0, and the login's password box shows the new one.
 */
#include "login_fixture.h"
#include "support/real_message_box.h"

#include "shell/login/frmChangePass.h"

using namespace ovane;
using namespace ovane::test;

namespace {

// Compared whole against the texts shown, so it must match the dialog's message character for
// character.
const QString kMsgOldPasswordWrong =
    QStringLiteral("Votre ancien mot de passe est incorrect,veuillez le ressaisir");

} // namespace

TEST_F(PasswordDialogsTest, ChangePasswordTestsTheOldOneThenWritesTheNewOne) {
    // MemPass -1 goes with a checked Mem box on the login, and the test follows that state through
    // the change.
    writeRecord(1, teacherId, "DUPONT", "ancien", -1);
    frmLoginMonoPoste* login = readyLogin();
    const LoginControls ui(*login);
    EXPECT_EQ(ui.Mem->checkState(), Qt::Checked);
    whenShown("frmChangePass", [&](QWidget* w) {
        activate(w);
        auto* d = asWindow<frmChangePass>(w);
        const PasswordDialogControls dialog(*w);
        auto* AncienPass = control<forms::TextBox>(*w, "AncienPass");
        EXPECT_EQ(d->Caption(), QStringLiteral("Changement du mot de passe"));
        EXPECT_EQ(QApplication::focusWidget(), AncienPass);
        RealMessageBox boxes;
        QTest::keyClicks(AncienPass, QStringLiteral("Ancien"));
        // Another window active for a moment (a message box) keeps what was typed.
        forms::MsgBox(QStringLiteral("Info"));
        boxes.waitForFocusBack();
        EXPECT_EQ(AncienPass->text(), QStringLiteral("Ancien"));
        EXPECT_EQ(QApplication::focusWidget(), AncienPass);

        // A wrong old password left with Tab: said, emptied, and the focus stays there.
        boxes.clear();
        QTest::keyClick(AncienPass, Qt::Key_Tab);
        boxes.waitForFocusBack();
        EXPECT_EQ(boxes.texts(), QStringList{kMsgOldPasswordWrong});
        EXPECT_EQ(QApplication::focusWidget(), AncienPass);
        EXPECT_TRUE(AncienPass->text().isEmpty());

        // With trailing spaces the entry still matches "ancien". The Tab moves on to Pass1 without
        // a new box, and the "reste" put in Pass1 is emptied.
        QTest::keyClicks(AncienPass, QStringLiteral("ancien  "));
        dialog.Pass1->setText(QStringLiteral("reste"));
        QTest::keyClick(AncienPass, Qt::Key_Tab);
        boxes.waitForFocusBack();
        EXPECT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), dialog.Pass1);
        EXPECT_TRUE(dialog.Pass1->text().isEmpty());
        dialog.Pass1->setText(QStringLiteral("neuf"));
        dialog.Pass2->setText(QStringLiteral("neuf"));
        dialog.CommandOK->click();
    });
    ui.ChangerPass->click();
    EXPECT_EQ(ui.txtPassword->text(), QStringLiteral("neuf"));
    EXPECT_EQ(ui.Mem->checkState(), Qt::Checked) << "the box keeps its state";
    const StructPass stored = record();
    // MemPass goes from -1 to 0 with the change, even though the Mem box stays checked.
    EXPECT_EQ(stored.MemPass, 0);
    EXPECT_TRUE(stored.verifyPassword(QStringLiteral("neuf")));
    EXPECT_FALSE(stored.verifyPassword(QStringLiteral("ancien")));
    EXPECT_FALSE(passwordFileBytes().contains("neuf"));
    ui.cmdOK->click();
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, ChangePasswordNeverReplacesWithoutTheOldOne) {
    writeRecord(1, teacherId, "DUPONT", "ancien", 0);
    frmLoginMonoPoste* login = readyLogin();
    const LoginControls ui(*login);
    whenShown("frmChangePass", [&](QWidget* w) {
        auto* d = asWindow<frmChangePass>(w);
        const PasswordDialogControls dialog(*w);
        auto* AncienPass = control<forms::TextBox>(*w, "AncienPass");
        AncienPass->setText(QStringLiteral("faux"));
        dialog.Pass1->setText(QStringLiteral("neuf"));
        dialog.Pass2->setText(QStringLiteral("neuf"));
        dialog.CommandOK->click();
        // OK with a wrong old password brings the same message and leaves the dialog up.
        EXPECT_EQ(responder.texts(), QStringList{kMsgOldPasswordWrong});
        EXPECT_TRUE(d->isVisible());
        dialog.CommandAnul->click();
    });
    ui.ChangerPass->click();
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("ancien")));
}

TEST_F(PasswordDialogsTest, WithoutAPasswordYetTheOldOneNeverMatches) {
    // No record is written for this teacher, so no old password can match, not even an empty one.
    frmLoginMonoPoste* login = readyLogin();
    const LoginControls ui(*login);
    whenShown("frmChangePass", [&](QWidget* w) {
        activate(w);
        const PasswordDialogControls dialog(*w);
        dialog.Pass1->setFocus(Qt::TabFocusReason); // leaving the empty old-password box
        EXPECT_EQ(responder.texts(), QStringList{kMsgOldPasswordWrong});
        // Moving to Annuler does not check the old password, so the count stays at one.
        dialog.CommandAnul->setFocus(Qt::MouseFocusReason); // going to Annuler tests nothing
        EXPECT_EQ(responder.texts().size(), 1);
        dialog.CommandAnul->click();
    });
    ui.ChangerPass->click();
    // After Annuler there is still no password, and the login's box is still empty.
    EXPECT_FALSE(record().hasPassword());
    EXPECT_TRUE(ui.txtPassword->text().isEmpty());
}
