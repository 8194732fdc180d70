#include "windows_test_support.h"

#include "shell/windows/frmMain.h"
#include "support/literal_label.h"

#include <QLabel>

// The logged-in teacher's name shows in the status bar as it was typed, tags and all.

using namespace ovane;

namespace {

class MainWindowPlainText : public ovane::test::WindowsTest {};

} // namespace

TEST_F(MainWindowPlainText, TheTeachersNameWithTagsShowsLiterally) {
    session().NomProfConnecte = "<b>DUPONT</b>";
    auto* main = new frmMain();
    session().FenetrePrincipale = main;
    main->Show();
    EXPECT_EQ(test::statusPanel(*main, 1)->text(), "Utilisateur : <b>DUPONT</b>");
    for (int panel = 1; panel <= 4; ++panel)
        EXPECT_TRUE(test::showsLiterally(test::statusPanel(*main, panel)));
}
