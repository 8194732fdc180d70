// A password file that can be read but not written: the login reads enough to let the
// teacher in, and says which writes failed.
#include "login_fixture.h"

#include "shell/login/frmChangePass.h"
#include "support/immutable_path.h"

using namespace ovane;
using namespace ovane::test;

namespace {

// Adds DUPONT Marie and CM2. Each test then writes her record and makes the file unwritable with
// ImmutablePath, skipping when that cannot be done.
class ReadOnlyPasswordFile : public LoginTestBase {
protected:
    void SetUp() override {
        LoginTestBase::SetUp();
        prof = fixture.addTeacher(QStringLiteral("DUPONT"), QStringLiteral("Marie"));
        fixture.addClass(QStringLiteral("CM2"), prof);
    }
    // Keys sent to the control that has the focus, as the teacher types them.
    static void taper(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // keyClicks sends one key click per character of the text.
    static void taper(const QString& texte) {
        QTest::keyClicks(QApplication::focusWidget(), texte);
    }
    // From the user box: Tab to the password box, `motPasse` typed (when not empty), then the
    // first trimester and the class chosen from the keyboard.
    static void remplir(const QString& motPasse) {
        // From the user box: the first Tab reaches the password box, the second reaches the
        // trimester list where Down picks the first item, and the third reaches the class list
        // where Down picks CM2, the only class.
        taper(Qt::Key_Tab);
        if (!motPasse.isEmpty())
            taper(motPasse);
        taper(Qt::Key_Tab);
        taper(Qt::Key_Down);
        taper(Qt::Key_Tab);
        taper(Qt::Key_Down);
    }
    int prof = 0;
};

} // namespace

TEST_F(ReadOnlyPasswordFile, TheTypedPasswordLogsInAndAFailedRememberFlagIsReported) {
    writeRecord(1, prof, "DUPONT", "secret", 0);
    // Kept to show at the end that no byte of the file changed.
    const QByteArray avant = scrBytes();
    ImmutablePath fige(scr());
    // ok() is false when the file could not be locked; the test is then skipped rather than
    // failed.
    if (!fige.ok())
        GTEST_SKIP() << "cannot make a file unwritable here";

    frmLoginMonoPoste* login = ouvrirLogin();
    remplir(QStringLiteral("secret"));
    EXPECT_EQ(login->ComboClasse->Text(), QStringLiteral("CM2"));
    // Reading the locked file and entering the password raised no message.
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();

    // Ticking Mem tries to write the remember flag; the failed write is reported once, with the
    // file's path in the text.
    QTest::mouseClick(login->Mem, Qt::LeftButton);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(
        responder.messages()[0].text.contains(QStringLiteral("enregistrer le mot de passe")))
        << responder.messages()[0].text.toStdString();
    EXPECT_TRUE(responder.messages()[0].text.contains(scr()));

    login->txtPassword->setFocus(Qt::MouseFocusReason);
    // Return in the password box logs in with the typed password; the flag that could not be saved
    // adds no second message.
    taper(Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
    EXPECT_EQ(responder.messages().size(), 1u) << responder.texts().join("\n").toStdString();
    // Byte for byte, the file is as it was before the login opened.
    EXPECT_EQ(scrBytes(), avant);
}

TEST_F(ReadOnlyPasswordFile, ARememberedPasswordLogsInWithoutAMessage) {
    writeRecord(1, prof, "DUPONT", "secret", -1);
    ImmutablePath fige(scr());
    if (!fige.ok())
        GTEST_SKIP() << "cannot make a file unwritable here";

    frmLoginMonoPoste* login = ouvrirLogin();
    // No password typed: the remember flag -1 fills the password box with motPasseMemorise().
    remplir(QString());
    EXPECT_EQ(login->Mem->checkState(), Qt::Checked);
    EXPECT_EQ(login->txtPassword->text(), frmLoginMonoPoste::motPasseMemorise());
    taper(Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    // Logging in this way writes nothing, so the locked file raises no message.
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();
}

TEST_F(ReadOnlyPasswordFile, ChangingThePasswordTestsTheOldOneAndReportsTheFailedWrite) {
    writeRecord(1, prof, "DUPONT", "ancien", 0);
    ImmutablePath fige(scr());
    if (!fige.ok())
        GTEST_SKIP() << "cannot make a file unwritable here";

    frmLoginMonoPoste* login = ouvrirLogin();
    remplir(QString());
    quandVisible("frmChangePass", [&](QWidget* w) {
        activer(w);
        auto* d = trouver<frmChangePass>(w);
        // The focus starts in AncienPass when the dialog opens, so these keys go there.
        taper(QStringLiteral("ancien"));
        taper(Qt::Key_Tab);
        // Tab out of AncienPass with the right old password shows no message and moves to Pass1.
        EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();
        EXPECT_EQ(QApplication::focusWidget(), d->Pass1);
        taper(QStringLiteral("neuf"));
        taper(Qt::Key_Tab);
        taper(QStringLiteral("neuf"));
        QTest::mouseClick(d->CommandOK, Qt::LeftButton);
        // The one message names the file the new password could not be written to.
        EXPECT_EQ(responder.texts(),
                  QStringList{QStringLiteral("Le mot de passe n'a pas pu être enregistré dans "
                                             "le fichier des mots de passe :\n") +
                              scr()});
        EXPECT_TRUE(d->isVisible()) << "nothing was written: the dialog stays open";
        QTest::mouseClick(d->CommandAnul, Qt::LeftButton);
    });
    QTest::mouseClick(login->ChangerPass, Qt::LeftButton);
    // The old password still verifies, so nothing reached the file.
    EXPECT_TRUE(record().verifieMotPasse(QStringLiteral("ancien")));
}
