/*
 * Tests the RealMessageBox helper, which lets real QMessageBox dialogs open and answers them with
 * queued key presses. Each box is recorded with its text, title, icon, captions, the key used and
 * the owner window. While it lives it takes over from a MsgBoxResponder; the responder receives
 * messages again afterwards. The tests also check that focus and activation return to the window
 * after the box, and that a key leaving the box open or an unused answer fails the test. Finally
 * they check the cursor shown during a long operation.
 */
#include "support/real_message_box.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ovane::forms;
using ovane::test::RealMessageBox;

// Return picks the default button: OK, or Yes when there is one. Alt+O and Alt+N match the "&Oui"
// and "&Non" mnemonics, and Escape gives OK when OK is the only button.
TEST(RealMessageBox, EachKeyAnswersTheBoxAsTheTeacherPressesIt) {
    struct Case {
        MsgButtons buttons;
        QKeyCombination key;
        MsgResult result;
    };
    const Case cases[] = {
        {MsgButtons::OK, Qt::Key_Return, MsgResult::OK},
        {MsgButtons::OK, Qt::Key_Escape, MsgResult::OK},
        {MsgButtons::OKCancel, Qt::Key_Return, MsgResult::OK},
        {MsgButtons::OKCancel, Qt::Key_Escape, MsgResult::Cancel},
        {MsgButtons::YesNo, Qt::Key_Return, MsgResult::Yes},
        {MsgButtons::YesNo, Qt::ALT | Qt::Key_O, MsgResult::Yes},
        {MsgButtons::YesNo, Qt::ALT | Qt::Key_N, MsgResult::No},
        {MsgButtons::YesNoCancel, Qt::Key_Return, MsgResult::Yes},
        {MsgButtons::YesNoCancel, Qt::ALT | Qt::Key_N, MsgResult::No},
        {MsgButtons::YesNoCancel, Qt::Key_Escape, MsgResult::Cancel},
    };
    for (const Case& c : cases) {
        // The portable text of the key, such as "Alt+N", "Return" or "Esc", is what the helper
        // records as the answer.
        const QString key = QKeySequence(c.key).toString(QKeySequence::PortableText);
        SCOPED_TRACE(key.toStdString());
        RealMessageBox boxes;
        boxes.answer(c.key);
        EXPECT_EQ(MsgBox(QStringLiteral("Voulez vous enregistrer ?"), c.buttons, MsgIcon::Question,
                         QStringLiteral("Enregistrement")),
                  c.result);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        const auto& seen = boxes.boxes()[0];
        EXPECT_EQ(seen.text, QStringLiteral("Voulez vous enregistrer ?"));
        EXPECT_EQ(seen.title, QStringLiteral("Enregistrement"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.answer, key);
        QStringList captions = seen.buttons;
        captions.sort();
        // Indexed by the MsgButtons value, so the four entries follow the enum's order from OK to
        // YesNoCancel. Sorting puts "&" captions first and "Annuler" before "OK".
        const QStringList expected[] = {
            {"OK"}, {"Annuler", "OK"}, {"&Non", "&Oui"}, {"&Non", "&Oui", "Annuler"}};
        EXPECT_EQ(captions, expected[static_cast<int>(c.buttons)]);
    }
}

// Only one answer is queued. The second box gets Return, which gives Yes, and the outer responder
// records nothing while the helper lives.
TEST(RealMessageBox, OpensOverTheScriptedResponderAndAnswersInOrder) {
    MsgBoxResponder responder; // as the fixtures hold one
    {
        RealMessageBox boxes;
        boxes.answer(Qt::ALT | Qt::Key_N);
        EXPECT_EQ(MsgBox(QStringLiteral("un"), MsgButtons::YesNo), MsgResult::No);
        EXPECT_EQ(MsgBox(QStringLiteral("deux"), MsgButtons::YesNo), MsgResult::Yes); // Enter
        EXPECT_EQ(boxes.texts(), (QStringList{"un", "deux"}));
        EXPECT_EQ(boxes.boxes()[1].answer, QStringLiteral("Return"));
    }
    EXPECT_TRUE(responder.messages().empty());
    MsgBox(QStringLiteral("trois")); // scripted again
    EXPECT_EQ(responder.texts(), QStringList{"trois"});
}

// Over a window of the program, or over a modal one (a login, a dialog).
TEST(RealMessageBox, TheFocusComesBackToTheControlThatHadIt) {
    // Runs once over an ordinary window and once over an application-modal one such as a login.
    for (const Qt::WindowModality modality : {Qt::NonModal, Qt::ApplicationModal}) {
        SCOPED_TRACE(modality == Qt::NonModal ? "window" : "modal window");
        QWidget window;
        window.setWindowModality(modality);
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), second);

        RealMessageBox boxes;
        QWidget* focusWhileOpen = second;
        // Runs while the box is open, to check that the box, not the window, holds activation and
        // focus.
        boxes.onNext([&](QMessageBox& box) {
            focusWhileOpen = QApplication::focusWidget();
            EXPECT_EQ(QApplication::activeWindow(), &box);
        });
        MsgBox(QStringLiteral("Info"));
        boxes.waitForFocusBack();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].owner, &window);
        EXPECT_NE(focusWhileOpen, second) << "the box had the focus while it was open";
        EXPECT_EQ(QApplication::activeWindow(), &window);
        // After the box closes, focus is expected back on the second line edit, not on the
        // window's first control.
        EXPECT_EQ(QApplication::focusWidget(), second);
    }
}

