/*
 * Tests the form layer by having frmLog append the name of each life-cycle hook and control
 * handler it runs to a string list, driving forms through loading, showing, hiding, closing,
 * unloading, modal display, an MDI area and real input, and comparing that list with the expected
 * sequence. frmFaults applies one chosen wrong wiring in its constructor, and RecordedFaults
 * captures the fault text it produces. After each test the fixture unloads and deletes whatever is
 * still open. A form that was never loaded is not in openForms, so a test that makes one deletes
 * it itself.
 */
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/rich_text_edit.h"
#include "platform/forms/twips.h"
#include "support/recorded_faults.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ovane::forms;

namespace {

// A window that records its life cycle and its controls' events.
class frmLog : public Form {
    Q_OBJECT
public:
    explicit frmLog(FormKind kind = FormKind::Window) : Form(QStringLiteral("frmLog"), kind) {
        cmdOK = new CommandButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
        TxtMatiere = new TextBox(this, QStringLiteral("TxtMatière"));
        // Both boxes carry the same name and differ only by the index given here, which is what
        // lets the array wiring below hand txtFields_LostFocus the index of the box that fired.
        for (int i = 0; i < 2; ++i) {
            txtFields[i] = new TextBox(this, QStringLiteral("txtFields"));
            setControlIndex(txtFields[i], i);
        }
        lblInfo = new Label(this, QStringLiteral("lblInfo"), QStringLiteral("info"));
        setTwips(cmdOK, 100, 100, 1200, 400);
        setTwips(TxtMatiere, 100, 600, 1200, 300);
        setTwips(txtFields[0], 100, 1000, 1200, 300);
        setTwips(txtFields[1], 100, 1400, 1200, 300);
        setTwips(lblInfo, 100, 1800, 1200, 300);
        resize(300, 200);

        // The handler is a member-function pointer given as a template argument, and the control
        // it is wired to must match its name and event; AHandlerWiredWronglyIsAFault shows the
        // faults reported when it does not.
        onClick<&frmLog::cmdOK_Click>(cmdOK);
        onGotFocus<&frmLog::TxtMatiere_GotFocus>(TxtMatiere);
        onLostFocus<&frmLog::TxtMatiere_LostFocus>(TxtMatiere);
        onChange<&frmLog::TxtMatiere_Change>(TxtMatiere);
        onLostFocus<&frmLog::txtFields_LostFocus>(txtFields);
        onClick<&frmLog::lblInfo_Click>(lblInfo);
        onDblClick<&frmLog::lblInfo_DblClick>(lblInfo);
    }

    // Tests clear this after setup and compare it, or a prefix of it, against the exact order of
    // events.
    QStringList log;
    // Sets cancel in Form_QueryUnload, so Unload and close stop before Form_Unload runs.
    bool refuseQuery = false;
    // Sets cancel in Form_Unload, so Form_QueryUnload has already run when the refusal happens.
    bool refuseUnload = false;
    // Overwritten by each Form_QueryUnload, so it holds the mode of the latest unload attempt
    // only.
    UnloadMode lastMode = UnloadMode::FromCode;

    CommandButton* cmdOK;
    TextBox* TxtMatiere;
    TextBox* txtFields[2];
    Label* lblInfo;

    void Form_Load() override { log << QStringLiteral("Load"); }
    void Form_Activate() override { log << QStringLiteral("Activate"); }
    void Form_Deactivate() override { log << QStringLiteral("Deactivate"); }
    void Form_Resize() override { log << QStringLiteral("Resize"); }
    void Form_QueryUnload(bool& cancel, UnloadMode mode) override {
        log << QStringLiteral("QueryUnload");
        lastMode = mode;
        cancel = refuseQuery;
    }
    void Form_Unload(bool& cancel) override {
        log << QStringLiteral("Unload");
        cancel = refuseUnload;
    }

