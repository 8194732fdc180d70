/*
 * Drives the report-card window frmDocument over the fixture's class and checks what it lists,
 * loads and computes, and how it closes. Each test opens a card through CardTest, then picks a
 * pupil in one of two ways: Combo1_GotFocus, then Combo1's text, then Command1_Click, or else
 * loadPupilNamed. It then reads labels, gauges and rich-text boxes by control name. Message boxes
 * go through the fixture's responder, which is primed with an answer before any call that may ask
 * and records every question. The save hooks reportCardCommands().save and
 * frmDocument::checkedSave() are global, so the tests that set one put it back to nullptr at their
 * end.
 */
#include "card_fixture.h"

#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "report_card/compute/appreciation.h"
#include "report_card/window/frmAppreciation.h"
#include "report_card/window/register.h"
#include "shell/core/commands.h"
#include "support/coloured_box.h"
#include "support/stored_settings.h"
#include "support/window_controls.h"

#include <QFile>
#include <QTest>
#include <QTimer>

using namespace ovane;
using namespace ovane::test;

namespace {

class Card : public CardTest {
protected:
    // Marks are given as pupil, day, subject, mark. For martin, subject 1 averages (12 + 13) / 2 =
    // 12.5 and subject 2 is 8; durand has only 17 in subject 1. Subject 3's single mark lies after
    // the start-up day, so under the default period that subject has no counted mark.
    void SetUp() override {
        CardTest::SetUp();
        addMark(martin, makeDate(1, 9, 1999), 1, 12);
        addMark(martin, makeDate(15, 10, 1999), 1, 13);
        addMark(martin, makeDate(2, 10, 1999), 2, 8);
        addMark(martin, makeDate(16, 10, 1999), 3, 20); // after the start-up day: not counted
        addMark(durand, makeDate(5, 10, 1999), 1, 17);
    }
    // The texts of lblMoy 1 to 10, the ten subject averages in order, so a test can compare them
    // all at once.
    QStringList averages() const {
        QStringList out;
        for (int i = 1; i <= 10; ++i)
            out << lblMoy(i)->text();
        return out;
    }
};

} // namespace

