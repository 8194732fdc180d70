// GotFocus and LostFocus follow the focus from control to control within a window, and only
// then: drop-down lists, other windows, message boxes and window state changes that bring
// the focus back to the control that had it raise none.

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "support/real_message_box.h"
#include "support/window_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ovane::forms;
using ovane::test::RealMessageBox;
using ovane::test::settle;
using ovane::test::stateChangeRuns;
using ovane::test::StateChanges;

namespace {

// A window of three boxes and a list that records its focus events, in order.
class frmFocus : public Form {
    Q_OBJECT
public:
    explicit frmFocus(FormKind kind) : Form(QStringLiteral("frmFocus"), kind) {
        Combo1 = new ComboBox(this, QStringLiteral("Combo1"));
        Combo1->AddItem(QStringLiteral("Français"));
        Combo1->AddItem(QStringLiteral("Histoire"));
        Combo1->setListIndex(-1);
        Text1 = new TextBox(this, QStringLiteral("Text1"));
        Text2 = new TextBox(this, QStringLiteral("Text2"));
        Command1 = new CommandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
        auto* layout = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Text1, Text2, Command1})
            layout->addWidget(w);
        resize(320, 240);
        onGotFocus<&frmFocus::Combo1_GotFocus>(Combo1);
        onLostFocus<&frmFocus::Combo1_LostFocus>(Combo1);
        onClick<&frmFocus::Combo1_Click>(Combo1);
        onGotFocus<&frmFocus::Text1_GotFocus>(Text1);
        onLostFocus<&frmFocus::Text1_LostFocus>(Text1);
        onGotFocus<&frmFocus::Text2_GotFocus>(Text2);
        onLostFocus<&frmFocus::Text2_LostFocus>(Text2);
    }

    void Form_Load() override { Text1->setFocus(); }

    ComboBox* Combo1;
    TextBox* Text1;
    TextBox* Text2;
    CommandButton* Command1;
    QStringList log;
    // Run by Combo1_LostFocus and Text2_GotFocus, after they are logged.
    std::function<void()> onComboLeft;
    std::function<void()> onText2Entered;

private:
    void Combo1_GotFocus() { log << QStringLiteral("Combo1_GotFocus"); }
    void Combo1_LostFocus() {
        log << QStringLiteral("Combo1_LostFocus");
        if (onComboLeft)
            onComboLeft();
    }
    void Combo1_Click() { log << QStringLiteral("Combo1_Click"); }
    void Text1_GotFocus() { log << QStringLiteral("Text1_GotFocus"); }
    void Text1_LostFocus() { log << QStringLiteral("Text1_LostFocus"); }
    void Text2_GotFocus() {
        log << QStringLiteral("Text2_GotFocus");
        if (onText2Entered)
            onText2Entered();
    }
    void Text2_LostFocus() { log << QStringLiteral("Text2_LostFocus"); }
};

// A log as one line, for readable failures.
std::string joined(const QStringList& log) {
    return log.join(QLatin1Char(' ')).toStdString();
}

void tab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

class FocusEventsTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (Form* f : openForms())
            f->Unload(UnloadMode::AppWindows);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMdiArea(nullptr);
    }

    // A window of its own, shown and active, the focus in Text1 and the log empty.
    frmFocus* openWindow() {
        auto* form = new frmFocus(FormKind::Window);
        form->Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        settle();
        form->log.clear();
        return form;
    }

    // An MDI child of a main window standing in for the program's.
    frmFocus* openChild() {
        if (!main_) {
            main_ = std::make_unique<QWidget>();
            auto* area = new QMdiArea(main_.get());
            auto* layout = new QVBoxLayout(main_.get());
            layout->addWidget(area);
            main_->resize(900, 700);
            setMdiArea(area);
            main_->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        }
        auto* form = new frmFocus(FormKind::MdiChild);
        form->Show();
        settle();
        form->log.clear();
        return form;
    }

    std::unique_ptr<QWidget> main_;
};

} // namespace

TEST_F(FocusEventsTest, TabAndClicksRaiseLeaveThenEnter) {
    auto* form = new frmFocus(FormKind::Window);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    settle();
    EXPECT_EQ(joined(form->log), "Text1_GotFocus") << "the first control of a window opened";
    form->log.clear();

    tab();
    QTest::mouseClick(form->Text1, Qt::LeftButton);
    QTest::keyClick(form->Text1, Qt::Key_Backtab);
    form->Command1->setFocus(); // by code
    EXPECT_EQ(joined(form->log), "Text1_LostFocus Text2_GotFocus Text2_LostFocus Text1_GotFocus "
                                 "Text1_LostFocus Combo1_GotFocus Combo1_LostFocus");
    EXPECT_EQ(form->ActiveControl(), form->Command1);
}

