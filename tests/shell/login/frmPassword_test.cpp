/*
 * Drives the new-password dialog that the login opens when a teacher has no password record, using
 * real widgets and real message boxes. Each test prepares the password file and opens a login
 * whose lists are chosen. It registers with whenShown the code to run once frmPassword is visible,
 * then presses the login's OK button. That press blocks in the dialog's modal loop until the
 * registered code dismisses it, after which the test checks the login's password box and the
 * record written to the file.
 */
#include "login_fixture.h"
#include "support/real_message_box.h"

#include "shell/login/frmPassword.h"

using namespace ovane;
using namespace ovane::test;

namespace {

// The message shown when the two typed passwords differ; it is compared whole against what the
// real box displayed.
const QString kMsgConfirmation =
    QStringLiteral("La confirmation étant incorrecte, veuillez recommencer.");

} // namespace

TEST_F(PasswordDialogsTest, NewPasswordDialogAfterThePasswordFileIsDeleted) {
    // The record is written and then its file is removed, so the login finds no record and must
    // ask for a new password; Mem is therefore unchecked even though this record had the remember
    // flag -1.
    writeRecord(1, teacherId, "DUPONT", "ancien", -1);
    QFile::remove(passwordFile());
    frmLoginMonoPoste* login = readyLogin();
    const LoginControls ui(*login);
    EXPECT_EQ(ui.Mem->checkState(), Qt::Unchecked);

    bool seen = false;
    // Registered before cmdOK is pressed, because that press does not return until the dialog
    // closes; the lambda runs inside that modal loop.
    whenShown("frmPassword", [&](QWidget* w) {
        seen = true;
        activate(w);
        auto* d = asWindow<frmPassword>(w);
        const PasswordDialogControls dialog(*w);
        EXPECT_EQ(d->Caption(), QStringLiteral("&Saisie nouveau mot de pass :"));
        EXPECT_EQ(QApplication::focusWidget(), dialog.Pass1);
        EXPECT_TRUE(dialog.CommandAnul->isCancelButton());
        // Real boxes are used instead of the fixture's responder, so the OK click has to wait for
        // the focus to return to the dialog before the texts can be read.
        RealMessageBox boxes;
        dialog.Pass1->setText(QStringLiteral("nouveau"));
        // Differs from Pass1 only by its capital N; the comparison counts case, so this
        // confirmation fails.
        dialog.Pass2->setText(QStringLiteral("Nouveau"));
        QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
        boxes.waitForFocusBack();
        EXPECT_EQ(boxes.texts(), QStringList{kMsgConfirmation});
        EXPECT_TRUE(dialog.Pass1->text().isEmpty());
        EXPECT_TRUE(dialog.Pass2->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), dialog.Pass1);
        EXPECT_TRUE(d->isVisible());
        // Typed again where the focus was sent, confirmed, then OK.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("nouveau"));
        // Tab moves from Pass1 to Pass2, as the check on Pass2 below shows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("nouveau"));
        EXPECT_EQ(dialog.Pass2->text(), QStringLiteral("nouveau"));
        QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
        // Still one box: the matching pair was accepted without another message.
        EXPECT_EQ(boxes.boxes().size(), 1u);
    });
    // Emptied so that any text seen in the password box afterwards can only have come from the
    // dialog.
    ui.txtPassword->clear();
    ui.cmdOK->click();
    EXPECT_TRUE(seen);
    // Creating the password does not log in; the login stays open, and the new text has been
    // copied into its password box.
    EXPECT_FALSE(login->OK);
    EXPECT_EQ(ui.txtPassword->text(), QStringLiteral("nouveau"));
    ASSERT_EQ(passwordFileBytes().size(), 54);
    EXPECT_FALSE(passwordFileBytes().contains("nouveau"));
    const StructPass stored = record();
    EXPECT_EQ(stored.IdProf, teacherId);
    EXPECT_EQ(stored.userName().trimmed(), QStringLiteral("DUPONT"));
    // The remember flag is written as 0, not as the -1 of the deleted record.
    EXPECT_EQ(stored.MemPass, 0);

    ui.cmdOK->click(); // the second press logs in
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, EmptyNewPasswordIsAPasswordOfBlanks) {
    frmLoginMonoPoste* login = readyLogin(); // no password file at all
    const LoginControls ui(*login);
    whenShown("frmPassword", [&](QWidget* w) { PasswordDialogControls(*w).CommandOK->click(); });
    ui.cmdOK->click();
    EXPECT_TRUE(record().hasPassword());
    // The empty entry was stored as blanks, and an all-blank typed text verifies against it.
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("    ")));
    EXPECT_TRUE(ui.txtPassword->text().isEmpty());
    ui.cmdOK->click();
    EXPECT_TRUE(login->OK);
}

TEST_F(PasswordDialogsTest, AnnulerOrCloseBoxLeavesNoPasswordAndTheDialogComesBack) {
    frmLoginMonoPoste* login = readyLogin();
    const LoginControls ui(*login);
    int times = 0;
    whenShown("frmPassword", [&](QWidget* w) {
        ++times;
        auto* d = asWindow<frmPassword>(w);
        const PasswordDialogControls dialog(*w);
        dialog.Pass1->setText("abc");
        dialog.Pass2->setText("abc");
        // Escape triggers Annuler; Pass2's text still reaches the login, but no record is written.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    ui.cmdOK->click();
    EXPECT_EQ(ui.txtPassword->text(), QStringLiteral("abc")) << "Pass2 copied back";
    EXPECT_FALSE(record().hasPassword());

    // A second registration is needed, because each whenShown fires once and then stops its timer.
    whenShown("frmPassword", [&](QWidget* w) {
        ++times;
        const PasswordDialogControls dialog(*w);
        dialog.Pass1->setText("abc");
        dialog.Pass2->setText("abc");
        // The close box, instead of Annuler: the login then receives an empty text.
        w->close();
    });
    ui.cmdOK->click();
    EXPECT_EQ(times, 2);
    EXPECT_TRUE(ui.txtPassword->text().isEmpty()) << "closed: an empty text";
    EXPECT_FALSE(record().hasPassword());
    EXPECT_FALSE(login->OK);
}
