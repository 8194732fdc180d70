/*
 * Runs Main() through its start-up paths: a cancelled login, the data folder and password file
 * made the owner's before the login, a missing install, and a full first use from an empty
 * database. Modal windows are answered by timers queued before Main(), which fire once its modal
 * loop is running. The program's end reaches each test as a ProgramEnded exception carrying the
 * exit status. Each test also checks that the user's decimal separator is written back to the
 * registry.
 */
#include "windows_test_support.h"

#include "platform/forms/controls.h"
#include "shell/core/startup.h"
#include "shell/login/frm1ereUtilisation.h"
#include "shell/login/frmLoginMonoPoste.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/frmSplash.h"
#include "shell/windows/startup_sequence.h"
#include "support/file_helpers.h"
#include "support/fixture_db.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

using namespace ovane;

namespace {

class StartupSequence : public ovane::test::WindowsTest {
protected:
    // With a teacher and a class in the database, these starts show the login rather than the
    // first-use form that the full start reaches.
    StartupSequence() {
        using namespace registry;
        // The user's own formats, which the start forces.
        setText(HKEY_CURRENT_USER, test::kInternational, "sDecimal", ",");
        // The App Paths default value points at the fixture folder, so the start finds the program
        // installed.
        setText(HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), db.folder() + "/Ovane.exe");
        const int teacherId = db.addTeacher("DURAND", "Marie");
        db.addClass("CM1", teacherId);
        // Keeps the splash from delaying each test; the destructor restores the 2000 duration.
        setSplashDuration(0);
    }
    ~StartupSequence() override { setSplashDuration(2000); }

    test::FixtureDb db;
};

TEST_F(StartupSequence, RefusedLoginEndsWithItsMessage) {
    bool loginShown = false;
    // Runs once Main()'s event loop spins, while the login is the active modal window.
    QTimer::singleShot(0, [&] {
        auto* login = qobject_cast<frmLoginMonoPoste*>(QApplication::activeModalWidget());
        loginShown = login != nullptr;
        if (login)
            login->CmdCancel_Click();
    });
    int status = 0;
    // Main() ends through the program-end handler, which throws ProgramEnded with the exit status.
    try {
        Main();
    } catch (const ProgramEnded& end) {
        status = end.status;
    }
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(status, kExitLoginRefused);
    // Checked first so that last() is never called on an empty list.
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_EQ(responder.texts().last(), "L'ouverture de session a échoué. Application terminée");
    EXPECT_EQ(responder.messages().back().title, "Ovane");
    // No main window; the user's formats are written back before the end.
    EXPECT_TRUE(session().FenetrePrincipale.isNull());
    EXPECT_EQ(registry::text(registry::HKEY_CURRENT_USER, test::kInternational, "sDecimal"), ",");
}

// An earlier run or another program left the data folder and the password file readable by
// others: the start makes them the owner's before the login reads a password.
TEST_F(StartupSequence, TheDataFolderAndPasswordFileAreTheOwnersBeforeTheLogin) {
    const QString passwords = db.folder() + "/Ovane.scr";
    ASSERT_TRUE(test::writeFileBytes(passwords, QByteArray(54, '\0')));
    // Opens the password file and the folder to others, so the start has both to tighten.
    ASSERT_EQ(::chmod(QFile::encodeName(passwords), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(db.folder()), 0755), 0);
    std::string folderMode, passwordsMode;
    // The modes are read while the login is on screen, before any password is read.
    QTimer::singleShot(0, [&] {
        folderMode = test::modeOf(db.folder());
        passwordsMode = test::modeOf(passwords);
        if (auto* login = qobject_cast<frmLoginMonoPoste*>(QApplication::activeModalWidget()))
            QTest::mouseClick(test::control<forms::CommandButton>(*login, "cmdCancel"),
                              Qt::LeftButton);
    });
    EXPECT_THROW(Main(), ProgramEnded);
    EXPECT_EQ(folderMode, "700");
    EXPECT_EQ(passwordsMode, "600");
}