TEST_F(Card, ListsTheClassSortedAndLoadsAPupil) {
    // Adds a second pupil with the same family name and one in another class: the list must keep
    // the duplicate and leave out the CM2 pupil.
    database.addPupil("MARTIN", "Zoé", makeDate(1, 1, 1992), false, "CM1"); // same family name
    database.addPupil("BERNARD", "Ali", makeDate(1, 1, 1991), true, "CM2"); // another class
    openCard();
    card->setCaption("Bilan 1");
    // Entering the list fills Combo1 from the database, sorted by family name, and leaves the
    // caption set just before untouched.
    card->Combo1_GotFocus();
    QStringList list;
    for (int i = 0; i < Combo1()->ListCount(); ++i)
        list << Combo1()->itemText(i);
    EXPECT_EQ(list, (QStringList{"DURAND", "MARTIN", "MARTIN"}));
    EXPECT_EQ(card->Caption(), "Bilan 1");

    // Index 2 is the second MARTIN, yet the fields show Paul and the fixture's martin id, so the
    // load finds the pupil by the listed name and keeps the first match.
    Combo1()->setListIndex(2); // the second MARTIN still loads the first one
    card->Command1_Click();
    EXPECT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text(), "Paul");
    EXPECT_EQ(control<forms::TextBox>(*card, "TextDateNaiss")->text(), "03/04/1990");
    EXPECT_EQ(control<forms::TextBox>(*card, "TextClasse")->text(), "CM1");
    EXPECT_EQ(card->pupilId(), martin);
    EXPECT_EQ(session().IdEleveCourant, martin);

    // Averages print with one decimal; subjects 3 to 10 have no counted mark and show N/A.
    EXPECT_EQ(averages(),
              (QStringList{"12.5", "8.0", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A", "N/A"}));
    // A gauge holds ten times its average, so 12.5 gives 125. Its maximum is 20 x 10 = 200 for
    // marks out of twenty; gauge 11 is the overall one.
    EXPECT_EQ(Gauge(1)->Value(), 125);
    EXPECT_EQ(Gauge(2)->Value(), 80);
    EXPECT_EQ(Gauge(3)->Value(), 0);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(Gauge(i)->Max(), 200);
    // (12.5 + 8.0) / 2 = 10.25: "10.3" (a half away from zero) and 102 on the gauge (a half
    // to even).
    EXPECT_EQ(control<forms::Label>(*card, "lblMoyGrale")->text(), "10.3");
    EXPECT_EQ(Gauge(11)->Value(), 102);
    // CoefMatiere is indexed from 0. Subject 1 gets the default coefficient 1, and subject 3, with
    // no counted mark, gets 0, which keeps it out of the overall average's divisor.
    EXPECT_EQ(session().CoefMatiere[0], 1);
    EXPECT_EQ(session().CoefMatiere[2], 0);

    EXPECT_EQ(RichTextBox(1)->text(), "");
    // A subject without counted marks shows kNoMarksPlaceholder in blue; subject 1, with marks but
    // no saved appreciation, stays empty.
    EXPECT_EQ(RichTextBox(3)->text(), kNoMarksPlaceholder);
    EXPECT_EQ(RichTextBox(3)->colorAt(0), forms::kColorBlue);
    EXPECT_EQ(control<forms::Label>(*card, "LblEleve")->text(), "Paul MARTIN");
    EXPECT_EQ(control<forms::Label>(*card, "AgeMin")->text(), "10 ans");
    EXPECT_EQ(control<forms::Label>(*card, "AgeMax")->text(), "10 ans");
    EXPECT_EQ(control<forms::Label>(*card, "AgeMoy")->text(), "10 ans");
    // The caption is the family name, the first name, then the trimester label CalcTrimEnCour
    // gives for the start of the period.
    EXPECT_EQ(card->Caption(), "MARTIN Paul        Trimestre 1 1999-2000");
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(Card, CoefficientsComeFromTheSettings) {
    // Coefficients are settings named after subjects; the arithmetic below shows Français
    // weighting subject 1 and Mathématiques subject 2.
    test::storeSetting("Français", "3");
    test::storeSetting("Mathématiques", "x"); // not a number: 1
    openCard();
    loadPupilNamed("MARTIN");
    // (12.5 x 3 + 8 x 1) / 4 = 11.375
    EXPECT_EQ(control<forms::Label>(*card, "lblMoyGrale")->text(), "11.4");
    EXPECT_EQ(Gauge(11)->Value(), 114);
}

TEST_F(Card, NothingChosenShowsNotAvailableEverywhere) {
    openCard();
    // A stale current pupil in the session must be cleared, not kept, when nothing is chosen in
    // the list.
    session().IdEleveCourant = 5;
    card->Combo1_GotFocus();
    card->Command1_Click();
    // An empty choice loads no pupil: id 0 on the card and in the session, and every subject shows
    // N/A and the placeholder.
    EXPECT_EQ(card->pupilId(), 0);
    EXPECT_EQ(session().IdEleveCourant, 0);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(lblMoy(i)->text(), "N/A");
        EXPECT_EQ(RichTextBox(i)->text(), kNoMarksPlaceholder);
    }
    // With no subject counted, the overall average prints 0.0 rather than N/A.
    EXPECT_EQ(control<forms::Label>(*card, "lblMoyGrale")->text(), "0.0");
    EXPECT_EQ(Gauge(11)->Value(), 0);
}

TEST_F(Card, FocusOnTheListEmptiesTheCard) {
    openCard();
    loadPupilNamed("MARTIN");
    card->Combo1_GotFocus(); // nothing changed since the load: no question
    // Entering the list again blanks the loaded pupil's fields, boxes, averages and gauges, ready
    // for another choice.
    EXPECT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text(), "");
    EXPECT_EQ(RichTextBox(1)->text(), "");
    EXPECT_EQ(RichTextBox(3)->text(), "");
    EXPECT_EQ(lblMoy(1)->text(), "");
    EXPECT_EQ(Gauge(1)->Value(), 0);
    EXPECT_EQ(control<forms::Label>(*card, "LblEleve")->text(), "Paul MARTIN"); // left as it was
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(Card, SavedAppreciationsComeBackInTheirColours) {
    // Saved text closes each coloured run with a tag after a line break: #b for a blue run and #r
    // for a red one. The tags are dropped from the box.
    storeSavedRow(martin, "Trimestre 1",
                  {{"Appreciation1", "Bon travail" + kCrLf + "#bPeu soigné" + kCrLf + "#r"},
                   {"Appreciation2", "P#b"},
                   {"Appreciation3", "Ignoré" + kCrLf + "#r"}, // subject 3 has no mark
                   {"Generale", "Très bien" + kCrLf + "#r"}});
    // A row of another trimester is not read while trimester 1 is current.
    storeSavedRow(martin, "Trimestre 2", {{"Appreciation1", "Autre" + kCrLf + "#b"}});
    openCard();
    card->Combo1_GotFocus();
    // Text typed into box 2 marks the card as changed, so the next load first asks whether to save
    // it.
    RichTextBox(2)->setText("tapé avant", forms::kColorBlue);
    Combo1()->setText("MARTIN");
    responder.answer(forms::MsgResult::No); // the typed text is given up for the saved row
    card->Command1_Click();
    ASSERT_EQ(responder.texts().join('|'),
              "Voulez vous enregistrer les modifications du bilan de MARTIN ?");
    responder.clear();

    const auto* box1 = RichTextBox(1);
    EXPECT_EQ(box1->text(), "Bon travail" + kCrLf + "Peu soigné" + kCrLf);
    EXPECT_EQ(box1->colorAt(0), forms::kColorBlue);
    // Index 14 falls inside "Peu soigné": "Bon travail" takes indices 0 to 10 and the CR LF takes
    // 11 and 12.
    EXPECT_EQ(box1->colorAt(14), forms::kColorRed);
    // "P#b" is no appreciation
    EXPECT_EQ(RichTextBox(2)->text(), "");
    EXPECT_EQ(RichTextBox(3)->text(), kNoMarksPlaceholder);
    EXPECT_EQ(AprGrale()->text(), "Très bien" + kCrLf);
    EXPECT_EQ(AprGrale()->colorAt(0), forms::kColorRed);
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(Card, WithoutSavedRowTheBoxesKeepTheirText) {
    openCard();
    card->Combo1_GotFocus();
    RichTextBox(1)->setText("en cours", forms::kColorRed);
    RichTextBox(4)->setText("autre", forms::kColorRed);
    Combo1()->setText("MARTIN");
    // There is no saved row, so box 1, whose subject has marks, keeps its typed text, while box 4
    // is still reset.
    card->Command1_Click();
    EXPECT_EQ(RichTextBox(1)->text(), "en cours");
    // subject 4 has no mark
    EXPECT_EQ(RichTextBox(4)->text(), kNoMarksPlaceholder);
}

TEST_F(Card, CustomPeriodCaptionAndMarksOutOfTen) {
    // Flag_option_duree 1 replaces the trimester with the period from date_debut to date_fin, and
    // the caption then names that period.
    test::storeSetting("Flag_option_duree", "1");
    test::storeSetting("date_debut", "01/10/1999");
    test::storeSetting("date_fin", "15/12/1999");
    // FormatNote 1 means marks out of ten. Averages still print unscaled and gauges still hold ten
    // times the value, but every maximum drops to 100.
    test::storeSetting("FormatNote", "1");
    addMark(martin, makeDate(3, 10, 1999), 4, 7.5);
    openCard();
    loadPupilNamed("MARTIN");
    EXPECT_EQ(card->Caption(), "MARTIN Paul     du 01/10/1999 au 15/12/1999");
    EXPECT_EQ(lblMoy(4)->text(), "7.5");
    EXPECT_EQ(Gauge(4)->Value(), 75);
    // 01/09 is outside the custom period
    EXPECT_EQ(lblMoy(1)->text(), "13.0");
    EXPECT_EQ(lblMoy(3)->text(), "20.0"); // 16/10 is inside it
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(Gauge(i)->Max(), 100);
}

TEST_F(Card, DatabaseFailureIsShownOnceAndNothingEnds) {
    openCard();
    card->Combo1_GotFocus();
    Combo1()->setText("MARTIN");
    // Pointing CheminBase at a folder that does not exist makes every database read fail.
    session().CheminBase = database.folder() + "/ailleurs/Ovane.mdb";
    card->Command1_Click();
    // The load reports the failure in one message box and leaves the card empty, without ending
    // the program.
    EXPECT_EQ(responder.messages().size(), 1u);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(lblMoy(i)->text(), "N/A");
    EXPECT_EQ(control<forms::Label>(*card, "lblMoyGrale")->text(), "0.0");

    responder.clear();
    // Entering the list again reports the failure once more and leaves Combo1 with no entries.
    card->Combo1_GotFocus();
    EXPECT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(Combo1()->ListCount(), 0);
}

TEST_F(Card, AStartInNoTrimesterIsReportedAtEachAsking) {
    session().DebutPeriode = makeDate(14, 7, 1999); // July: in no trimester
    openCard();
    loadPupilNamed("MARTIN");
    // Once for each subject's average, and once for the caption.
    EXPECT_EQ(responder.texts(), QStringList(QList<QString>(11, "pb avec calctrimencour")));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(lblMoy(i)->text(), "N/A");
    // The caption then carries CalcTrimEnCour's "0" in place of a trimester label.
    EXPECT_TRUE(card->Caption().endsWith("        0")) << card->Caption().toStdString();

    responder.clear();
    session().DateJour = makeDate(20, 8, 2000); // the start-up day too: twice for each subject
    loadPupilNamed("MARTIN");
    // Ten subjects asking about both days, plus the caption once, give 10 x 2 + 1 = 21 messages.
    EXPECT_EQ(responder.texts().size(), 21);
}

TEST_F(Card, CloseQuestionYesNoCancel) {
    QWidget* saved = nullptr;
    // The save command is a global hook; capturing its argument shows whether it ran and for which
    // card.
    reportCardCommands().save = [&](QWidget* c) { saved = c; };
    openCard();
    loadPupilNamed("DURAND");

    // Cancel keeps the card loaded with its data, so Unload returns false and nothing is saved.
    responder.answer(forms::MsgResult::Cancel);
    EXPECT_FALSE(card->Unload(forms::UnloadMode::FromControlMenu));
    ASSERT_EQ(responder.messages().size(), 1u);
    const auto& question = responder.messages()[0];
    EXPECT_EQ(question.text, "Voulez vous enregistrer les modifications du bilan de DURAND ?");
    EXPECT_EQ(question.buttons, forms::MsgButtons::YesNoCancel);
    EXPECT_EQ(question.title, "Ovane");
    EXPECT_TRUE(card->isLoaded());
    EXPECT_EQ(lblMoy(1)->text(), "17.0");
    EXPECT_EQ(saved, nullptr);

    // Yes runs the save hook with this card, and only then does the unload go through.
    responder.answer(forms::MsgResult::Yes);
    EXPECT_TRUE(card->Unload(forms::UnloadMode::FromControlMenu));
    EXPECT_EQ(saved, card.get());
    reportCardCommands().save = nullptr;
}

// Closed by its close box with no pupil chosen, the card asks without naming anyone.
TEST_F(Card, CloseQuestionWithoutAPupilNamesNone) {
    QWidget* saved = nullptr;
    reportCardCommands().save = [&](QWidget* c) { saved = c; };
    openCard();
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));

    responder.answer(forms::MsgResult::Cancel);
    EXPECT_FALSE(card->close());
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, "Voulez vous enregistrer les modifications du bilan ?");
    EXPECT_EQ(responder.messages()[0].buttons, forms::MsgButtons::YesNoCancel);
    EXPECT_TRUE(card->isVisible());

    responder.answer(forms::MsgResult::No);
    EXPECT_TRUE(card->close());
    EXPECT_EQ(responder.texts().last(), "Voulez vous enregistrer les modifications du bilan ?");
    EXPECT_FALSE(card->isLoaded());
    EXPECT_EQ(saved, nullptr);
    reportCardCommands().save = nullptr;
}

