/*
 * Tests of the single-station login window, driven through its real controls and checked against
 * three things: the shared session fields, the messages shown (through the fixture's responder or
 * through real message boxes), and the bytes of the password file. The fixture below adds classes
 * and per-teacher settings on top of TeacherLoginTest. Most tests follow the same order as a
 * teacher would: open the login, leave the user box so the class list is filled and the password
 * record is read, choose a trimester and a class, then press OK. Choosing before leaving the user
 * box would find an empty class list.
 */
#include "login_fixture.h"

#include "platform/settings/settings_store.h"
#include "support/real_message_box.h"

#include <QKeyEvent>

using namespace ovane;
using namespace ovane::test;

namespace {

// These texts must match the login's wording exactly. The tests compare whole messages against
// them, so any change to the wording in the login must also be made here.
const QString kMsgWrongPassword = QStringLiteral("Mot de passe incorrect, recommencez!");
const QString kMsgChoose =
    QStringLiteral("Vous devez sélectionner un relevé trimestriel et la classe");

// Reads every item's text in display order, so a test compares the whole list, order and
// duplicates included.
QStringList items(forms::ComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Besides DUPONT's CM2, her CE1 and another teacher's CP.
class LoginTest : public TeacherLoginTest {
protected:
    // With MARTIN's CP present, the expected class list {CE1, CM2} shows that only the connected
    // teacher's classes are listed. CE1 comes first although it was added after CM2, so the list
    // is expected in name order.
    void SetUp() override {
        TeacherLoginTest::SetUp();
        fixture.addClass(QStringLiteral("CE1"), teacherId);
        const int other = fixture.addTeacher(QStringLiteral("MARTIN"), QStringLiteral("Luc"));
        fixture.addClass(QStringLiteral("CP"), other);
    }
    // Settings of DUPONT<teacherId>.
    void storeTeacherSetting(const QString& key, const QString& value) {
        // The section is the teacher's name followed by the id number, under the application key
        // "Ovane". The login reads this teacher's trimester bounds and the Flag_option_duree
        // setting from that section.
        settings::SaveSetting(QStringLiteral("Ovane"),
                              QStringLiteral("DUPONT") + QString::number(teacherId), key, value);
    }
};

} // namespace

// On load, the session already knows the teacher's name and id before any password is typed. No
// trimester is selected (index -1), so OK cannot pass until one is chosen.
TEST_F(LoginTest, LoadShowsTheFirstTeacherAndTheTrimesters) {
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    ASSERT_TRUE(login->isLoaded());
    EXPECT_EQ(login->Caption(), QStringLiteral("Ouverture de session:"));
    EXPECT_EQ(ui.LogUserName->text(), QStringLiteral("DUPONT"));
    EXPECT_TRUE(ui.LogUserName->isReadOnly());
    EXPECT_EQ(session().NomProfConnecte, QStringLiteral("DUPONT"));
    EXPECT_EQ(session().IdProfConnecte, teacherId);
    EXPECT_EQ(QApplication::focusWidget(), ui.LogUserName);
    EXPECT_EQ(items(ui.DateDebutTrim),
              (QStringList{"Trimestre 1    (1999-2000)", "Trimestre 2    (1999-2000)",
                           "Trimestre 3    (1999-2000)"}));
    EXPECT_EQ(ui.DateDebutTrim->ListIndex(), -1);
    EXPECT_TRUE(ui.cmdOK->isDefaultButton());
    EXPECT_TRUE(ui.cmdCancel->isCancelButton());
    EXPECT_FALSE(ui.Command1->isVisible());
    EXPECT_EQ(ui.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(login->OK);
}

// The school year changes on 1 August: 31 July 2000 still gives (1999-2000) and 1 August 2000
// gives (2000-2001). Each case loads a fresh window without showing it, then unloads it.
TEST_F(LoginTest, TrimesterItemsFollowTheSchoolYearOfTheDay) {
    struct Case {
        QDate day;
        QString schoolYear;
    } cases[] = {
        {QDate(1999, 10, 15), "(1999-2000)"},
        {QDate(2000, 3, 15), "(1999-2000)"},
        {QDate(2000, 8, 1), "(2000-2001)"},
        {QDate(2000, 7, 31), "(1999-2000)"},
    };
    for (const Case& c : cases) {
        session().DateJour = c.day;
        auto* login = new frmLoginMonoPoste;
        const LoginControls ui(*login);
        login->load();
        EXPECT_EQ(ui.DateDebutTrim->itemText(0), "Trimestre 1    " + c.schoolYear)
            << c.day.toString().toStdString();
        login->Unload();
    }
}

// Trimester 1 falls in the first calendar year of the school year and trimesters 2 and 3 in the
// second. The bound 01/09 gives 1999-09-01 and 01/01 gives 2000-01-01. The stored 15/04 gives
// 2000-04-15, where the default bound gives 2000-04-01 (see the Enter test below).
TEST_F(LoginTest, LeavingTheTrimesterListSetsThePeriod) {
    storeTeacherSetting(QStringLiteral("Debut_Trim3"), QStringLiteral("15/04"));
    struct Case {
        int item;
        QDate periodStart;
    } cases[] = {{0, QDate(1999, 9, 1)}, {1, QDate(2000, 1, 1)}, {2, QDate(2000, 4, 15)}};
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    for (const Case& c : cases) {
        choose(login, c.item, QStringLiteral("CM2"));
        EXPECT_EQ(session().DebutPeriode, c.periodStart) << c.item;
        EXPECT_EQ(session().TrimestreChoisi, ui.DateDebutTrim->itemText(c.item));
        EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
    }
    // The session keeps the bounds as the strings read from settings, whether stored or default.
    EXPECT_EQ(session().DebutTrim3, QStringLiteral("15/04"));
    EXPECT_EQ(session().DebutTrim1, QStringLiteral("01/09"));

    // A bound that makes no date leaves the period as it was.
    storeTeacherSetting(QStringLiteral("Debut_Trim1"), QStringLiteral("99/99"));
    // "99/99" makes no date, so DebutPeriode keeps 2000-04-15 from the last choice while
    // TrimestreChoisi still takes item 0's text.
    choose(login, 0, QStringLiteral("CM2"));
    EXPECT_EQ(session().DebutPeriode, QDate(2000, 4, 15));
    EXPECT_EQ(session().TrimestreChoisi, QStringLiteral("Trimestre 1    (1999-2000)"));
}

// Three leaves of the user box must neither duplicate the classes nor show a message, and each
// leave moves the focus into the password box.
TEST_F(LoginTest, ClassListIsFilledOnceHoweverOftenTheUserBoxIsLeft) {
    writeRecord(1, teacherId, "DUPONT", "secret", 0);
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    for (int i = 0; i < 3; ++i)
        leaveUserBox(login);
    EXPECT_EQ(items(ui.ComboClasse), (QStringList{"CE1", "CM2"}));
    EXPECT_EQ(QApplication::focusWidget(), ui.txtPassword);
    EXPECT_TRUE(responder.messages().empty());
}

// The comparison is case-sensitive ("Secret" is refused), but trailing spaces are ignored ("secret
// " is accepted). A refusal empties the password box and puts the focus back in it for the next
// attempt.
TEST_F(LoginTest, WrongPasswordIsRefusedThenTheRightOneLogsIn) {
    writeRecord(1, teacherId, "DUPONT", "secret", 0);
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    EXPECT_EQ(ui.Mem->checkState(), Qt::Unchecked);
    EXPECT_TRUE(ui.txtPassword->text().isEmpty());
    choose(login, 1, QStringLiteral("CE1"));

    RealMessageBox boxes;
    ui.txtPassword->setText(QStringLiteral("Secret"));
    QTest::mouseClick(ui.cmdOK, Qt::LeftButton);
    boxes.waitForFocusBack();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, kMsgWrongPassword);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Ouverture de session"));
    EXPECT_FALSE(login->OK);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(ui.txtPassword->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), ui.txtPassword);

