// The mark-entry grid driven with the mouse and the keyboard: its subject list opens at the
// first click, and leaving it asks for a subject only when the focus really leaves it.

#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"
#include "support/shown_window.h"
#include "support/window_controls.h"
#include "support/window_events.h"

#include <QAbstractItemView>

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
