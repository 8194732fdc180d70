// The period dialog's OK keeps the choice its box shows, whatever an open marks statement
// re-reads from the settings meanwhile.

#include "program_fixture.h"

#include "options/period/frmOptionDuree.h"
#include "platform/forms/controls.h"
#include "records/statement/frmReleveNotes.h"
#include "support/stored_settings.h"
#include "support/window_controls.h"

#include <QAction>
#include <QStyle>
#include <QStyleOptionButton>

using namespace ovane;
using namespace ovane::test;

namespace {

// Drives the period dialog through real mouse and key events, so its own handlers run as they do
// when the teacher uses it.
class PeriodChoice : public ProgramTest {
protected:
    // A click on the box's square.
    static void tick(forms::CheckBox* box) {
        // The square's rectangle is asked of the box's own style, so the click lands on the
        // indicator whatever style draws the box.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect square =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, square.center());
    }
    // Replaces the text of a date box as the teacher types it.
    static void typeText(forms::TextBox* box, const QString& text) {
        // The click gives the box focus; End then Shift+Home selects all the text already there,
        // so the typed characters replace it instead of being added to it.
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClicks(box, text);
    }
};

} // namespace

TEST_F(PeriodChoice, OkSavesTheTickedBoxAfterTheStatementReReadTheSettings) {
    // With the stored flag at 0, the dialog opens unticked and the single tick below turns it to
    // 1.
    test::storeSetting(QStringLiteral("Flag_option_duree"), QStringLiteral("0"));
    auto* statement = command<frmReleveNotes>(QStringLiteral("mnuRleveNotes"));
    auto* periodDialog = command<frmOptionDuree>(QStringLiteral("mnuPeriode"));
    ASSERT_TRUE(statement && periodDialog);

    auto* choice = control<forms::CheckBox>(*periodDialog, QStringLiteral("ChkActiverChoix"));
    tick(choice);
    ASSERT_EQ(choice->Value(), 1);
    typeText(control<forms::TextBox>(*periodDialog, QStringLiteral("TxtDateDebut")),
             QStringLiteral("01/10/1999"));
    typeText(control<forms::TextBox>(*periodDialog, QStringLiteral("TxtDateFin")),
             QStringLiteral("15/12/1999"));

    // "Afficher" and a resize of the statement read the stored flag (0) into the session.
    QTest::mouseClick(test::control<forms::CommandButton>(*statement, "CmdAfficher"),
                      Qt::LeftButton);
    statement->subWindow()->resize(statement->subWindow()->size() + QSize(10, 10));
    settle();
    // The session now holds the stored 0 while the dialog's box shows 1, so OK must save what the
    // box shows and not what the session holds.
    ASSERT_FALSE(session().FlagOptionDuree);

    QTest::mouseClick(control<forms::CommandButton>(*periodDialog, QStringLiteral("CmdOk")),
                      Qt::LeftButton);
    settle();
    // Each expected value is read back from the stored settings, the same place the statement
    // re-reads.
    EXPECT_EQ(test::storedSetting(QStringLiteral("Flag_option_duree"), {}), "1");
    EXPECT_EQ(test::storedSetting(QStringLiteral("date_debut"), {}), "01/10/1999");
    EXPECT_EQ(test::storedSetting(QStringLiteral("date_fin"), {}), "15/12/1999");
    EXPECT_TRUE(session().FlagOptionDuree);
    EXPECT_EQ(test::control<forms::TextBox>(*statement, "TxtDate1")->text(), "01/10/1999")
        << "the statement refreshed on the period";
    EXPECT_EQ(test::control<forms::TextBox>(*statement, "TxtDate2")->text(), "15/12/1999");
    // The responder records the text of every message box shown, so an empty list means no message
    // appeared during the whole sequence.
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();
}

TEST_F(PeriodChoice, OkSavesTheUntickedBoxAfterTheStatementReReadTheSettings) {
    // Ticked flag and dates stored beforehand, so the dialog opens ticked with these dates.
    test::storeSetting(QStringLiteral("Flag_option_duree"), QStringLiteral("1"));
    test::storeSetting(QStringLiteral("date_debut"), QStringLiteral("01/10/1999"));
    test::storeSetting(QStringLiteral("date_fin"), QStringLiteral("15/12/1999"));
    auto* statement = command<frmReleveNotes>(QStringLiteral("mnuRleveNotes"));
    auto* periodDialog = command<frmOptionDuree>(QStringLiteral("mnuPeriode"));
    ASSERT_TRUE(statement && periodDialog);
    auto* choice = control<forms::CheckBox>(*periodDialog, QStringLiteral("ChkActiverChoix"));
    ASSERT_EQ(choice->Value(), 1);

    tick(choice);
    ASSERT_EQ(choice->Value(), 0);
    // Only "Afficher" here re-reads the settings, which puts the stored 1 into the session before
    // OK.
    QTest::mouseClick(test::control<forms::CommandButton>(*statement, "CmdAfficher"),
                      Qt::LeftButton);
    settle();
    ASSERT_TRUE(session().FlagOptionDuree);

    QTest::mouseClick(control<forms::CommandButton>(*periodDialog, QStringLiteral("CmdOk")),
                      Qt::LeftButton);
    settle();
    EXPECT_EQ(test::storedSetting(QStringLiteral("Flag_option_duree"), {}), "0");
    // Unticking saves the flag alone and leaves the stored dates as they were.
    EXPECT_EQ(test::storedSetting(QStringLiteral("date_debut"), {}), "01/10/1999")
        << "kept as stored";
    EXPECT_FALSE(session().FlagOptionDuree);
    // With the period off, the statement's first date falls back to the start of the fixture's
    // chosen trimester rather than the stored date.
    EXPECT_EQ(test::control<forms::TextBox>(*statement, "TxtDate1")->text(), "01/09/1999")
        << "back on the trimester";
}