    // The right one typed there, then Enter.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret   "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    EXPECT_FALSE(login->isVisible());
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(session().ClasseCourante, QStringLiteral("CE1"));
    EXPECT_EQ(session().TrimestreChoisi, QStringLiteral("Trimestre 2    (1999-2000)"));
    EXPECT_EQ(session().DebutPeriode, QDate(2000, 1, 1));
    EXPECT_FALSE(session().FlagOptionDuree);
}

// With Flag_option_duree set to "1", the period warning follows the main message on every press of
// OK. After a successful login it is shown alone. A missing choice sends the focus to the
// trimester list, a wrong password to the password box.
TEST_F(LoginTest, PeriodWarningFollowsEveryPressOfOk) {
    writeRecord(1, teacherId, "DUPONT", "secret", 0);
    storeTeacherSetting(QStringLiteral("Flag_option_duree"), QStringLiteral("1"));
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    const QString warning =
        QStringLiteral("Attention vous avez activé une période d'examen différente de celle de "
                       "la liste de choix du Login \r\n\nVeuillez vérifier la période dans le "
                       "menu EDITION puis PERIODE DU BILAN...");

    RealMessageBox boxes;
    QTest::mouseClick(ui.cmdOK, Qt::LeftButton); // nothing chosen
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), (QStringList{kMsgChoose, warning}));
    EXPECT_EQ(QApplication::focusWidget(), ui.DateDebutTrim);
    EXPECT_TRUE(session().FlagOptionDuree);

    boxes.clear();
    choose(login, 0, QStringLiteral("CM2"));
    ui.txtPassword->setText(QStringLiteral("faux"));
    QTest::mouseClick(ui.cmdOK, Qt::LeftButton);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), (QStringList{kMsgWrongPassword, warning}));
    EXPECT_EQ(QApplication::focusWidget(), ui.txtPassword);

    boxes.clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("secret"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(boxes.texts(), (QStringList{warning}));
}