TEST_F(Card, FailedSaveKeepsTheCardOpen) {
    bool succeeds = false;
    int calls = 0;
    // checkedSave() stands for the save run on Yes; its result decides whether the card may close.
    frmDocument::checkedSave() = [&](QWidget*) {
        ++calls;
        return succeeds;
    };
    openCard();
    loadPupilNamed("MARTIN");
    responder.answer(forms::MsgResult::Yes);
    // Yes with a failing save stops the unload and keeps the pupil's data on screen.
    EXPECT_FALSE(card->Unload());
    EXPECT_TRUE(card->isLoaded());
    EXPECT_EQ(lblMoy(1)->text(), "12.5");
    succeeds = true;
    responder.answer(forms::MsgResult::Yes);
    EXPECT_TRUE(card->Unload());
    // Each Yes ran the hook once, so the two unloads give two calls.
    EXPECT_EQ(calls, 2);
    frmDocument::checkedSave() = nullptr;
}

TEST_F(Card, RegisteredAndCallableByName) {
    registerCardWindow();
    // createForm builds the card from its registered name, so registerCardWindow must run first.
    std::unique_ptr<forms::Form> created(forms::createForm("frmDocument"));
    ASSERT_NE(dynamic_cast<frmDocument*>(created.get()), nullptr);
    EXPECT_EQ(created->name(), "frmDocument");

    openCard();
    card->Combo1_GotFocus();
    Combo1()->setText("DURAND");
    // callByName reports whether a handler of that name was called; Command1_Click then loads
    // DURAND as a direct call would.
    EXPECT_TRUE(forms::callByName(card.get(), "Form_Resize"));
    EXPECT_TRUE(forms::callByName(card.get(), "Command1_Click"));
    EXPECT_EQ(lblMoy(1)->text(), "17.0");
}

