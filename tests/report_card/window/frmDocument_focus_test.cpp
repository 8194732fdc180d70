// A report card driven as a teacher drives it, with real mouse and key events in a main
// window's MDI area: its window state changes keep what it shows, and entering the pupil
// list never wipes changed appreciations without asking.

#include "card_fixture.h"

#include "platform/forms/form.h"
#include "report_card/compute/appreciation.h"
#include "shell/windows/report_card_refresh.h"
#include "support/real_message_box.h"
#include "support/window_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>

using namespace ovane;
using namespace ovane::test;

namespace {

// The whole question asked before MARTIN's changed appreciations are wiped; tests compare each
// shown message against it.
const QString kMsgSaveQuestion =
    QStringLiteral("Voulez vous enregistrer les modifications du bilan de MARTIN ?");

// The card opens inside an MDI area in a real, active main window, so clicks, focus changes and
// window state changes go through Qt as they would for a teacher.
class CardFocus : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // MARTIN's one mark of 12 in subject 1 is why lblMoy(1) reads "12.0" once he is loaded.
        addMark(martin, makeDate(1, 9, 1999), 1, 12);
        auto* layout = new QVBoxLayout(&main);
        layout->addWidget(area);
        main.resize(1200, 900);
        // Set before the card is opened and cleared in TearDown only after the card is unloaded.
        forms::setMdiArea(area);
        main.show();
        // Real mouse and key events need an active window; a fatal failure here makes gtest skip
        // the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        openCard();
        // The caption the card shows again once it is emptied and no longer names a pupil.
        card->setCaption(QStringLiteral("Bilan 1"));
        card->Show();
        settle();
    }
    void TearDown() override {
        // Tests install save hooks that capture their own locals by reference; clearing the hook
        // keeps Unload from calling one after those locals are gone.
        frmDocument::checkedSave() = {};
        // The card can be null when SetUp stopped before openCard.
        if (card)
            card->Unload();
        card.reset();
        forms::setMdiArea(nullptr);
        CardTest::TearDown();
    }

    // A click on the pupil list, then on `name` in its drop-down.
    void choose(const QString& name) {
        // One click both enters the list, which can raise the save question, and opens its
        // drop-down.
        QTest::mouseClick(Combo1(), Qt::LeftButton);
        settle();
        QAbstractItemView* view = Combo1()->view();
        ASSERT_TRUE(view->isVisible());
        // findText gives -1 for a missing name; the ASSERT then ends only this helper, not the
        // test.
        const int line = Combo1()->findText(name);
        ASSERT_GE(line, 0);
        view->setCurrentIndex(view->model()->index(line, 0));
        // Return in the drop-down makes the highlighted line current and closes the list.
        QTest::keyClick(view, Qt::Key_Return);
        settle();
    }

    // MARTIN chosen and loaded, "Bien" typed in the first appreciation.
    void loadAndType() {
        choose(QStringLiteral("MARTIN"));
        // Command1 loads the chosen pupil; "Paul" confirms that MARTIN is the one loaded.
        QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);
        ASSERT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text().toStdString(), "Paul");
        // Clicking the viewport gives the box keyboard focus, so the typed keys go into it.
        QTest::mouseClick(RichTextBox(1)->viewport(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bien"));
        ASSERT_EQ(RichTextBox(1)->text().toStdString(), "Bien");
        // Later checks then see only the messages raised after the typing.
        responder.clear();
    }

    QWidget main;
    QMdiArea* area = new QMdiArea;
};

} // namespace

TEST_F(CardFocus, ATypedCardSurvivesMaximiseMinimiseAndRestore) {
    loadAndType();
    const QString caption = card->Caption();
    // The runs act one after another on the same subwindow, each starting from the state the one
    // before it left.
    for (const StateChanges& c : stateChangeRuns()) { // one after the other
        SCOPED_TRACE(c.name);
        c.applyTo(card->subWindow());
        EXPECT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text().toStdString(), "Paul");
        EXPECT_EQ(lblMoy(1)->text().toStdString(), "12.0");
        EXPECT_EQ(RichTextBox(1)->text().toStdString(), "Bien");
        EXPECT_EQ(card->Caption().toStdString(), caption.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), RichTextBox(1));
        EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" !"));
    EXPECT_EQ(RichTextBox(1)->text().toStdString(), "Bien !");
}