// With no class, OK shows only the choice message although the password is right. This, together
// with the previous test, shows that the choice is checked before the password.
TEST_F(LoginTest, TeacherWithoutClassCanNeverPressOk) {
    fixture.db()->execute(QStringLiteral("DELETE FROM CLASSES;"));
    writeRecord(1, teacherId, "DUPONT", "secret", 0);
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    EXPECT_EQ(ui.ComboClasse->count(), 0);
    ui.DateDebutTrim->setListIndex(0);
    ui.txtPassword->setText(QStringLiteral("secret"));
    ui.cmdOK->click();
    EXPECT_EQ(responder.texts(), QStringList{kMsgChoose});
    EXPECT_FALSE(login->OK);
}

TEST_F(LoginTest, RememberedPasswordIsAPlaceholderThatPassesUntilEdited) {
    writeRecord(1, teacherId, "DUPONT", "secret", -1);
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    EXPECT_EQ(ui.Mem->checkState(), Qt::Checked);
    const QString shown = ui.txtPassword->text();
    EXPECT_EQ(shown, frmLoginMonoPoste::rememberedStandIn());
    EXPECT_EQ(shown.size(), 20);
    EXPECT_FALSE(shown.contains(QStringLiteral("secret")));
    EXPECT_EQ(record().MemPass, -1);

    // Typed by hand, the same characters are only a wrong password.
    ui.txtPassword->clear();
    for (const QChar c : frmLoginMonoPoste::rememberedStandIn()) {
        QKeyEvent keyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ui.txtPassword, &keyEvent);
    }
    EXPECT_EQ(ui.txtPassword->text(), frmLoginMonoPoste::rememberedStandIn());
    choose(login, 0, QStringLiteral("CM2"));
    ui.cmdOK->click();
    EXPECT_EQ(responder.texts(), QStringList{kMsgWrongPassword});
    EXPECT_FALSE(login->OK);

    // Leaving the user box again puts the stand-in back, and OK passes without typing.
    leaveUserBox(login);
    choose(login, 0, QStringLiteral("CM2"));
    ui.cmdOK->click();
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
}

// Each record takes 54 bytes: a 2-byte id, a 30-byte name, a 20-byte password and a 2-byte flag
// (2+30+20+2). NumEnrPass 2 selects the second record, so bytes 0 to 53 and the first 52 bytes of
// record 2 stay unchanged; only its last 2 bytes, the flag, change. Unticking sets the flag back
// to 0 and keeps the password.
TEST_F(LoginTest, RememberBoxWritesItsFlagToTheCurrentRecord) {
    writeRecord(1, 77, "AUTRE", "x", 0);
    writeRecord(2, teacherId, "DUPONT", "secret", 0);
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    EXPECT_EQ(session().NumEnrPass, 2);
    const QByteArray before = passwordFileBytes();
    ui.Mem->click();
    EXPECT_EQ(record(2).MemPass, -1);
    EXPECT_EQ(record(1).MemPass, 0);
    EXPECT_EQ(passwordFileBytes().left(54), before.left(54));
    EXPECT_EQ(passwordFileBytes().mid(54, 52), before.mid(54, 52)) << "id, name and password kept";
    ui.Mem->click();
    EXPECT_EQ(record(2).MemPass, 0);
    EXPECT_TRUE(record(2).verifyPassword(QStringLiteral("secret")));
}