// The click that raised the box may open a drop-down list once it is answered: the window
// is active again when the list closes, as the window manager makes it.
TEST(RealMessageBox, AListOpenedAfterTheBoxLeavesTheWindowActiveOnceClosed) {
    QWidget window;
    auto* list = new QComboBox(&window);
    list->addItems({"MARTIN", "DURAND"});
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list->setFocus();

    RealMessageBox boxes;
    MsgBox(QStringLiteral("Voulez vous enregistrer ?"), MsgButtons::YesNo);
    // The list opens after MsgBox has returned; waitForFocusBack is only called afterwards.
    list->showPopup();
    boxes.waitForFocusBack();
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_Escape);
    // Polls, because activation comes back through window events only after the popup has closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
    EXPECT_EQ(QApplication::focusWidget(), list);
}

// EXPECT_NONFATAL_FAILURE passes only when the block reports a failure containing the given text.
// Alt+X matches no mnemonic, so the box stays open.
TEST(RealMessageBox, AKeyThatLeavesTheBoxOpenOrAnAnswerUnusedFails) {
    EXPECT_NONFATAL_FAILURE(
        {
            RealMessageBox boxes;
            boxes.answer(Qt::ALT | Qt::Key_X);
            MsgBox(QStringLiteral("Info"));
        },
        "stayed open on Alt+X");
    // No MsgBox is called in this block, so the unused Escape can only be reported when `boxes`
    // goes out of scope.
    EXPECT_NONFATAL_FAILURE(
        {
            RealMessageBox boxes;
            boxes.answer(Qt::Key_Escape);
        },
        "no message box came for the answers Esc");
}

// A message shown during a long operation has the ordinary pointer; the hourglass comes back
// when it is answered.
TEST(RealMessageBox, AMessageDuringALongOperationHasTheOrdinaryPointer) {
    // Holds the wait cursor for the whole test. The box must show the arrow, and the wait cursor
    // must still be the override afterwards.
    const HourglassCursor longOperation;
    RealMessageBox boxes;
    Qt::CursorShape whileShown = Qt::WaitCursor;
    boxes.onNext([&](QMessageBox&) { whileShown = QApplication::overrideCursor()->shape(); });
    MsgBox(QStringLiteral("Une question"));
    EXPECT_EQ(whileShown, Qt::ArrowCursor);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}