    // Called by name.
    Q_INVOKABLE void Refresh() { log << QStringLiteral("Refresh"); }
    // Q_INVOKABLE puts these in Qt's meta-object table, which is where callByName finds them; an
    // argument passed by name arrives here, so a call with 3 logs "Select(3)".
    Q_INVOKABLE void Select(int index) { log << QStringLiteral("Select(%1)").arg(index); }

private:
    void cmdOK_Click() { log << QStringLiteral("cmdOK_Click"); }
    void TxtMatiere_GotFocus() { log << QStringLiteral("TxtMatiere_GotFocus"); }
    void TxtMatiere_LostFocus() { log << QStringLiteral("TxtMatiere_LostFocus"); }
    void TxtMatiere_Change() { log << QStringLiteral("TxtMatiere_Change"); }
    // Receives the array index set by setControlIndex; a focus change out of txtFields[1] logs
    // "txtFields_LostFocus(1)".
    void txtFields_LostFocus(int index) {
        log << QStringLiteral("txtFields_LostFocus(%1)").arg(index);
    }
    void lblInfo_Click() { log << QStringLiteral("lblInfo_Click"); }
    void lblInfo_DblClick() { log << QStringLiteral("lblInfo_DblClick"); }
};

// Has no controls and no overrides, for tests where only a form's identity, name and place in
// openForms matter.
class frmOther : public Form {
    Q_OBJECT
public:
    frmOther() : Form(QStringLiteral("frmOther")) {}
};

// A window wired wrongly in one of several ways, chosen by the test.
class frmFaults : public Form {
    Q_OBJECT
public:
    using Wiring = void (frmFaults::*)();
    // The controls must exist before the wiring member runs, because every wiring function refers
    // to them; the chosen member is invoked on this.
    explicit frmFaults(Wiring wiring) : Form(QStringLiteral("frmFaults")) {
        Command1 = new CommandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"));
        Command2 = new CommandButton(this, QStringLiteral("Command2"), QStringLiteral("Annuler"));
        Label1 = new Label(this, QStringLiteral("Label1"), QStringLiteral("info"));
        for (int i = 0; i < 2; ++i)
            txtFields[i] = new TextBox(this, QStringLiteral("txtFields"));
        (this->*wiring)();
    }

    // The cast selects the single-widget overload, so a null control reaches the wiring check.
    void noControl() { onClick<&frmFaults::Command1_Click>(static_cast<QWidget*>(nullptr)); }
    void otherControl() { onClick<&frmFaults::Command1_Click>(Command2); }
    void twice() {
        onClick<&frmFaults::Command1_Click>(Command1);
        onClick<&frmFaults::Command1_Click>(Command1);
    }
    void missingEvent() { onChange<&frmFaults::Label1_Change>(Label1); }
    // elsewhere is a separate frmLog, so its cmdOK belongs to another window.
    void otherWindow() { onClick<&frmFaults::Command1_Click>(elsewhere.cmdOK); }
    // The constructor never calls setControlIndex on txtFields, so the indexed handler meets an
    // array without indices.
    void noIndex() { onLostFocus<&frmFaults::txtFields_LostFocus>(txtFields); }
    // Every element is null because of the empty brace initializer.
    void emptyArray() {
        TextBox* empty[2] = {};
        onLostFocus<&frmFaults::txtFields_LostFocus>(empty);
    }

    CommandButton* Command1;
    CommandButton* Command2;
    Label* Label1;
    TextBox* txtFields[2];
    // A complete frmLog that is built and destroyed together with this form.
    frmLog elsewhere;

private:
    void Command1_Click() {}
    void Label1_Change() {}
    void txtFields_LostFocus(int) {}
};

// Unloads whatever a test left open.
class FormTest : public ::testing::Test {
protected:
    // Deletion on unload is switched on so that every leftover form is freed. The posted
    // DeferredDelete events are flushed so that the deletions finish before the next test. The MDI
    // area is cleared because a test may have set one that lived on its stack.
    void TearDown() override {
        for (Form* f : openForms()) {
            f->setDeleteOnUnload(true);
            f->Unload(UnloadMode::AppWindows);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMdiArea(nullptr);
    }
};

} // namespace

// Hide followed by Show must not load the form again. Load, Resize and Activate must lead the log
// in that order, and Unload with no argument reports FromCode.
TEST_F(FormTest, LifeCycleRunsInOrderAndLoadsOnce) {
    auto* form = new frmLog;
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->Hide();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(form->log.count(QStringLiteral("Load")), 1);
    EXPECT_EQ(form->log.mid(0, 3), (QStringList{"Load", "Resize", "Activate"}));

    QPointer<frmLog> watch(form);
    form->log.clear();
    EXPECT_TRUE(form->Unload());
    EXPECT_EQ(form->log, (QStringList{"QueryUnload", "Unload"}));
    EXPECT_EQ(form->lastMode, UnloadMode::FromCode);
    EXPECT_TRUE(openForms().isEmpty());
    // Unload deletes the form only through a deferred delete, so the posted events are flushed
    // before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull()) << "an unloaded form is deleted";
}

// load() runs Form_Load and puts the form in openForms without showing it. Resizing the form while
// it is shown logs exactly one Resize.
TEST_F(FormTest, LoadWithoutShowAndResizeWhileShown) {
    frmLog* form = new frmLog;
    form->load();
    EXPECT_TRUE(form->isLoaded());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->log, QStringList{"Load"});
    EXPECT_EQ(openForms(), QList<Form*>{form});
    form->Show();
    form->log.clear();
    form->resize(400, 300);
    EXPECT_EQ(form->log.count(QStringLiteral("Resize")), 1);
}

