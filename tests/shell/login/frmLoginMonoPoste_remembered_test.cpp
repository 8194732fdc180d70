// The remembered password: after first use the login puts a stand-in of 20 masked characters
// in the password box. A teacher who enters the box and types her password replaces it.
#include "login_fixture.h"

#include "shell/login/frmLoginMonoPoste.h"
#include "support/qstring_print.h"

#include <QAbstractItemView>

using namespace ovane;
using namespace ovane::test;

namespace {

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
}

// A login over DUPONT's record as first use leaves it: "secret", remembered.
class RememberedPasswordLogin : public TeacherLoginTest {
protected:
    void SetUp() override {
        TeacherLoginTest::SetUp();
        writeRecord(1, teacherId, "DUPONT", "secret", -1);
    }
    // A new session, as the next start of the program: nothing chosen yet.
    void startAfresh() {
        LoginTestBase::SetUp();
        responder.clear();
    }
    // From the password box: the first trimester and the class from the keyboard, then Enter.
    static void chooseAndPressEnter() {
        press(Qt::Key_Tab);
        press(Qt::Key_Down);
        press(Qt::Key_Tab);
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    }
};

// The ways into the password box, from the user box where the login opens.
struct Entry {
    const char* way;
    std::function<void(const LoginControls&)> enter;
};

const Entry kEntries[] = {
    {"Tab from the user box", [](const LoginControls&) { press(Qt::Key_Tab); }},
    {"a click on the box from the user box",
     [](const LoginControls& ui) { QTest::mouseClick(ui.txtPassword, Qt::LeftButton); }},
    {"the shortcut of its label, Alt+M",
     [](const LoginControls&) { press(Qt::Key_M, Qt::AltModifier); }},
    {"a click on the trimester list: leaving the user box moves the focus into the box",
     [](const LoginControls& ui) {
         QTest::mouseClick(ui.DateDebutTrim, Qt::LeftButton);
         settle();
         if (QAbstractItemView* list = ui.DateDebutTrim->view(); list->isVisible())
             QTest::keyClick(list, Qt::Key_Escape);
         settle();
     }},
    {"Tab, Tab to the trimester list, Shift+Tab back",
     [](const LoginControls&) {
         press(Qt::Key_Tab);
         press(Qt::Key_Tab);
         press(Qt::Key_Backtab, Qt::ShiftModifier);
     }},
    {"Tab, Tab to the trimester list, a click back on the box",
     [](const LoginControls& ui) {
         press(Qt::Key_Tab);
         press(Qt::Key_Tab);
         QTest::mouseClick(ui.txtPassword, Qt::LeftButton);
     }},
    {"Tab, then the End and Left keys in the box",
     [](const LoginControls&) {
         press(Qt::Key_Tab);
         press(Qt::Key_End);
         press(Qt::Key_Left);
     }},
    {"a click on the box, then a second click on it",
     [](const LoginControls& ui) {
         QTest::mouseClick(ui.txtPassword, Qt::LeftButton);
         QTest::mouseClick(ui.txtPassword, Qt::LeftButton, {}, QPoint(4, 4));
     }},
};

} // namespace

TEST_F(RememberedPasswordLogin, ThePasswordTypedOverTheStandInLogsIn) {
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.way);
        startAfresh();
        frmLoginMonoPoste* login = openLogin();
        const LoginControls ui(*login);
        entry.enter(ui);
        ASSERT_EQ(QApplication::focusWidget(), ui.txtPassword);
        ASSERT_EQ(ui.Mem->checkState(), Qt::Checked);

        typeText(QStringLiteral("secret"));
        EXPECT_EQ(ui.txtPassword->text(), QStringLiteral("secret"));
        chooseAndPressEnter();
        EXPECT_TRUE(login->OK);
        EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
        EXPECT_EQ(session().TrimestreChoisi, QStringLiteral("Trimestre 1    (1999-2000)"));
        EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();
        login->Unload();
    }
}

TEST_F(RememberedPasswordLogin, OkWithoutTypingLogsIn) {
    for (const Entry& entry : kEntries) {
        SCOPED_TRACE(entry.way);
        startAfresh();
        frmLoginMonoPoste* login = openLogin();
        const LoginControls ui(*login);
        entry.enter(ui);
        ASSERT_EQ(QApplication::focusWidget(), ui.txtPassword);
        EXPECT_EQ(ui.txtPassword->text(), frmLoginMonoPoste::rememberedStandIn());
        chooseAndPressEnter();
        EXPECT_TRUE(login->OK);
        EXPECT_EQ(session().ClasseCourante, QStringLiteral("CM2"));
        EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("\n").toStdString();
        login->Unload();
    }
}

// Once the teacher has typed, the box edits as any other: a click places the caret, Backspace
// takes one character.
TEST_F(RememberedPasswordLogin, OnceTypedTheBoxEditsAsUsual) {
    frmLoginMonoPoste* login = openLogin();
    const LoginControls ui(*login);
    press(Qt::Key_Tab);
    typeText(QStringLiteral("secrex"));
    press(Qt::Key_Backspace);
    typeText(QStringLiteral("t"));
    EXPECT_EQ(ui.txtPassword->text(), QStringLiteral("secret"));

    press(Qt::Key_Tab);
    QTest::mouseClick(ui.txtPassword, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), ui.txtPassword);
    typeText(QStringLiteral("!"));
    EXPECT_EQ(ui.txtPassword->text(), QStringLiteral("secret!")) << "the click placed the caret";
    press(Qt::Key_Backspace);
    chooseAndPressEnter();
    EXPECT_TRUE(login->OK);
}
