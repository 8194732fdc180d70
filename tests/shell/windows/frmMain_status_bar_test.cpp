#include "windows_test_support.h"

#include "platform/forms/desktop.h"
#include "shell/core/report_period.h"
#include "shell/windows/frmMain.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace ovane;
using forms::LockKeys;

namespace {

class StatusBar : public ovane::test::WindowsTest {
protected:
    ~StatusBar() override {
        forms::setLockKeysReader({});
        setClockDate(QDate());
    }

    static bool capsLockShown(const frmMain* main) {
        return test::statusPanel(*main, 3)->isEnabled();
    }
    static bool numLockShown(const frmMain* main) {
        return test::statusPanel(*main, 4)->isEnabled();
    }

    LockKeys keyboard;
};

} // namespace

// The lock panels show the keyboard's state from the start, before any key is pressed, and
// follow it as the keys are pressed.
TEST_F(StatusBar, LockPanelsShowTheKeyboardFromTheStart) {
    keyboard = {true, true};
    forms::setLockKeysReader([this] { return std::optional<LockKeys>(keyboard); });
    frmMain* main = test::showMainWindow();
    EXPECT_TRUE(capsLockShown(main));
    EXPECT_TRUE(numLockShown(main));

    keyboard = {false, true};
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main,
                    Qt::Key_CapsLock);
    EXPECT_FALSE(capsLockShown(main));
    EXPECT_TRUE(numLockShown(main));
}

// Where the keyboard cannot tell, the panels show the locks as off, quietly.
TEST_F(StatusBar, LockPanelsAreOffWhereTheKeyboardCannotTell) {
    forms::setLockKeysReader([] { return std::optional<LockKeys>(); });
    frmMain* main = test::showMainWindow();
    EXPECT_FALSE(capsLockShown(main));
    EXPECT_FALSE(numLockShown(main));
    EXPECT_TRUE(responder.messages().empty());
}

// The date panel follows the day: after midnight it shows the new date.
TEST_F(StatusBar, DatePanelChangesWithTheDay) {
    setClockDate(QDate(2024, 12, 31));
    frmMain* main = test::showMainWindow();
    EXPECT_EQ(test::statusPanel(*main, 2)->text(), "31/12/2024");

    setClockDate(QDate(2025, 1, 1));
    auto* dateTimer = main->findChild<QTimer*>(QStringLiteral("minuterieDate"));
    ASSERT_TRUE(dateTimer);
    EXPECT_TRUE(dateTimer->isActive());
    EXPECT_LE(dateTimer->interval(), 60 * 1000) << "checks at least every minute";
    dateTimer->start(0); // the clock reaches the next check
    QTRY_COMPARE(test::statusPanel(*main, 2)->text(), QStringLiteral("01/01/2025"));
    EXPECT_TRUE(dateTimer->isActive()) << "and goes on checking";
}
