/*
 * Drives the program's start routine Main against a fixture database and registry values, checking
 * its two early exits: a cancelled login and a program that is not installed. Each test catches
 * the ProgramEnded that ends Main and reads its status. It then checks that the user's decimal
 * separator in the registry reads "," again. The fixture's constructor seeds the registry and the
 * database before any test body runs, and its destructor puts back the splash duration.
 */
#include "windows_test_support.h"

#include "shell/core/startup.h"
#include "shell/login/frmLoginMonoPoste.h"
#include "shell/windows/demarrage.h"
#include "support/fixture_db.h"

#include <QApplication>
#include <QTimer>

using namespace ovane;

namespace {

class Demarrage : public ovane::test::WindowsTest {
protected:
    // Runs before each test body, so the decimal separator, the program's path and a class with
    // its teacher exist before Main reads them.
    Demarrage() {
        using namespace registry;
        // The user's own formats, which the start forces.
        setText(HKEY_CURRENT_USER, test::kInternational, "sDecimal", ",");
        // Places the executable in the fixture database's folder; the second test overwrites this
        // value with "x" and expects the not-installed status.
        setText(HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), db.folder() + "/Ovane.exe");
        const int prof = db.addTeacher("DURAND", "Marie");
        db.addClass("CM1", prof);
        // A zero splash duration keeps the welcome screen from holding Main up; the destructor
        // sets 2000 back.
        setDureeEcranAccueil(0);
    }
    ~Demarrage() override { setDureeEcranAccueil(2000); }

    test::FixtureDb db;
};

TEST_F(Demarrage, RefusedLoginEndsWithItsMessage) {
    bool loginShown = false;
    // The login box is modal, so Main blocks inside it; a zero-delay timer fires from within that
    // modal loop, records whether the login is the active modal widget and cancels it.
    QTimer::singleShot(0, [&] {
        auto* login = qobject_cast<frmLoginMonoPoste*>(QApplication::activeModalWidget());
        loginShown = login != nullptr;
        if (login)
            login->CmdCancel_Click();
    });
    int status = 0;
    // Main ends by throwing ProgramEnded carrying its exit status; if nothing were thrown, status
    // would stay 0 and fail the check below.
    try {
        Main();
    } catch (const ProgramEnded& end) {
        status = end.status;
    }
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(status, kFinConnexionRefusee);
    ASSERT_FALSE(responder.texts().isEmpty());
    EXPECT_EQ(responder.texts().last(), "L'ouverture de session a échoué. Application terminée");
    EXPECT_EQ(responder.messages().back().title, "Ovane");
    // No main window; the user's formats are written back before the end.
    EXPECT_TRUE(session().FenetrePrincipale.isNull());
    EXPECT_EQ(registry::text(registry::HKEY_CURRENT_USER, test::kInternational, "sDecimal"), ",");
}

TEST_F(Demarrage, NotInstalledEndsWithNonZeroStatus) {
    registry::setText(registry::HKEY_LOCAL_MACHINE, kAppPathsKey, QString(), "x");
    int status = 0;
    try {
        Main();
    } catch (const ProgramEnded& end) {
        status = end.status;
    }
    EXPECT_EQ(status, kFinNonInstalle);
    EXPECT_EQ(registry::text(registry::HKEY_CURRENT_USER, test::kInternational, "sDecimal"), ",");
}

} // namespace