TEST_F(FocusEventsTest, OpeningAndClosingADropDownIsNoFocusChange) {
    for (const FormKind kind : {FormKind::Window, FormKind::MdiChild}) {
        SCOPED_TRACE(kind == FormKind::Window ? "window" : "MDI child");
        frmFocus* form = kind == FormKind::Window ? openWindow() : openChild();

        // The first click on the list, coming from a box: the list is entered once and opens.
        QTest::mouseClick(form->Combo1, Qt::LeftButton);
        settle();
        ASSERT_TRUE(form->Combo1->view()->isVisible()) << "the drop-down is open";
        EXPECT_EQ(joined(form->log), "Text1_LostFocus Combo1_GotFocus");

        // An item chosen from the drop-down: a click of the list, no focus event.
        form->log.clear();
        QTest::keyClick(form->Combo1->view(), Qt::Key_Down);
        QTest::keyClick(form->Combo1->view(), Qt::Key_Return);
        settle();
        EXPECT_FALSE(form->Combo1->view()->isVisible());
        EXPECT_EQ(joined(form->log), "Combo1_Click");
        EXPECT_EQ(QApplication::focusWidget(), form->Combo1);

        // Opened again and closed with Escape.
        form->log.clear();
        QTest::mouseClick(form->Combo1, Qt::LeftButton);
        settle();
        ASSERT_TRUE(form->Combo1->view()->isVisible());
        QTest::keyClick(form->Combo1->view(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(joined(form->log), "");
        EXPECT_EQ(QApplication::focusWidget(), form->Combo1);
        form->Unload();
    }
}

TEST_F(FocusEventsTest, MessageBoxesAndOtherWindowsTakeTheFocusForAMoment) {
    frmFocus* form = openWindow();
    tab();
    form->log.clear();

    RealMessageBox boxes;
    MsgBox(QStringLiteral("Info"));
    boxes.waitForFocusBack();
    ASSERT_EQ(boxes.texts(), QStringList{"Info"});
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);

    QWidget other;
    auto* edit = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    settle();

    EXPECT_EQ(joined(form->log), "");
    EXPECT_EQ(QApplication::focusWidget(), form->Text2);
}

// A handler that shows a message and then sends the focus elsewhere moves it while the box
// has it, or before the window is active again: the move runs its events at once, as in an
// active window, and the window's coming back runs none.
TEST_F(FocusEventsTest, AFocusMoveWhileAMessageBoxHasTheFocusRunsAtOnce) {
    for (const FormKind kind : {FormKind::Window, FormKind::MdiChild}) {
        SCOPED_TRACE(kind == FormKind::Window ? "window" : "MDI child");
        frmFocus* form = kind == FormKind::Window ? openWindow() : openChild();
        form->onText2Entered = [form] {
            MsgBox(QStringLiteral("Remplissez d'abord Text1"));
            form->Text1->setFocus();
            form->log << QStringLiteral("(back from setFocus)");
        };
        RealMessageBox boxes;
        tab();
        boxes.waitForFocusBack();
        EXPECT_EQ(boxes.texts(), QStringList{"Remplissez d'abord Text1"});
        EXPECT_EQ(joined(form->log), "Text1_LostFocus Text2_GotFocus Text2_LostFocus "
                                     "Text1_GotFocus (back from setFocus)");
        EXPECT_EQ(QApplication::focusWidget(), form->Text1);
        EXPECT_EQ(form->ActiveControl(), form->Text1);
        form->Unload();
        settle();
    }
}

TEST_F(FocusEventsTest, WindowStateChangesBringTheFocusBackSilently) {
    for (const FormKind kind : {FormKind::MdiChild, FormKind::Window}) {
        for (const StateChanges& c : stateChangeRuns()) {
            SCOPED_TRACE(std::string(kind == FormKind::Window ? "window " : "MDI child ") + c.name);
            frmFocus* form = kind == FormKind::Window ? openWindow() : openChild();
            QWidget* frame = form->isMdiChild() ? static_cast<QWidget*>(form->subWindow()) : form;
            tab(); // the focus in Text2, which is not the first control of the window
            form->log.clear();
            c.applyTo(frame);
            if (kind == FormKind::Window) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(form));
            }
            settle();
            EXPECT_EQ(joined(form->log), "");
            EXPECT_EQ(QApplication::focusWidget(), form->Text2);
            form->Unload();
            settle();
        }
    }
}

TEST_F(FocusEventsTest, EachMdiChildKeepsItsOwnControl) {
    frmFocus* first = openChild();
    frmFocus* second = openChild();
    first->log.clear();

    // Into the first child on the control it had: no event in either.
    QTest::mouseClick(first->Text1, Qt::LeftButton);
    settle();
    EXPECT_EQ(joined(first->log), "");
    EXPECT_EQ(joined(second->log), "");

    // Back into the second on another control: the focus moved within the second window.
    QTest::mouseClick(second->Text2, Qt::LeftButton);
    settle();
    EXPECT_EQ(joined(first->log), "");
    EXPECT_EQ(joined(second->log), "Text1_LostFocus Text2_GotFocus");
}

TEST_F(FocusEventsTest, ALeaveHandlerThatKeepsTheFocusRaisesNoEnter) {
    frmFocus* form = openWindow();
    QTest::keyClick(form->Text1, Qt::Key_Backtab);
    form->log.clear();
    form->onComboLeft = [form] {
        if (form->Combo1->ListIndex() < 0)
            form->Combo1->setFocus();
    };

    tab(); // refused: nothing chosen
    EXPECT_EQ(joined(form->log), "Combo1_LostFocus");
    EXPECT_EQ(QApplication::focusWidget(), form->Combo1);
    EXPECT_EQ(form->ActiveControl(), form->Combo1);

    form->log.clear();
    form->Combo1->setListIndex(0);
    tab(); // accepted
    EXPECT_EQ(joined(form->log), "Combo1_LostFocus Text1_GotFocus");
}

#include "focus_events_test.moc"