TEST_F(Card, EachCardKeepsItsOwnPupil) {
    openCard();
    loadPupilNamed("MARTIN");
    frmDocument other;
    // A form on the stack must not be deleted when it unloads.
    other.setDeleteOnUnload(false);
    other.load();
    other.Combo1_GotFocus();
    control<forms::ComboBox>(other, "Combo1")->setText("DURAND");
    other.Command1_Click();
    // The session follows whichever card loaded last, while each card keeps its own pupil's id.
    EXPECT_EQ(session().IdEleveCourant, durand);
    EXPECT_EQ(card->pupilId(), martin);
    EXPECT_EQ(other.pupilId(), durand);
}

// A double click on an appreciation box opens the stock-phrase picker for that very box.
TEST_F(Card, DoubleClickOnABoxInsertsThePickedPhraseThere) {
    // The picker's phrases come from Appréciations.txt in the database folder.
    QFile phrases(database.folder() + "/Appréciations.txt");
    ASSERT_TRUE(phrases.open(QIODevice::WriteOnly));
    phrases.write("Bon travail\r\n");
    phrases.close();
    openCard();
    card->show();
    loadPupilNamed("MARTIN");

    for (forms::RichTextEdit* box : {RichTextBox(3), AprGrale()}) {
        bool opened = false;
        // A zero-delay timer fires only when an event loop runs, so it acts while the double
        // click's handler holds the picker open. If the picker did not block there, opened would
        // still be false when checked.
        QTimer::singleShot(0, [&opened] {
            for (forms::Form* f : forms::openForms())
                if (auto* picker = qobject_cast<frmAppreciation*>(f)) {
                    opened = QTest::qWaitForWindowActive(picker); // its list filled
                    control<forms::ComboBox>(*picker, "text1")->setText("Bon travail");
                    control<forms::CommandButton>(*picker, "Command2")->click();
                }
        });
        QTest::mouseDClick(box->viewport(), Qt::LeftButton);
        EXPECT_TRUE(opened) << box->objectName().toStdString();
        EXPECT_TRUE(box->text().endsWith("Bon travail\r\n")) << box->objectName().toStdString();
    }
    // Box 4 was never double-clicked, so the phrase must not have reached it.
    EXPECT_FALSE(RichTextBox(4)->text().contains("Bon travail"));
}

// The picker closed by its close box hands the card back to the mouse: a click on another
// box, as the window system delivers it, goes to that box.
TEST_F(Card, ThePickerClosedByItsCloseBoxLeavesTheCardToTheMouse) {
    openCard();
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        for (forms::Form* f : forms::openForms())
            if (auto* picker = qobject_cast<frmAppreciation*>(f)) {
                opened = QTest::qWaitForWindowActive(picker);
                // close() goes the close box's way rather than through the picker's buttons.
                picker->close(); // its close box
            }
    });
    QTest::mouseDClick(AprGrale()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(opened);
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    QWidget* other = RichTextBox(2)->viewport();
    // The click is sent to the card's window handle, at box 2's centre mapped into card
    // coordinates, so Qt routes it as a window-system click instead of handing it straight to the
    // box.
    QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {},
                      other->mapTo(card.get(), other->rect().center()));
    EXPECT_TRUE(RichTextBox(2)->hasFocus());
}
