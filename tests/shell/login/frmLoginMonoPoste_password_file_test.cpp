// The login over password files as earlier versions and other programs left them: one it
// cannot write, one in an earlier form.
#include "login_fixture.h"

#include "shell/login/frmChangePass.h"
#include "support/immutable_path.h"

using namespace ovane;
using namespace ovane::test;

namespace {

class PasswordFileLogin : public TeacherLoginTest {
protected:
    // Keys sent to the control that has the focus, as the teacher types them.
    static void typeKeys(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    static void typeKeys(const QString& text) { typeText(text); }
    // From the user box: Tab to the password box, `password` typed (when not empty), then the
    // first trimester and the class chosen from the keyboard.
    static void fill(const QString& password) {
        typeKeys(Qt::Key_Tab);
        if (!password.isEmpty())
            typeKeys(password);
        typeKeys(Qt::Key_Tab);
        typeKeys(Qt::Key_Down);
        typeKeys(Qt::Key_Tab);
        typeKeys(Qt::Key_Down);
    }
};

} // namespace

// A file that can be read but not written: reading is enough to let the teacher in, and
// the writes that fail are reported.
TEST_F(PasswordFileLogin, ReadOnlyFileTheTypedPasswordLogsInAndAFailedRememberFlagIsReported) {
    writeRecord(1, teacherId, "DUPONT", "secret", 0);
    const QByteArray before = passwordFileBytes();
    ImmutablePath frozen(passwordFile());
    if (!frozen.ok())
        GTEST_SKIP() << "cannot make a file unwritable here";

    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    fill(QStringLiteral("secret"));
    EXPECT_EQ(ui.ComboClasse->Text(), QStringLiteral("CM2"));
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();

    QTest::mouseClick(ui.Mem, Qt::LeftButton);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(
        responder.messages()[0].text.contains(QStringLiteral("enregistrer le mot de passe")))
        << responder.messages()[0].text.toStdString();
    EXPECT_TRUE(responder.messages()[0].text.contains(passwordFile()));
    EXPECT_EQ(ui.Mem->checkState(), Qt::Unchecked) << "the file does not remember it";

    ui.txtPassword->setFocus(Qt::MouseFocusReason);
    typeKeys(Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
    EXPECT_EQ(responder.messages().size(), 1u) << responder.texts().join("\n").toStdString();
    EXPECT_EQ(passwordFileBytes(), before);
}

TEST_F(PasswordFileLogin, ReadOnlyFileARememberedPasswordLogsInWithoutAMessage) {
    writeRecord(1, teacherId, "DUPONT", "secret", -1);
    ImmutablePath frozen(passwordFile());
    if (!frozen.ok())
        GTEST_SKIP() << "cannot make a file unwritable here";

    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    fill(QString());
    EXPECT_EQ(ui.Mem->checkState(), Qt::Checked);
    EXPECT_EQ(ui.txtPassword->text(), frmLoginMonoPoste::rememberedStandIn());
    typeKeys(Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();
}

// Unticking the remember box cannot be written: the file still remembers the password, and
// the login shows it so.
TEST_F(PasswordFileLogin, ReadOnlyFileAFailedUntickingLeavesThePasswordRemembered) {
    writeRecord(1, teacherId, "DUPONT", "secret", -1);
    const QByteArray before = passwordFileBytes();
    ImmutablePath frozen(passwordFile());
    if (!frozen.ok())
        GTEST_SKIP() << "cannot make a file unwritable here";

    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    fill(QString());
    QTest::mouseClick(ui.Mem, Qt::LeftButton);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(
        responder.messages()[0].text.contains(QStringLiteral("enregistrer le mot de passe")));
    EXPECT_EQ(ui.Mem->checkState(), Qt::Checked);
    EXPECT_EQ(ui.txtPassword->text(), frmLoginMonoPoste::rememberedStandIn());
    EXPECT_EQ(passwordFileBytes(), before);

    typeKeys(Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(responder.messages().size(), 1u) << responder.texts().join("\n").toStdString();
}

TEST_F(PasswordFileLogin, ReadOnlyFileChangingThePasswordTestsTheOldOneAndReportsTheFailedWrite) {
    writeRecord(1, teacherId, "DUPONT", "ancien", 0);
    ImmutablePath frozen(passwordFile());
    if (!frozen.ok())
        GTEST_SKIP() << "cannot make a file unwritable here";

    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    fill(QString());
    whenShown("frmChangePass", [&](QWidget* w) {
        activate(w);
        auto* d = asWindow<frmChangePass>(w);
        const PasswordDialogControls dialog(*w);
        typeKeys(QStringLiteral("ancien"));
        typeKeys(Qt::Key_Tab);
        EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();
        EXPECT_EQ(QApplication::focusWidget(), dialog.Pass1);
        typeKeys(QStringLiteral("neuf"));
        typeKeys(Qt::Key_Tab);
        typeKeys(QStringLiteral("neuf"));
        QTest::mouseClick(dialog.CommandOK, Qt::LeftButton);
        EXPECT_EQ(responder.texts(),
                  QStringList{QStringLiteral("Le mot de passe n'a pas pu être enregistré dans "
                                             "le fichier des mots de passe :\n") +
                              passwordFile()});
        EXPECT_TRUE(d->isVisible()) << "nothing was written: the dialog stays open";
        QTest::mouseClick(dialog.CommandAnul, Qt::LeftButton);
    });
    QTest::mouseClick(ui.ChangerPass, Qt::LeftButton);
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("ancien")));
}

// A record in the PBKDF2 form of earlier versions ("Ancien": marker 00 01, an 8-byte salt,
// 10 bytes of PBKDF2-HMAC-SHA256 over 100 000 iterations) logs in, and the login stores it in
// the current form with the password typed; the rest of the record stays as it was.
TEST_F(PasswordFileLogin, AnEarlierPbkdf2RecordLogsInAndIsStoredInTheCurrentForm) {
    writeRecord(1, teacherId, "DUPONT", "x", 0);
    QByteArray bytes = passwordFileBytes();
    bytes.replace(32, 20,
                  QByteArray("\x00\x01\x5a\x1c\x93\x07\xe4\x2b\x6f\xd8"
                             "\x78\xdc\xbe\x69\xde\x77\x71\x89\x0a\x2c",
                             20));
    ASSERT_TRUE(writeFileBytes(passwordFile(), bytes));

    frmLoginMonoPoste* login = openLogin();
    fill(QStringLiteral("ancien"));
    typeKeys(Qt::Key_Return);
    EXPECT_FALSE(login->OK);
    EXPECT_EQ(passwordFileBytes(), bytes) << "a refused password changes nothing";

    typeKeys(QStringLiteral("Ancien"));
    typeKeys(Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    const QByteArray after = passwordFileBytes();
    ASSERT_EQ(after.size(), 54);
    EXPECT_EQ(after.mid(32, 2), QByteArray("\x00\x02", 2)) << "the current form's marker";
    EXPECT_EQ(after.left(32), bytes.left(32));
    EXPECT_EQ(after.mid(52), bytes.mid(52));
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("Ancien")));
    EXPECT_FALSE(record().verifyPassword(QStringLiteral("ancien")));
}

// Records an older program wrote in clear, in the code page of a French system (Windows-1252),
// each logged into twice: the first login stores the password typed in the current form, the
// second checks that form.
TEST_F(PasswordFileLogin, ClearRecordsLogInThenAreStoredInTheCurrentForm) {
    const struct {
        QByteArray stored;
        QString typed;
    } cases[] = {
        {"s\x9Cur", QStringLiteral("sœur")},
        {"\x80uro", QStringLiteral("€uro")},
        {"l\x92\xE9t\xE9", QStringLiteral("l\u2019été")},
        {"\xC9l\xE8ve", QStringLiteral("Élève")},
        {"Ancien", QStringLiteral("Ancien   ")},
        {"mot de passe  ", QStringLiteral("mot de passe")},
        {"abcdefghijklmnopqrs\x9C", QStringLiteral("abcdefghijklmnopqrsœXYZ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QByteArray bytes;
        bytes.append(char(teacherId & 0xFF)).append(char(teacherId >> 8));
        bytes.append(QByteArray("DUPONT").leftJustified(30, ' '));
        bytes.append(c.stored.leftJustified(20, ' ', true));
        bytes.append(QByteArray(2, '\0'));
        ASSERT_TRUE(writeFileBytes(passwordFile(), bytes));
        ASSERT_TRUE(record().isInClear());

        for (int login = 1; login <= 2; ++login) {
            SCOPED_TRACE(login == 1 ? "first login, in clear" : "second login, renewed");
            resetSession();
            session().CheminBase = fixture.path();
            session().DateJour = QDate(1999, 10, 15);
            frmLoginMonoPoste* window = openLogin();
            fill(c.typed);
            typeKeys(Qt::Key_Return);
            EXPECT_TRUE(window->OK);
            EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
            EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();
            responder.clear();
            window->Unload();

            const QByteArray after = passwordFileBytes();
            ASSERT_EQ(after.size(), 54);
            EXPECT_EQ(after.mid(32, 2), QByteArray("\x00\x02", 2)) << "the current form";
            EXPECT_EQ(after.left(32), bytes.left(32));
            EXPECT_EQ(after.mid(52), bytes.mid(52));
        }
    }
}
