/*
 * Tests the layout-pass checks. controlsOf lists a window's named controls, and a LayoutPass
 * records each control the layout places, leaves or looks up. When the pass goes out of scope it
 * reports every shown control that had no place. During the pass it reports a placed name that is
 * not a control. The same file checks overlap declarations and the messages of the test::control
 * lookup helper. It also checks that, outside RecordedFaults, a fault fails the running test with
 * a prefix naming its kind.
 */
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/layout_pass.h"
#include "support/recorded_faults.h"
#include "support/window_controls.h"

#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ovane;
using namespace ovane::forms;

namespace {

// A small window: a label and a box, a frame holding a button, a tab control with a page,
// and a hidden helper box.
struct SmallWindow {
    // Members are built in declaration order, so form exists before any control takes it as
    // parent.
    Form form{QStringLiteral("frmSmall")};
    Label* label = new Label(&form, QStringLiteral("Label1"), QStringLiteral("Nom"));
    TextBox* box = new TextBox(&form, QStringLiteral("txtFields"));
    Frame* frame = new Frame(&form, QStringLiteral("Frame1"));
    CommandButton* button = new CommandButton(frame, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    TabControl* tabs = new TabControl(&form, QStringLiteral("SSTab1"));
    // Made without a parent; addTab below gives it one.
    QWidget* page = new QWidget;
    TextBox* pageBox = new TextBox(page, QStringLiteral("TxtDebut"));
    TextBox* hidden = new TextBox(&form, QStringLiteral("Text1"));

    SmallWindow() {
        // The form is a member here, not a heap object, so it must not delete itself on unload.
        form.setDeleteOnUnload(false);
        setControlIndex(box, 1);
        page->setObjectName(QStringLiteral("Page1"));
        tabs->addTab(page, QStringLiteral("Dates"));
        hidden->hide();
    }
};

} // namespace

TEST(LayoutPass, ControlsOfAWindowAreItsNamedControlsNotTheirParts) {
    SmallWindow w;
    QStringList keys;
    for (QWidget* c : controlsOf(w.form))
        keys.append(controlKey(c));
    keys.sort();
    // The page's box is absent because it belongs to the page, and the tab control's internal
    // parts are absent too. The hidden Text1 is listed, and the indexed box appears as
    // "txtFields(1)".
    EXPECT_EQ(keys, (QStringList{"Frame1", "Label1", "SSTab1", "Text1", "cmdOK", "txtFields(1)"}));
    ASSERT_EQ(controlsOf(*w.page).size(), 1);
    EXPECT_EQ(controlsOf(*w.page).front(), w.pageBox);
}

TEST(LayoutPass, EveryShownControlPlacedOrLeftIsNoFault) {
    SmallWindow w;
    ovane::test::RecordedFaults log;
    {
        LayoutPass pass(w.form);
        pass.place(w.label);
        // The box is never placed, yet no fault follows, so a lookup through control() counts as
        // placing it. The hidden Text1 is neither placed nor left and is not reported either.
        EXPECT_EQ(pass.control(QStringLiteral("txtFields"), 1), w.box);
        pass.place(w.frame);
        pass.place(w.button);
        pass.leave(w.tabs);
    }
    {
        LayoutPass pagePass(*w.page);
        pagePass.place(w.pageBox);
    }
    EXPECT_TRUE(log.faults.isEmpty()) << log.faults.join('\n').toStdString();
}

TEST(LayoutPass, AControlWithoutAPlaceOrAPlaceWithoutAControlIsAFault) {
    SmallWindow w;
    ovane::test::RecordedFaults log;
    {
        LayoutPass pass(w.form);
        pass.place(w.label);
        pass.place(w.frame);
        pass.place(w.tabs);
        EXPECT_EQ(pass.control(QStringLiteral("txtFields"), 2), nullptr);
        pass.place(nullptr);
    }
    // Lookups that fail and null placements are reported as they happen. Unplaced controls are
    // reported when the pass ends, so they come last, and the hidden Text1 is still exempt.
    EXPECT_EQ(log.faults,
              (QStringList{"frmSmall: the layout places txtFields(2), which is no control here",
                           "frmSmall: the layout places a control that does not exist",
                           "frmSmall: the layout gives no place to txtFields(1)",
                           "frmSmall: the layout gives no place to cmdOK"}));
    log.faults.clear();
    { LayoutPass pagePass(*w.page); }
    EXPECT_EQ(log.faults, QStringList{"frmSmall, Page1: the layout gives no place to TxtDebut"});
}

TEST(LayoutPass, OverlapsAreAllowedOnlyWhereDeclared) {
    SmallWindow w;
    EXPECT_FALSE(overlapAllowed(w.label, w.box));
    mayOverlap(w.label, w.box);
    EXPECT_TRUE(overlapAllowed(w.label, w.box));
    // One declaration allows the pair in either order, and only that pair.
    EXPECT_TRUE(overlapAllowed(w.box, w.label));
    EXPECT_FALSE(overlapAllowed(w.label, w.frame));
}

TEST(WindowControls, FindsAControlByNameAndSaysWhyWhenItCannot) {
    SmallWindow w;
    EXPECT_EQ(test::control<TextBox>(w.form, QStringLiteral("txtFields"), 1), w.box);
    EXPECT_EQ(test::control<CommandButton>(w.form, QStringLiteral("cmdOK")), w.button);
    auto messageOf = [](auto&& find) {
        try {
            find();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    // An index in the request appears in the message as "(1)". A name that exists only with an
    // index, asked for without one, is not found.
    EXPECT_EQ(messageOf([&] { test::control<TextBox>(w.form, QStringLiteral("txtField"), 1); }),
              "frmSmall has no control named txtField(1)");
    EXPECT_EQ(messageOf([&] { test::control<TextBox>(w.form, QStringLiteral("txtFields")); }),
              "frmSmall has no control named txtFields");
    EXPECT_EQ(messageOf([&] { test::control<ComboBox>(w.form, QStringLiteral("Label1")); }),
              "Label1 of frmSmall is a ovane::forms::Label, not a ovane::forms::ComboBox");
    // The lookup reaches controls inside the frame, so a second Text1 there makes the name
    // ambiguous.
    new TextBox(w.frame, QStringLiteral("Text1"));
    EXPECT_EQ(messageOf([&] { test::control<TextBox>(w.form, QStringLiteral("Text1")); }),
              "frmSmall has two controls named Text1");
}

TEST(WindowControls, FindsAControlThatIsNoWidget) {
    SmallWindow w;
    auto* timer = new QTimer(&w.form);
    timer->setObjectName(QStringLiteral("Timer1"));
    EXPECT_EQ(test::control<QTimer>(w.form, QStringLiteral("Timer1")), timer);
    auto messageOf = [&](const QString& name, int index) {
        try {
            test::control<QTimer>(w.form, name, index);
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    // An index of -1 asks for the control without an index, and an index on a control that has
    // none is not found.
    EXPECT_EQ(messageOf(QStringLiteral("Timer2"), -1), "frmSmall has no control named Timer2");
    EXPECT_EQ(messageOf(QStringLiteral("Timer1"), 1), "frmSmall has no control named Timer1(1)");
    EXPECT_EQ(messageOf(QStringLiteral("Label1"), -1),
              "Label1 of frmSmall is a ovane::forms::Label, not a QTimer");
}

// A test fails on a layout fault with a sentence that names it as one, and a test that
// records faults for a while gives the failing handler back as it was, kinds included.
TEST(LayoutPass, AFaultFailsTheTestAsALayoutFault) {
    EXPECT_NONFATAL_FAILURE(
        {
            SmallWindow w;
            LayoutPass pass(w.form);
            pass.place(w.label);
            pass.place(w.box);
            pass.place(w.frame);
            pass.place(w.tabs);
        },
        "layout fault: frmSmall: the layout gives no place to cmdOK");
    { ovane::test::RecordedFaults log; } // recorded for a while, then given back
    EXPECT_NONFATAL_FAILURE(
        {
            SmallWindow w;
            LayoutPass pass(w.form);
            pass.control(QStringLiteral("Label2"));
            pass.leave(w.label);
            pass.leave(w.box);
            pass.leave(w.frame);
            pass.leave(w.button);
            pass.leave(w.tabs);
        },
        "layout fault: frmSmall: the layout places Label2, which is no control here");
    // Wiring faults take the same route with their own "wiring fault:" prefix.
    EXPECT_NONFATAL_FAILURE(detail::reportWiringFault(QStringLiteral("frmSmall: Command9_Click "
                                                                     "is wired to no control")),
                            "wiring fault: frmSmall: Command9_Click is wired to no control");
}