TEST_F(CardFocus, EnteringTheListAsksBeforeWipingChangedAppreciations) {
    // For each answer pressed in the real box: what the save hook returns, whether the card ends
    // up emptied, and how many times the hook runs. For example, "Oui, the save failing" runs the
    // hook once, gets false and keeps "Bien".
    const struct {
        const char* name;
        QKeyCombination answer;
        bool saveSucceeds;
        bool emptied;
        int saves;
    } cases[] = {
        {"Oui", Qt::ALT | Qt::Key_O, true, true, 1},
        {"Oui, the save failing", Qt::ALT | Qt::Key_O, false, false, 1},
        {"Non", Qt::ALT | Qt::Key_N, true, true, 0},
        {"Annuler", Qt::Key_Escape, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList saved; // the first appreciation as each save saw it
        // Replaces the real save: it records the first appreciation as the save sees it and
        // returns the case's outcome.
        frmDocument::checkedSave() = [&saved, &c](QWidget* w) {
            saved << control<forms::RichTextEdit>(*w, "RichTextBox", 1)->text();
            return c.saveSucceeds;
        };
        loadAndType();
        RealMessageBox boxes;
        // Set before the click, because the modal question opens during that click.
        boxes.answer(c.answer);
        QTest::mouseClick(Combo1(), Qt::LeftButton);
        boxes.waitForFocusBack();

        ASSERT_EQ(boxes.boxes().size(), 1u) << boxes.texts().join('|').toStdString();
        EXPECT_EQ(boxes.texts()[0].toStdString(), kMsgSaveQuestion.toStdString());
        // The mnemonics are what Alt+O and Alt+N press; Escape answers Annuler.
        EXPECT_EQ(boxes.boxes()[0].buttons, QStringList({"&Oui", "&Non", "Annuler"}));
        // QStringList(n, "Bien") repeats "Bien" n times: one save gives "Bien" and none gives an
        // empty string.
        EXPECT_EQ(saved.join('|').toStdString(),
                  QStringList(c.saves, QStringLiteral("Bien")).join('|').toStdString());
        if (c.emptied) {
            EXPECT_EQ(RichTextBox(1)->text().toStdString(), "");
            EXPECT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text().toStdString(), "");
            EXPECT_EQ(card->Caption().toStdString(), "Bilan 1") << "no longer names the pupil";
            EXPECT_TRUE(Combo1()->view()->isVisible()) << "the list opens, filled";
            EXPECT_EQ(Combo1()->count(), 2);
            // Closes the open list so that the next steps start with no drop-down shown.
            QTest::keyClick(Combo1()->view(), Qt::Key_Escape);
        } else {
            EXPECT_EQ(RichTextBox(1)->text().toStdString(), "Bien");
            EXPECT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text().toStdString(), "Paul");
            EXPECT_TRUE(card->Caption().startsWith("MARTIN Paul"));
            EXPECT_FALSE(Combo1()->view()->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), RichTextBox(1)) << "back where it was";
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("!"));
            EXPECT_EQ(RichTextBox(1)->text().toStdString(), "Bien!");
        }
        settle();
        // The next pupil, as a teacher goes on; a kept card is asked about again.
        QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);
        // A kept card still holds unsaved "Bien!", so entering the list asks again; Non lets it be
        // emptied so DURAND can be chosen.
        if (!c.emptied)
            boxes.answer(Qt::ALT | Qt::Key_N);
        choose(QStringLiteral("DURAND"));
        QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);
        // DURAND stays loaded, unchanged, so the next case's choice of MARTIN empties the card
        // without asking.
        ASSERT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text().toStdString(), "Léa");
    }
}

