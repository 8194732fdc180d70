#include "windows_test_support.h"

#include "shell/windows/report_card_refresh.h"

using namespace ovane;
using ovane::forms::FormKind;
using ovane::test::StandInForm;

namespace {

class Refresh : public ovane::test::WindowsTest {
protected:
    StandInForm* open(const QString& name, const QString& caption,
                      FormKind kind = FormKind::MdiChild) {
        auto* form = new StandInForm(name, kind, &log_);
        form->setCaption(caption);
        form->Show();
        return form;
    }
};

TEST_F(Refresh, ReportCardsThenStatementsInOpeningOrderOthersUntouched) {
    StandInForm* main = open("frmMain", "main", FormKind::Window);
    StandInForm* card1 = open("frmDocument", "Bilan 1");
    open("FrmGrille", "grille", FormKind::Window);
    StandInForm* statement = open("frmReleveNotes", "releve");
    open("frmCLASSES", "classes");
    StandInForm* card2 = open("frmDocument", "Bilan 2");
    open("frmOptions", "options", FormKind::Window);
    // Minimised and hidden windows are refreshed like the others.
    card2->setWindowStateTo(forms::FormWindowState::Minimized);
    statement->Hide();
    log_.clear();

    RafraichirBilans();

    EXPECT_EQ(log_, QStringList({"Bilan 1:Form_Resize", "Bilan 1:Command1_Click",
                                 "releve:CmdAfficher_Click", "Bilan 2:Form_Resize",
                                 "Bilan 2:Command1_Click"}));
    // The hourglass during the refresh, the default pointer after.
    EXPECT_EQ(card1->pointerSeen, forms::MousePointer::Hourglass);
    EXPECT_EQ(statement->pointerSeen, forms::MousePointer::Hourglass);
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
    EXPECT_EQ(main->pointerSeen, forms::MousePointer::Default);
}

TEST_F(Refresh, NothingToRefreshOnlyThePointerComesBack) {
    open("frmMain", "main", FormKind::Window);
    open("frmCLASSES", "classes");
    log_.clear();
    RafraichirBilans();
    EXPECT_TRUE(log_.isEmpty());
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

// A refresh run within a longer operation (a grid closing, the options applied) leaves the
// hourglass of that operation on until it ends.
TEST_F(Refresh, ARefreshWithinALongerOperationLeavesItsHourglassOn) {
    open("frmMain", "main", FormKind::Window);
    StandInForm* card = open("frmDocument", "Bilan 1");
    {
        const forms::HourglassCursor longerOperation;
        RafraichirBilans();
        EXPECT_EQ(card->pointerSeen, forms::MousePointer::Hourglass);
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Hourglass);
    }
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

// A marks statement that closes itself while it is refreshed, and a report card that
// closes the statement opened after it: the walk goes on over what is still open.
class ClosingStatement : public StandInForm {
public:
    using StandInForm::StandInForm;
    forms::Form* victim = nullptr;
    void Form_Resize() override {
        StandInForm::Form_Resize();
        if (victim)
            victim->Unload();
    }
};

TEST_F(Refresh, AWindowClosedDuringTheWalkIsSkipped) {
    open("frmMain", "main", FormKind::Window);
    auto* card = new ClosingStatement("frmDocument", FormKind::MdiChild, &log_);
    card->setCaption("Bilan 1");
    card->Show();
    StandInForm* statement = open("frmReleveNotes", "releve");
    StandInForm* card2 = open("frmDocument", "Bilan 2");
    card->victim = statement;
    log_.clear();
    RafraichirBilans();
    EXPECT_EQ(log_,
              QStringList({"Bilan 1:Form_Resize", "releve:QueryUnload", "Bilan 1:Command1_Click",
                           "Bilan 2:Form_Resize", "Bilan 2:Command1_Click"}));
    EXPECT_TRUE(card2->isLoaded());
}

} // namespace
