/*
 * Tests MsgBox at three levels: real Qt boxes answered by a zero-delay timer, the scripted
 * MsgBoxResponder that answers and records without showing anything, and where RealMessageBox
 * finds a real box placed. For a real box, answerNextBox is armed before MsgBox is called, because
 * MsgBox blocks in the box's modal loop. The timer's callback then runs inside that loop, reads
 * the box and presses a button. The placement tests build a window or an MDI main window and note
 * the box's frame from RealMessageBox's onNext hook. They compare that frame with the owner's
 * centre, clamped to the screen's available area.
 */
#include "platform/forms/msgbox.h"

#include "platform/forms/form.h"
#include "support/real_message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>

using namespace ovane::forms;

namespace {

// Waits for the message box, notes what it shows and presses the button captioned `press`
// (or Escape when empty).
struct BoxSeen {
    QString title, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// `seen` must outlive the callback; callers pass a local that lives until MsgBox returns, which is
// after the callback has run.
void answerNextBox(BoxSeen* seen, const QString& press) {
    QTimer::singleShot(0, [seen, press] {
        // The timer can fire before the box is on screen, so the active modal widget may still be
        // missing or not a QMessageBox.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Re-arms itself for the next event-loop pass, polling until the box has appeared.
            answerNextBox(seen, press);
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        // Captions keep their "&" mnemonic markers, such as "&Oui", and are recorded in the box's
        // own order.
        for (QAbstractButton* b : box->buttons())
            seen->buttons << b->text();
        if (press.isEmpty()) {
            // Escape lets QMessageBox choose its escape button; the cases expect OK for an OK-only
            // box and Cancel when Cancel exists.
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // Matches the caption exactly, "&" included, so a press of "Non" would click nothing and
        // the box would stay open.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press)
                b->click();
    });
}

} // namespace

TEST(MsgBoxDialog, ShowsFrenchButtonsAndGivesTheAnswer) {
    struct Case {
        MsgButtons buttons;
        QString press; // empty: Escape
        QStringList captions;
        MsgResult result;
    };
    // Each case gives the buttons, the caption to press (empty means Escape), the captions
    // expected, and the result. For example, YesNoCancel with Escape expects Cancel.
    const Case cases[] = {
        {MsgButtons::OK, "OK", {"OK"}, MsgResult::OK},
        {MsgButtons::OK, "", {"OK"}, MsgResult::OK},
        {MsgButtons::OKCancel, "Annuler", {"OK", "Annuler"}, MsgResult::Cancel},
        {MsgButtons::OKCancel, "", {"OK", "Annuler"}, MsgResult::Cancel},
        {MsgButtons::YesNo, "&Non", {"&Oui", "&Non"}, MsgResult::No},
        {MsgButtons::YesNoCancel, "&Oui", {"&Oui", "&Non", "Annuler"}, MsgResult::Yes},
        {MsgButtons::YesNoCancel, "", {"&Oui", "&Non", "Annuler"}, MsgResult::Cancel},
    };
    for (const Case& c : cases) {
        BoxSeen seen;
        // Armed before MsgBox, which does not return until the callback has answered the box.
        answerNextBox(&seen, c.press);
        const MsgResult r =
            MsgBox(QStringLiteral("Voulez vous enregistrer ?"), c.buttons, MsgIcon::Question);
        EXPECT_EQ(r, c.result) << c.press.toStdString();
        // No title is passed, so the test expects the default title "Ovane".
        EXPECT_EQ(seen.title, QStringLiteral("Ovane"));
        EXPECT_EQ(seen.text, QStringLiteral("Voulez vous enregistrer ?"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        // Both lists are sorted so that the platform's button order does not matter, only the set
        // of captions.
        QStringList sorted = seen.buttons, expected = c.captions;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected);
    }
}

// The one queued answer, No, is used by the first message. After that the test expects Yes for
// YesNoCancel and OK for OKCancel, with no box shown.
TEST(MsgBoxResponder, AnswersInOrderThenByDefaultAndRecordsEverything) {
    MsgBoxResponder responder;
    responder.answer(MsgResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("un"), MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(MsgBox(QStringLiteral("deux"), MsgButtons::YesNoCancel), MsgResult::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("trois"), MsgButtons::OKCancel, MsgIcon::Critical,
                     QStringLiteral("Erreur")),
              MsgResult::OK);
    // ASSERT rather than EXPECT, so that messages()[2] is only read when three messages were
    // recorded.
    ASSERT_EQ(responder.texts(), (QStringList{"un", "deux", "trois"}));
    EXPECT_EQ(responder.messages()[2].title, QStringLiteral("Erreur"));
    EXPECT_EQ(responder.messages()[2].icon, MsgIcon::Critical);
    // The first message passed no title, so the default is what gets recorded.
    EXPECT_EQ(responder.messages()[0].title, QStringLiteral("Ovane"));
}

// The action set by onNext receives the shown message as it appears. A responder created later
// takes over while it lives, and the outer one records nothing in that time.
TEST(MsgBoxResponder, ActionRunsWhenTheMessageShowsAndInnerResponderWins) {
    MsgBoxResponder outer;
    QString seen;
    outer.onNext([&](const ShownMessage& m) { seen = m.text; });
    MsgBox(QStringLiteral("a"));
    EXPECT_EQ(seen, QStringLiteral("a"));
    {
        MsgBoxResponder inner;
        inner.answer(MsgResult::Cancel);
        EXPECT_EQ(MsgBox(QStringLiteral("b"), MsgButtons::OKCancel), MsgResult::Cancel);
        // Message "b" goes only to the inner responder.
        EXPECT_EQ(inner.texts(), QStringList{"b"});
    }
    MsgBox(QStringLiteral("c"));
    // Once the inner responder is gone, "c" falls back to the outer one; "b" is missing from its
    // list.
    EXPECT_EQ(outer.texts(), (QStringList{"a", "c"}));
}

namespace {

// Where a message box lies: its frame, seen while it is open.
struct BoxPlace {
    QRect frame;
    QRect screen;
};

// Notes where the next box lies into `place`.
void notePlaceOfNextBox(ovane::test::RealMessageBox& boxes, BoxPlace& place) {
    // Captures `place` by reference, so it must outlive the box; it is declared before MsgBox is
    // called. frameGeometry includes the decorations, and availableGeometry leaves out panels.
    boxes.onNext([&place](QMessageBox& box) {
        place = {box.frameGeometry(), box.screen()->availableGeometry()};
    });
}

} // namespace

// A message opened from a window lies centred on it, the window it was opened over (the main
// window for a child of it), and wholly on the screen even when that window is at its edge.
TEST(MsgBoxPlace, CentredOnItsOwnerAndWhollyOnTheScreen) {
    // The edge cases are built from the primary screen's available area, so they stick out
    // whichever screen size the test runs on.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* where;
        QRect window; // the frame of the window the box is opened over
        bool mdiChild;
    } cases[] = {
        {"a window in the middle", QRect(500, 300, 600, 400), false},
        {"a window at the right edge", QRect(screen.right() - 150, 200, 300, 300), false},
        {"a window at the bottom left corner", QRect(-20, screen.bottom() - 80, 250, 200), false},
        {"a child of a main window on the right", QRect(900, 100, 700, 500), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A fresh main window for each case; the MDI area and layout are its children and are
        // destroyed with it.
        QWidget main;
        main.setWindowTitle(QStringLiteral("Ovane"));
        auto* area = new QMdiArea(&main);
        auto* layout = new QVBoxLayout(&main);
        layout->addWidget(area);
        Form child(QStringLiteral("frmChild"), c.mdiChild ? FormKind::MdiChild : FormKind::Window);
        child.setCaption(QStringLiteral("SAISIE"));
        QWidget* owner = &child;
        // For an MDI child the test expects the owner to be the main window, placed at the case's
        // rectangle, not the 300x200 sub-window.
        if (c.mdiChild) {
            setMdiArea(area);
            main.move(c.window.topLeft());
            main.resize(c.window.size());
            main.show();
            owner = &main;
            child.Show();
            child.subWindow()->resize(300, 200);
        } else {
            child.Show();
            child.move(c.window.topLeft());
            child.resize(c.window.size());
        }
        owner->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
        // Gives the move and activation time to settle before the box is placed.
        QTest::qWait(50);

        ovane::test::RealMessageBox boxes;
        BoxPlace place;
        notePlaceOfNextBox(boxes, place);
        MsgBox(QStringLiteral("La note n'est pas valable !"));
        boxes.waitForFocusBack();
        // Cleared before `main`, and so `area`, is destroyed at the end of the iteration.
        setMdiArea(nullptr);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        // The owner recorded for the box must be the window the test expects it centred on.
        EXPECT_EQ(boxes.boxes()[0].owner, owner);
        EXPECT_TRUE(place.screen.contains(place.frame))
            << "box " << place.frame.x() << "," << place.frame.y() << " " << place.frame.width()
            << "x" << place.frame.height();
        // Centred where the screen leaves room: on the owner's frame, else against the edge.
        const QRect ownerFrame = owner->frameGeometry();
        const QRect centred(QPoint(), place.frame.size());
        // The box's own frame is centred on the owner's frame centre, then clamped to the screen.
        // Example on a 1920-pixel-wide screen: owner (1769,200,300,300) has centre x 1918. A
        // 400-wide box gives left 1918-199=1719. This is clamped to 1919-400+1=1520.
        QRect expected = centred.translated(ownerFrame.center() - centred.center());
        expected.moveLeft(std::clamp(expected.left(), place.screen.left(),
                                     place.screen.right() - expected.width() + 1));
        expected.moveTop(std::clamp(expected.top(), place.screen.top(),
                                    place.screen.bottom() - expected.height() + 1));
        // A two-pixel Manhattan tolerance absorbs the rounding of QRect centres and frame sizes.
        EXPECT_LE((place.frame.topLeft() - expected.topLeft()).manhattanLength(), 2)
            << "box at " << place.frame.x() << "," << place.frame.y() << ", centred at "
            << expected.x() << "," << expected.y();
    }
}

// A message that follows another at once comes before the window manager has given the
// activation back to the window: it lies over that window too.
TEST(MsgBoxPlace, TheSecondOfTwoMessagesIsOverTheSameWindow) {
    Form window(QStringLiteral("frmLogin"));
    window.Show();
    window.move(200, 200);
    window.resize(400, 300);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ovane::test::RealMessageBox boxes;
    // The second MsgBox follows at once, before activation has come back to the window; both boxes
    // are expected to be owned by it.
    MsgBox(QStringLiteral("Vous devez sélectionner un relevé trimestriel et la classe"));
    MsgBox(QStringLiteral("Attention vous avez activé une période d'examen différente"));
    boxes.waitForFocusBack();
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].owner, &window);
    EXPECT_EQ(boxes.boxes()[1].owner, &window);
    // Once both boxes are answered, activation is expected back on the window.
    EXPECT_EQ(QApplication::activeWindow(), &window);
}