TEST_F(CardFocus, OnlyChangesSinceTheLastLoadAreAskedAbout) {
    // A reload (the refresh of open cards) keeps what was typed when no appreciations are
    // saved for the pupil: still a change to ask about.
    loadAndType();
    RealMessageBox boxes;
    // Calls the handler directly, as the refresh of open cards does, and asserts that it was
    // found.
    ASSERT_TRUE(forms::callByName(card.get(), "Command1_Click"));
    EXPECT_EQ(RichTextBox(1)->text().toStdString(), "Bien");
    // Neither reload clears the change mark, as the question that follows shows.
    QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);
    boxes.answer(Qt::ALT | Qt::Key_N);
    QTest::mouseClick(Combo1(), Qt::LeftButton);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts().join('|').toStdString(), kMsgSaveQuestion.toStdString());
    // Non emptied the card and opened the list; Escape closes it before the second part.
    QTest::keyClick(Combo1()->view(), Qt::Key_Escape);
    settle();

    // Loaded and left as it was: emptied at once, as before.
    boxes.clear();
    choose(QStringLiteral("MARTIN"));
    QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);
    ASSERT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text().toStdString(), "Paul");
    QTest::mouseClick(Combo1(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text().toStdString(), "");
    EXPECT_TRUE(Combo1()->view()->isVisible());
}

// Oui saves the typed text, so the reload shows "Très bienBien". Non reloads the saved "Très
// bien". Annuler keeps the typed text and saves nothing.
TEST_F(CardFocus, ARefreshAsksBeforeReplacingTypedTextWithTheSavedAppreciations) {
    // The refresh that follows a mark-entry grid or the options reloads every open card,
    // saved appreciations included.
    const struct {
        const char* name;
        forms::MsgResult answer;
        const char* shown;
        int saves;
    } cases[] = {
        {"Oui", forms::MsgResult::Yes, "Très bienBien", 1},
        {"Non", forms::MsgResult::No, "Très bien", 0},
        {"Annuler", forms::MsgResult::Cancel, "Très bienBien", 0},
    };
    storeSavedRow(martin, QStringLiteral("Trimestre 1"),
                  {{QStringLiteral("Appreciation1"), QStringLiteral("Très bien\r\n#b")}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites Appreciation1 in every row of the table; each case starts from the same
        // stored value, whatever an earlier Oui wrote.
        auto store = [this](const QString& appreciation) {
            auto query = database.db()->createQueryDef(QStringLiteral(
                "PARAMETERS t Text; UPDATE [BILAN TRIMESTRIEL] SET Appreciation1 = [t];"));
            query.setParameter(QStringLiteral("t"), appreciation);
            query.execute();
        };
        store(QStringLiteral("Très bien\r\n#b"));
        int saves = 0; // a save that stores the first appreciation, as the real one does
        frmDocument::checkedSave() = [&](QWidget* w) {
            // Stores the box's content in its coded form, so the reload after Oui reads back what
            // was typed.
            store(CoderAppreciation(*control<forms::RichTextEdit>(*w, "RichTextBox", 1)).text);
            // The comma operator counts the save, then reports success.
            return ++saves, true;
        };
        choose(QStringLiteral("MARTIN"));
        QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);
        QTest::mouseClick(RichTextBox(1)->viewport(), Qt::LeftButton);
        // Ctrl+End puts the caret after the loaded text, so "Bien" lands on the next line.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bien"));
        ASSERT_EQ(RichTextBox(1)->text().toStdString(), "Très bien\r\nBien");
        responder.clear();
        // This time the question is answered through the responder rather than a real box.
        responder.answer(c.answer);

        RafraichirBilans();

        EXPECT_EQ(responder.texts().join('|').toStdString(), kMsgSaveQuestion.toStdString());
        // Line breaks are removed so that the cases compare only the words shown.
        EXPECT_EQ(RichTextBox(1)->text().remove(QStringLiteral("\r\n")).toStdString(), c.shown);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(lblMoy(1)->text().toStdString(), "12.0") << "the averages are reloaded";
        // Leave the card unchanged for the next case.
        if (card->appreciationsChanged()) {
            responder.answer(forms::MsgResult::No);
            QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);
        }
        ASSERT_FALSE(card->appreciationsChanged());
        responder.clear();
    }
}