TEST_F(FormTest, CancelKeepsTheFormLoadedAndShown) {
    struct Case {
        bool refuseQuery;
        bool refuseUnload;
        QStringList log;
    };
    // A refusal in QueryUnload stops before Form_Unload, so only "QueryUnload" is logged. A
    // refusal in Unload logs both names. Either way the form stays loaded, visible and open.
    const Case cases[] = {
        {true, false, {"QueryUnload"}},
        {false, true, {"QueryUnload", "Unload"}},
    };
    for (const Case& c : cases) {
        auto* form = new frmLog;
        form->Show();
        form->refuseQuery = c.refuseQuery;
        form->refuseUnload = c.refuseUnload;
        form->log.clear();
        EXPECT_FALSE(form->Unload());
        EXPECT_EQ(form->log, c.log);
        EXPECT_TRUE(form->isLoaded());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(openForms().contains(form));
        // Both refusals are lifted so the form unloads here and the fixture never meets a refusing
        // form.
        form->refuseQuery = form->refuseUnload = false;
        EXPECT_TRUE(form->Unload());
    }
}

// close() goes through Form_QueryUnload with FromControlMenu and returns false when that refuses,
// so the window stays visible.
TEST_F(FormTest, CloseBoxUnloadsAsTheUsersCloseAndCanBeRefused) {
    auto* form = new frmLog;
    form->Show();
    form->refuseQuery = true;
    EXPECT_FALSE(form->close());
    EXPECT_EQ(form->lastMode, UnloadMode::FromControlMenu);
    EXPECT_TRUE(form->isVisible());

    form->refuseQuery = false;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(form->lastMode, UnloadMode::FromControlMenu);
    EXPECT_FALSE(openForms().contains(form));
}

TEST_F(FormTest, ModalShowReturnsWhenTheFormHidesOrUnloads) {
    for (const bool unload : {false, true}) {
        auto* form = new frmLog;
        QPointer<frmLog> watch(form);
        bool wasModal = false;
        // A zero-delay timer fires inside the event loop that Show(ShowMode::Modal) runs, which is
        // when the form can be seen as the active modal widget.
        QTimer::singleShot(0, form, [&] {
            wasModal = QApplication::activeModalWidget() == form;
            if (unload)
                form->Unload();
            else
                form->Hide();
        });
        form->Show(ShowMode::Modal);
        EXPECT_TRUE(wasModal);
        // When unload is true the form is unloaded inside the modal loop, yet it must survive
        // until Show returns. After Hide it stays loaded and its modality is reset to NonModal.
        ASSERT_FALSE(watch.isNull()) << "deleted only after Show returns";
        EXPECT_EQ(form->isLoaded(), !unload);
        EXPECT_FALSE(form->isVisible());
        if (!unload) {
            EXPECT_EQ(form->windowModality(), Qt::NonModal);
            form->Unload();
        }
    }
}