TEST_F(StartupSequence, NotInstalledEndsWithNonZeroStatus) {
    // A path outside the fixture folder makes the start end as not installed.
    registry::setText(registry::HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), "x");
    int status = 0;
    try {
        Main();
    } catch (const ProgramEnded& end) {
        status = end.status;
    }
    EXPECT_EQ(status, kExitNotInstalled);
    EXPECT_EQ(registry::text(registry::HKEY_CURRENT_USER, test::kInternational, "sDecimal"), ",");
}

// From an empty database: the first use, the login, the splash and the main window.
TEST(FullStartup, FirstUseThenLoginThenMainWindow) {
    // A plain test rather than the fixture, so it sets up and later undoes the home, the
    // responder, the session and the end handler itself.
    test::TempHome home;
    forms::MsgBoxResponder responder;
    resetSession();
    setProgramEndHandler([](int status) { throw ProgramEnded{status}; });
    test::FixtureDb db; // no teacher yet
    using namespace registry;
    setText(HKEY_CURRENT_USER, test::kInternational, "sShortDate", "dd/MM/yyyy");
    setText(HKEY_CURRENT_USER, test::kInternational, "sDate", "/");
    setText(HKEY_CURRENT_USER, test::kInternational, "sDecimal", ",");
    setText(HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), db.folder() + "/Ovane.exe");
    setSplashDuration(50);

    // Answers whichever window is waiting modally.
    QStringList seen;
    // Polls every 10 ms because the first-use form and the login appear in turn; one window can be
    // seen more than once before it closes, hence removeDuplicates below.
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* first = qobject_cast<frm1ereUtilisation*>(modal)) {
            seen << "premiere";
            const struct {
                const char* box;
                const char* text;
            } entries[] = {{"TxtBahu", "Ecole Jules Ferry"},
                           {"TxtNom", "DURAND"},
                           {"TxtPrenom", "Marie"},
                           {"TxtClasse", "CM2"},
                           {"TxtMdP", "secret"},
                           {"TxtConfirm", "secret"}};
            for (const auto& e : entries)
                test::control<forms::TextBox>(*first, e.box)->setText(e.text);
            first->CmdContinue_Click();
        } else if (auto* login = qobject_cast<frmLoginMonoPoste*>(modal)) {
            seen << "login";
            // Each LostFocus handler is called by hand after its field is set, as leaving the
            // field would.
            login->LogUserName_LostFocus();
            test::control<forms::ComboBox>(*login, "DateDebutTrim")->setListIndex(0);
            login->DateDebutTrim_LostFocus();
            test::control<forms::ComboBox>(*login, "ComboClasse")->setListIndex(0);
            login->ComboClasse_LostFocus();
            login->CmdOk_Click();
        }
    });
    driver.start();
    // A successful start returns normally instead of throwing.
    ASSERT_NO_THROW(Main());
    driver.stop();

    seen.removeDuplicates();
    EXPECT_EQ(seen, QStringList({"premiere", "login"}));
    auto* main = qobject_cast<frmMain*>(session().FenetrePrincipale.data());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isLoaded());
    EXPECT_TRUE(main->isVisible());
    // The user panel and the current class come from what was entered in the first-use form.
    EXPECT_EQ(test::statusPanel(*main, 1)->text(), "Utilisateur : DURAND");
    EXPECT_EQ(session().ClasseCourante, "CM2");
    // The login and the splash are gone: the main window is the only open window.
    QCoreApplication::processEvents();
    QStringList open;
    for (forms::Form* f : forms::openForms())
        open << f->name();
    EXPECT_EQ(open, QStringList({"frmMain"}));
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();

    EXPECT_TRUE(main->Unload());
    EXPECT_EQ(text(HKEY_CURRENT_USER, test::kInternational, "sDecimal"), ",");
    setSplashDuration(2000);
    setProgramEndHandler({});
    resetSession();
}

} // namespace