// Enter on the class list acts as OK. Item 2 with no stored Debut_Trim3 gives the default start of
// 2000-04-01.
TEST_F(LoginTest, EnterOnTheClassListLogsInWithTheValuesTheListsShow) {
    writeRecord(1, teacherId, "DUPONT", "secret", 0);
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    ui.txtPassword->setText(QStringLiteral("secret"));
    ui.DateDebutTrim->setFocus(Qt::TabFocusReason);
    ui.DateDebutTrim->setListIndex(2);
    ui.ComboClasse->setFocus(Qt::TabFocusReason);
    ui.ComboClasse->setText(QStringLiteral("CM2"));
    QTest::keyClick(ui.ComboClasse, Qt::Key_Return);
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
    EXPECT_EQ(session().TrimestreChoisi, QStringLiteral("Trimestre 3    (1999-2000)"));
    EXPECT_EQ(session().DebutPeriode, QDate(2000, 4, 1));
}

// OK reads both lists as they are shown. Choices made without any leave handler running still
// replace the CE1 and period taken earlier.
TEST_F(LoginTest, SessionTakesTheListsAsShownEvenWhenNeitherWasLeft) {
    writeRecord(1, teacherId, "DUPONT", "secret", 0);
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    choose(login, 0, QStringLiteral("CE1")); // left once with other choices
    ASSERT_EQ(session().ClasseCourante, QStringLiteral("CE1"));
    // Changed without any leave handler running, then OK pressed.
    ui.DateDebutTrim->setListIndex(1);
    ui.ComboClasse->setText(QStringLiteral("CM2"));
    ui.txtPassword->setText(QStringLiteral("secret"));
    ui.cmdOK->click();
    EXPECT_TRUE(login->OK);
    EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
    EXPECT_EQ(session().TrimestreChoisi, QStringLiteral("Trimestre 2    (1999-2000)"));
    EXPECT_EQ(session().DebutPeriode, QDate(2000, 1, 1));
}

// Escape triggers the cancel button: the window closes with OK false.
TEST_F(LoginTest, CancelEndsTheLoginRefused) {
    frmLoginMonoPoste* login = openLogin();
    QTest::keyClick(login, Qt::Key_Escape);
    EXPECT_FALSE(login->OK);
    EXPECT_FALSE(login->isVisible());
}

// The record is written by hand in the 54-byte layout with the password in clear. Once the login
// succeeds, the file no longer contains the clear text, keeps its 54 bytes, and the record
// verifies the same case-sensitive password.
TEST_F(LoginTest, OldClearRecordLogsInAndIsStoredHashed) {
    QByteArray b;
    b.append(char(teacherId & 0xFF)).append(char(teacherId >> 8));
    b.append(QByteArray("DUPONT").leftJustified(30, ' '));
    b.append(QByteArray("Ancien").leftJustified(20, ' '));
    b.append(QByteArray(2, '\0'));
    ASSERT_TRUE(writeFileBytes(passwordFile(), b));
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    leaveUserBox(login);
    choose(login, 0, QStringLiteral("CM2"));
    ui.txtPassword->setText(QStringLiteral("ancien"));
    ui.cmdOK->click();
    EXPECT_FALSE(login->OK);
    ui.txtPassword->setText(QStringLiteral("Ancien"));
    ui.cmdOK->click();
    EXPECT_TRUE(login->OK);
    EXPECT_FALSE(passwordFileBytes().contains("Ancien"));
    EXPECT_EQ(passwordFileBytes().size(), 54);
    EXPECT_TRUE(record().verifyPassword(QStringLiteral("Ancien")));
}

// A database path that cannot be read stops Show before the window is loaded, and exactly one
// message is shown.
TEST_F(LoginTest, UnreadableDatabaseEndsTheLoginWithAMessage) {
    session().CheminBase = home.dataFolder() + QStringLiteral("/absent.mdb");
    auto* login = new frmLoginMonoPoste;
    login->Show();
    EXPECT_FALSE(login->isLoaded());
    EXPECT_FALSE(login->OK);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.messages()[0].text.startsWith(
        QStringLiteral("La base de données ne peut pas être lue")));
}
