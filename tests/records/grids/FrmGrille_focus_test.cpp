// The mark-entry grid driven with the mouse and the keyboard: its subject list opens at the
// first click, and leaving it asks for a subject only when the focus really leaves it; the
// grid is entered and left on the first mark in view.

#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"
#include "support/keyboard.h"
#include "support/real_message_box.h"
#include "support/shown_window.h"
#include "support/window_controls.h"
#include "support/window_events.h"

#include <QAbstractItemView>
#include <QTableView>

using namespace ovane;
using ovane::test::RecordsFixture;
using ovane::test::settle;
using ovane::test::ShownWindow;

namespace {

struct MarkGridFocus : RecordsFixture, ShownWindow<FrmGrille>, ::testing::Test {
    MarkGridFocus() {
        database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        database.addPupil("ADAM", "Noe", QDate(2018, 2, 2), true, "CE1");
        show();
    }
    static void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
};

const QString kMsgChooseSubject = QStringLiteral("Vous devez choisir une matière dans la liste");

} // namespace

TEST_F(MarkGridFocus, TheFirstClickOpensTheSubjectList) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    ASSERT_EQ(QApplication::focusWidget(), test::control<forms::ComboBox>(*form, "Combo1"));

    QTest::mouseClick(test::control<forms::ComboBox>(*form, "Combo1"), Qt::LeftButton);
    settle();
    QAbstractItemView* list = test::control<forms::ComboBox>(*form, "Combo1")->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();

    list->setCurrentIndex(list->model()->index(3, 0)); // "Histoire"
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    EXPECT_EQ(test::control<forms::ComboBox>(*form, "Combo1")->ListIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), test::control<forms::ComboBox>(*form, "Combo1"));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();

    // Leaving it for the date box: today's date, and the focus there.
    tab();
    EXPECT_EQ(QApplication::focusWidget(), test::control<forms::TextBox>(*form, "Text3"));
    EXPECT_EQ(test::control<forms::TextBox>(*form, "Text3")->text(), "16/12/2026");
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();
}

TEST_F(MarkGridFocus, LeavingTheListWithoutASubjectIsRefusedOnce) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    tab();
    EXPECT_EQ(responder.texts(), QStringList{kMsgChooseSubject});
    EXPECT_EQ(QApplication::focusWidget(), test::control<forms::ComboBox>(*form, "Combo1"));

    // Another window, a maximise and a restore take nothing from the list: no message.
    responder.clear();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->showMaximized();
    settle();
    form->showNormal();
    settle();
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), test::control<forms::ComboBox>(*form, "Combo1"));
}

// The grid is entered and left on the mark of the first pupil in view, whichever pupil was
// current; the focus going to another window and coming back moves nothing.
TEST(MarkGridFocusMoves, TheGridIsEnteredAndLeftOnTheFirstMarkInView) {
    RecordsFixture f;
    for (int i = 0; i < 30; ++i)
        f.database.addPupil(QStringLiteral("ELEVE%1").arg(i, 2, 10, QChar('0')), "Noe",
                            QDate(2018, 1, 1), true, "CE1");
    ShownWindow<FrmGrille> window;
    ASSERT_NO_FATAL_FAILURE(window.showActive());
    auto* grid = test::control<grid::DBGrid>(*window.form, "DBGrid1");
    auto* ok = test::control<forms::CommandButton>(*window.form, "CmdOk");
    test::pressKey(Qt::Key_Down); // Français
    test::pressKey(Qt::Key_Tab);  // the date box
    test::pressKey(Qt::Key_Tab);  // the grid
    ASSERT_TRUE(grid->isAncestorOf(test::focused()));
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), 2);
    for (int i = 0; i < 3; ++i)
        test::pressKey(Qt::Key_Down);
    ASSERT_EQ(grid->Row(), 3);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.form));
    settle();
    EXPECT_TRUE(grid->isAncestorOf(test::focused()));
    EXPECT_EQ(grid->Row(), 3);

    test::pressKey(Qt::Key_Tab); // to OK: the grid leaves its current cell on the first mark
    ASSERT_EQ(test::focused(), ok);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), 2);

    test::turnWheelDown(grid->view()->viewport(), 2);
    const int firstInView = grid->FirstRow();
    ASSERT_GT(firstInView, 0);
    test::pressKey(Qt::Key_Tab, Qt::ShiftModifier); // back into the grid
    ASSERT_TRUE(grid->isAncestorOf(test::focused()));
    EXPECT_EQ(grid->Row(), firstInView);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->FirstRow(), firstInView);
    EXPECT_TRUE(f.responder.texts().isEmpty()) << f.responder.texts().join('|').toStdString();
}

// After the message of a refused subject, date or mark, answered in its own window, the focus
// is back where the teacher corrects it, and what is typed next goes there.
TEST(MarkGridFocusMoves, AfterARefusalTheFocusIsBackOnWhatWasRefused) {
    RecordsFixture f;
    f.database.addPupil("ADAM", "Noe", QDate(2018, 1, 1), true, "CE1");
    f.database.addPupil("BRUN", "Lou", QDate(2018, 1, 1), false, "CE1");
    ShownWindow<FrmGrille> window;
    ASSERT_NO_FATAL_FAILURE(window.showActive());
    auto* list = test::control<forms::ComboBox>(*window.form, "Combo1");
    auto* dateBox = test::control<forms::TextBox>(*window.form, "Text3");
    auto* grid = test::control<grid::DBGrid>(*window.form, "DBGrid1");
    test::RealMessageBox boxes;

    test::pressKey(Qt::Key_Tab); // no subject
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList{"Vous devez choisir une matière dans la liste"});
    EXPECT_EQ(test::focused(), list);
    test::pressKey(Qt::Key_Down);
    test::pressKey(Qt::Key_Tab);
    ASSERT_EQ(test::focused(), dateBox);

    boxes.clear();
    test::pressKey(Qt::Key_A, Qt::ControlModifier);
    test::typeKeys("32/13/2026");
    test::pressKey(Qt::Key_Tab);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(),
              QStringList{"La date doit être au format JJ/MM/AAAA, par ex: 01/01/2000"});
    EXPECT_EQ(test::focused(), dateBox);
    EXPECT_EQ(dateBox->text(), "16/12/2026");
    test::pressKey(Qt::Key_A, Qt::ControlModifier);
    test::typeKeys("10/12/2026");
    test::pressKey(Qt::Key_Tab);
    ASSERT_TRUE(grid->isAncestorOf(test::focused()));
    EXPECT_EQ(window.form->DateSaisie(), QDate(2026, 12, 10));

    boxes.clear();
    test::typeKeys("25");
    test::pressKey(Qt::Key_Return);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList{"La note doit être comprise entre 0 et 20 !"});
    EXPECT_TRUE(grid->isAncestorOf(test::focused()));
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(test::cell(grid, 0, 2), "");
    test::typeKeys("15");
    test::pressKey(Qt::Key_Return);
    EXPECT_EQ(test::cell(grid, 0, 2), "15");
    EXPECT_EQ(boxes.texts().size(), 1);
}