// Closed by its close box while shown modally, a form leaves the other windows to the mouse
// as the window system delivers it (through the window, where a blocked window drops it).
TEST_F(FormTest, AModalFormClosedByItsCloseBoxFreesTheOtherWindows) {
    QWidget other;
    auto* field = new TextBox(&other, QStringLiteral("Text1"));
    field->setGeometry(10, 10, 100, 20);
    auto* button = new CommandButton(&other, QStringLiteral("Command1"));
    button->setGeometry(10, 40, 100, 20);
    other.resize(200, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // The button holds focus, so only a click that actually reaches the field can move focus to
    // it.
    button->setFocus();

    auto* form = new frmLog;
    bool wasModal = false;
    QTimer::singleShot(0, form, [&] {
        wasModal = QApplication::activeModalWidget() == form;
        form->close();
    });
    form->Show(ShowMode::Modal);
    ASSERT_TRUE(wasModal);
    // The modal form has gone, so the other window is activated again before the click, which must
    // no longer be blocked.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, field->geometry().center());
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(FormTest, UnloadFromFormLoadShowsNothing) {
    class frmRefusing : public Form {
    public:
        frmRefusing() : Form(QStringLiteral("frmRefusing")) {}
        // The unload happens during the load that Show triggers. Show(ShowMode::Modal) must then
        // return at once, leaving the form deleted or hidden and not open.
        void Form_Load() override { Unload(); }
    };
    auto* form = new frmRefusing;
    QPointer<frmRefusing> watch(form);
    form->Show(ShowMode::Modal); // must not block
    EXPECT_TRUE(watch.isNull() || !watch->isVisible());
    EXPECT_TRUE(openForms().isEmpty());
}

TEST_F(FormTest, DefaultInstanceIsSharedUntilUnloaded) {
    // The template overload keeps one instance per type and returns the same object on each call.
    // A form made with new is separate from it, so two forms are open.
    frmOther& first = defaultInstance<frmOther>();
    EXPECT_EQ(&first, &defaultInstance<frmOther>());
    first.Show();
    auto* other = new frmOther; // a new instance is its own window
    other->Show();
    EXPECT_NE(other, &first);
    EXPECT_EQ(openForms().size(), 2);
    first.Unload();
    // The unload is flushed through deferred delete, after which defaultInstance creates a new,
    // unloaded form and the separately made one is the only form left open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmOther& second = defaultInstance<frmOther>();
    EXPECT_FALSE(second.isLoaded()) << "a fresh default instance after unload";
    EXPECT_EQ(openForms(), QList<Form*>{other});
    delete &second; // never loaded: the fixture's unload of open forms does not reach it
}

TEST_F(FormTest, RegisteredFormsAreCreatedByName) {
    // The factory is stored under the name. createForm makes a new form on each call, while
    // defaultInstance by name returns the very object the template overload returns.
    registerForm(QStringLiteral("frmOther"), [] { return new frmOther; });
    Form* made = createForm(QStringLiteral("frmOther"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), QStringLiteral("frmOther"));
    EXPECT_TRUE(registeredForms().contains(QStringLiteral("frmOther")));
    delete made;
    Form* single = defaultInstance(QStringLiteral("frmOther"));
    EXPECT_EQ(single, defaultInstance(QStringLiteral("frmOther")));
    EXPECT_EQ(single, &defaultInstance<frmOther>());
    delete single; // never loaded: the fixture's unload of open forms does not reach it

    ovane::test::RecordedFaults recorded;
    // An unknown name yields nullptr from both lookups, and each lookup records the same fault, so
    // two identical entries are expected.
    EXPECT_EQ(createForm(QStringLiteral("frmInconnu")), nullptr);
    EXPECT_EQ(defaultInstance(QStringLiteral("frmInconnu")), nullptr);
    EXPECT_EQ(recorded.faults, QStringList(2, "no window is registered as frmInconnu"));
}

TEST_F(FormTest, OpenFormsInOpeningOrderWithNameAndState) {
    auto* a = new frmLog;
    auto* b = new frmOther;
    auto* c = new frmLog;
    b->Show();
    a->Show();
    c->load();
    // The order is the order of loading, not of construction. a was made first, but b was shown
    // first, and c, which is only loaded, comes last.
    ASSERT_EQ(openForms(), (QList<Form*>{b, a, c}));
    EXPECT_EQ(openForms()[0]->name(), QStringLiteral("frmOther"));
    EXPECT_EQ(openForms()[1]->name(), QStringLiteral("frmLog"));
    EXPECT_EQ(a->WindowState(), FormWindowState::Normal);
    // A form that is loaded but not shown, and a form that has been hidden, both report Hidden.
    EXPECT_EQ(c->WindowState(), FormWindowState::Hidden);
    a->setWindowStateTo(FormWindowState::Minimized);
    EXPECT_EQ(a->WindowState(), FormWindowState::Minimized);
    a->setWindowStateTo(FormWindowState::Maximized);
    EXPECT_EQ(a->WindowState(), FormWindowState::Maximized);
    b->Hide();
    EXPECT_EQ(b->WindowState(), FormWindowState::Hidden);
}

TEST_F(FormTest, UnloadAllStopsAtARefusingForm) {
    auto* a = new frmLog;
    auto* b = new frmLog;
    auto* c = new frmLog;
    for (Form* f : {static_cast<Form*>(a), static_cast<Form*>(b), static_cast<Form*>(c)})
        f->Show();
    b->refuseQuery = true;
    // The form passed as the second argument is kept and never queried. The others are unloaded
    // latest first: c goes, b refuses, the call stops and returns false, leaving {a, b}. A second
    // call with no refusal leaves {a}.
    EXPECT_FALSE(unloadAllForms(UnloadMode::FromMdiForm, a));
    EXPECT_EQ(c->lastMode, UnloadMode::FromMdiForm);
    EXPECT_EQ(openForms(), (QList<Form*>{a, b})) << "the latest unloaded, the refusing one kept";
    b->refuseQuery = false;
    EXPECT_TRUE(unloadAllForms(UnloadMode::FromMdiForm, a));
    EXPECT_EQ(openForms(), QList<Form*>{a});
    EXPECT_TRUE(a->log.filter(QStringLiteral("QueryUnload")).isEmpty());
}

TEST_F(FormTest, OperationsAreCalledByName) {
    auto* form = new frmLog;
    form->load();
    form->log.clear();
    EXPECT_TRUE(callByName(form, "Refresh"));
    // Form_Resize is declared in Form and overridden in frmLog, so a call by name runs the
    // override and logs "Resize". A null form makes callByName return false.
    EXPECT_TRUE(callByName(form, "Form_Resize")); // a base handler reaches the override
    EXPECT_TRUE(callByName(form, "Select", 3));
    EXPECT_FALSE(callByName(nullptr, "Refresh"));
    EXPECT_EQ(form->log, (QStringList{"Refresh", "Resize", "Select(3)"}));
}

TEST_F(FormTest, AWindowThatLacksAnOperationCalledByNameIsAFault) {
    ovane::test::RecordedFaults recorded;
    // The third argument lists operations that will be called by name. createForm checks them, and
    // the form's own name, against the form the factory builds, so both checks run at creation and
    // the form can be deleted at once.
    registerForm(QStringLiteral("frmLog"), [] { return new frmLog; },
                 {QStringLiteral("Refresh"), QStringLiteral("Form_Resize")});
    registerForm(QStringLiteral("frmMisnamed"), [] { return new frmOther; });
    registerForm(QStringLiteral("frmWithoutOperation"), [] { return new frmLog; },
                 {QStringLiteral("Command1_Click")});
    delete createForm(QStringLiteral("frmLog"));
    EXPECT_EQ(recorded.faults, QStringList{}) << "every operation there";

    delete createForm(QStringLiteral("frmMisnamed"));
    delete createForm(QStringLiteral("frmWithoutOperation"));
    auto* form = new frmLog;
    EXPECT_FALSE(callByName(form, "Absent"));
    delete form;
    // Faults arrive in creation order: the name mismatch, then for frmWithoutOperation the name
    // mismatch and the missing operation, then the failed direct call. The direct call's message
    // names the operation with its parentheses.
    EXPECT_EQ(
        recorded.faults,
        (QStringList{"the window registered as frmMisnamed is named frmOther",
                     "the window registered as frmWithoutOperation is named frmLog",
                     "frmWithoutOperation: no operation Command1_Click, which is called by name",
                     "frmLog: no operation Absent(), which is called by name"}));
}

TEST_F(FormTest, AHandlerWiredWronglyIsAFault) {
    struct Case {
        frmFaults::Wiring wiring;
        QString fault;
    };
    const Case cases[] = {
        {&frmFaults::noControl, "frmFaults: Command1_Click is wired to no control"},
        {&frmFaults::otherControl,
         "frmFaults: Command1_Click is wired to Command2, whose handler is Command2_Click"},
        {&frmFaults::twice, "frmFaults: Command1_Click is wired twice"},
        {&frmFaults::missingEvent,
         "frmFaults: Label1_Change is wired to Label1, which has no such event"},
        {&frmFaults::otherWindow, "frmFaults: Command1_Click is wired to cmdOK of another window"},
        {&frmFaults::noIndex, "frmFaults: txtFields_LostFocus takes an index, and txtFields "
                              "has none"},
        {&frmFaults::emptyArray, "frmFaults: txtFields_LostFocus is wired to an empty control "
                                 "array"},
    };
    // The form lives only for one iteration, and only the first recorded fault is compared, so any
    // faults that follow do not affect the case.
    for (const Case& c : cases) {
        ovane::test::RecordedFaults recorded;
        frmFaults form(c.wiring);
        ASSERT_FALSE(recorded.faults.isEmpty()) << c.fault.toStdString();
        EXPECT_EQ(recorded.faults.first(), c.fault);
    }
}

TEST_F(FormTest, ControlEventsReachTheirHandlers) {
    auto* form = new frmLog;
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->log.clear();

    // Tracing the inputs: entering TxtMatiere logs GotFocus, the two typed characters log two
    // Change entries, moving to txtFields[1] logs TxtMatiere_LostFocus, and moving on to
    // txtFields[0] logs index 1.
    QTest::mouseClick(form->cmdOK, Qt::LeftButton);
    form->TxtMatiere->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->TxtMatiere, QStringLiteral("ab"));
    form->txtFields[1]->setFocus(Qt::TabFocusReason);
    form->txtFields[0]->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form->lblInfo, Qt::LeftButton);
    QTest::mouseDClick(form->lblInfo, Qt::LeftButton);

    EXPECT_EQ(
        form->log.mid(0, 7),
        (QStringList{"cmdOK_Click", "TxtMatiere_GotFocus", "TxtMatiere_Change", "TxtMatiere_Change",
                     "TxtMatiere_LostFocus", "txtFields_LostFocus(1)", "lblInfo_Click"}));
    // Only the double click's presence is checked, so the entries around it are not fixed by this
    // test.
    EXPECT_TRUE(form->log.contains(QStringLiteral("lblInfo_DblClick")));
}

TEST_F(FormTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    auto* form = new frmLog;
    auto* cancel = new CommandButton(form, QStringLiteral("cmdAnnuler"), QStringLiteral("Annuler"));
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
    form->cmdOK->setDefaultButton(true);
    cancel->setCancelButton(true);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->TxtMatiere->setFocus();
    form->log.clear();
    // Enter in a text box clicks the default button once, and Escape in another box clicks the
    // cancel button once.
    QTest::keyClick(form->TxtMatiere, Qt::Key_Return);
    QTest::keyClick(form->txtFields[0], Qt::Key_Escape);
    EXPECT_EQ(form->log.count(QStringLiteral("cmdOK_Click")), 1);
    EXPECT_EQ(cancelled, 1);
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return); // a focused button takes Enter for itself
    EXPECT_EQ(cancelled, 2);
    EXPECT_EQ(form->log.count(QStringLiteral("cmdOK_Click")), 1);
}

TEST_F(FormTest, MdiChildLivesInTheAreaAndReportsItsFrame) {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // The area is set before the child is made so the child opens inside it; the fixture clears it
    // again.
    setMdiArea(&area);
    auto* child = new frmLog(FormKind::MdiChild);
    child->setCaption(QStringLiteral("Bilan 1"));
    child->load();
    // Taking the sub-window geometry checked below, each twip value divided by 15 gives a pixel:
    // 300 gives 20, 450 gives 30, 6000 gives 400 and 4500 gives 300.
    child->Move(300, 450, 6000, 4500);
    const float scaleBeforeShow = child->ScaleWidth(); // a layout from Form_Load reads it
    child->Show();
    // ScaleWidth read after load but before Show must match the value once shown.
    EXPECT_EQ(child->ScaleWidth(), scaleBeforeShow);
    ASSERT_TRUE(child->isMdiChild());
    QMdiSubWindow* sub = child->subWindow();
    EXPECT_EQ(sub->mdiArea(), &area);
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Bilan 1"));
    EXPECT_EQ(child->Left(), 300.0f);
    EXPECT_EQ(child->Width(), 6000.0f);
    EXPECT_EQ(sub->geometry(), QRect(20, 30, 400, 300));
    EXPECT_LT(child->ScaleWidth(), child->Width()) << "the client area is inside the frame";
    EXPECT_EQ(activeMdiForm(), child);
    EXPECT_EQ(child->log.mid(0, 3), (QStringList{"Load", "Resize", "Activate"}));

    auto* second = new frmLog(FormKind::MdiChild);
    second->Show();
    EXPECT_EQ(activeMdiForm(), second);
    // Showing a second child makes it the active MDI form, and the first child receives exactly
    // one Deactivate.
    EXPECT_EQ(child->log.count(QStringLiteral("Deactivate")), 1);
    EXPECT_EQ(second->log.last(), QStringLiteral("Activate"));

    // The frame's close box: refused, then accepted.
    second->refuseQuery = true;
    // Closing the frame goes through Form_QueryUnload with FromControlMenu, and a refusal keeps
    // the form loaded.
    second->subWindow()->close();
    EXPECT_TRUE(second->isLoaded());
    EXPECT_EQ(second->lastMode, UnloadMode::FromControlMenu);
    second->refuseQuery = false;
    QPointer<QMdiSubWindow> secondFrame(second->subWindow());
    second->subWindow()->close();
    // Once the unload is accepted, the frame goes through deferred deletion, so the flush is
    // needed before the QPointer becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(secondFrame.isNull());
    EXPECT_EQ(openForms(), QList<Form*>{child});
    child->setWindowStateTo(FormWindowState::Minimized);
    EXPECT_EQ(child->WindowState(), FormWindowState::Minimized);

    // A form deleted outright takes its frame along.
    QPointer<QMdiSubWindow> childFrame(child->subWindow());
    // Deleting the form directly, without Unload, must also remove it from openForms and empty the
    // area.
    delete child;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(childFrame.isNull());
    EXPECT_TRUE(openForms().isEmpty());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// No area is set here, so an MdiChild shows as a top-level window of its own.
TEST_F(FormTest, AMdiChildWithoutAreaIsAWindowOfItsOwn) {
    auto* child = new frmLog(FormKind::MdiChild);
    child->Show();
    EXPECT_FALSE(child->isMdiChild());
    EXPECT_TRUE(child->isWindow());
    EXPECT_TRUE(child->isVisible());
}

// Alt with a letter that is no menu's key types nothing into a text box, as on the platform
// the program was designed for: a slip on the menu keys never replaces selected text. Keys
// without Alt still type, "#" and "@" included.
TEST_F(FormTest, AltWithALetterTypesNothingIntoTextBoxes) {
    Form window(QStringLiteral("frmKeys"));
    auto* box = new TextBox(&window, QStringLiteral("Text1"));
    auto* rich = new RichTextEdit(&window, QStringLiteral("RichTextBox1"));
    box->setGeometry(10, 10, 200, 24);
    rich->setGeometry(10, 40, 200, 80);
    window.resize(240, 140);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QWidget* target : {static_cast<QWidget*>(box), static_cast<QWidget*>(rich)}) {
        SCOPED_TRACE(target->objectName().toStdString());
        target->setFocus();
        QTest::keyClicks(target, QStringLiteral("Bon travail #1 @"));
        // Shift+Home selects the whole typed line, so any character typed by the Alt keys below
        // would replace it and change the text.
        QTest::keyClick(target, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(target, Qt::Key_C, Qt::AltModifier);
        QTest::keyClick(target, Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier);
        const QString typed = target == box ? box->text() : rich->toPlainText();
        EXPECT_EQ(typed, QStringLiteral("Bon travail #1 @"));
    }
}

#include "form_test.moc"
