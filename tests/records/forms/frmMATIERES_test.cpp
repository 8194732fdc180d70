/*
 * Drives the subjects form through the shared fixture, checking the record caption, its text boxes
 * and buttons, navigation, refusal of a subject number already taken, refresh, and a database that
 * cannot be opened. Refusals show as messages beginning "Data error event hit err:", and the typed
 * text stays in the boxes. Most tests call buttons and form methods directly and read the
 * fixture's recorded messages. One test clicks real widgets inside an MdiHost and collects real
 * message boxes instead.
 */
#include "forms_fixture.h"
#include "records/forms/frmMATIERES.h"
#include "support/real_message_box.h"

using namespace ovane;
using ovane::test::FormsFixture;

namespace {

TEST(SubjectsForm, ThePlainPatternWithRecordCaptionAndNoPlacement) {
    FormsFixture t;
    auto* f = t.open<frmMATIERES>();
    EXPECT_EQ(f->Caption(), "MATIERES");
    EXPECT_EQ(t.caption(f), "Record: 1");
    EXPECT_EQ(test::txtFields(f, 0)->text(), "1");
    EXPECT_EQ(test::txtFields(f, 1)->text(), "Français");
    EXPECT_TRUE(test::txtFields(f, 0)->isVisible());
    EXPECT_FALSE(test::txtFields(f, 0)->isReadOnly());
    EXPECT_TRUE(test::button(f, "cmdRefresh")->isVisible());
    EXPECT_EQ(test::button(f, "cmdUpdate")->text(), "&Mettre à jour");
    EXPECT_EQ(test::button(f, "cmdRefresh")->text(), "&Rafraîchir");
    EXPECT_FLOAT_EQ(f->Width(), 5550);
    f->moveLast();
    EXPECT_EQ(t.caption(f), "Record: 10");
    EXPECT_EQ(test::txtFields(f, 1)->text(), "Art plastique");
    test::button(f, "cmdGrid")->click(); // bound to nothing
    EXPECT_TRUE(t.responder.messages().empty());
    EXPECT_TRUE(f->Unload());
    // The "none" default tells a setting that was never written from an empty one, so unloading
    // this form stores no width.
    EXPECT_EQ(test::storedSetting("MATIERES_Width", "none"), "none");
}

TEST(SubjectsForm, ARefusedKeyShowsTheDataErrorAndKeepsTheRecord) {
    FormsFixture t;
    auto* f = t.open<frmMATIERES>();
    test::button(f, "cmdAdd")->click();
    // Add shows "Record: 0" for a record that is not yet stored.
    EXPECT_EQ(t.caption(f), "Record: 0");
    test::txtFields(f, 0)->setText("3"); // already taken
    test::txtFields(f, 1)->setText("Latin");
    test::button(f, "cmdUpdate")->click();
    ASSERT_EQ(t.responder.messages().size(), 1u);
    EXPECT_TRUE(t.responder.texts()[0].startsWith("Data error event hit err:"));
    EXPECT_EQ(test::txtFields(f, 1)->text(), "Latin");
    EXPECT_EQ(t.count("MATIERES"), 10);
    test::txtFields(f, 0)->setText("abc"); // not a number
    test::button(f, "cmdUpdate")->click();
    EXPECT_EQ(t.responder.messages().size(), 2u);
    test::txtFields(f, 0)->setText("11");
    test::button(f, "cmdUpdate")->click();
    // The count staying at 2 shows that key 11 was stored without a message, and the caption then
    // follows the stored record.
    EXPECT_EQ(t.responder.messages().size(), 2u);
    EXPECT_EQ(t.column("MATIERES", "matière", "id_mat=11"), QStringList({"Latin"}));
    EXPECT_EQ(t.caption(f), "Record: 11");
}

// Clicks into the box, selects what it holds and types `text` over it, key by key, into the
// widget that has the focus.
void typeOver(forms::TextBox* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    // An ASSERT in this void helper only leaves the helper, so a failed click still lets the test
    // run on. Ctrl+A then makes the typed keys replace the box's text instead of adding to it.
    ASSERT_EQ(QApplication::focusWidget(), box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

TEST(SubjectsForm, AnIdThatExistsIsRefusedInFrenchAndNothingIsStored) {
    FormsFixture t;
    test::MdiHost host;
    auto* f = t.open<frmMATIERES>();
    QApplication::processEvents();
    test::RealMessageBox boxes;
    const QString refused = QStringLiteral("Data error event hit err:Ce numéro de matière existe "
                                           "déjà : rien n'a été enregistré.");
    // Read before any attempt, so the refused add below can be shown to have stored nothing.
    const QStringList subjects = t.column("MATIERES", "matière");

    // The first subject given the number of the third, then the navigator's next button.
    typeOver(test::txtFields(f, 0), "3");
    // Leaving the record through the navigator tries to write the changed number. Once it is
    // refused, the form stays on record 1 with "3" still typed, and ids 1 to 10 are untouched.
    QTest::mouseClick(test::navigatorButton(f, "Suivant"), Qt::LeftButton);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList{refused});
    EXPECT_EQ(t.caption(f), "Record: 1");
    EXPECT_EQ(test::txtFields(f, 0)->text(), "3");
    EXPECT_EQ(t.column("MATIERES", "id_mat"),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    typeOver(test::txtFields(f, 0), "1"); // its own number again

    // A new subject with a number that exists, stored with "&Mettre à jour".
    boxes.clear();
    QTest::mouseClick(test::button(f, "cmdAdd"), Qt::LeftButton);
    typeOver(test::txtFields(f, 0), "3");
    typeOver(test::txtFields(f, 1), "Latin");
    QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList{refused});
    EXPECT_EQ(test::txtFields(f, 1)->text(), "Latin");
    EXPECT_EQ(t.column("MATIERES", "matière"), subjects);

    // Another number: stored.
    boxes.clear();
    typeOver(test::txtFields(f, 0), "11");
    QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
    boxes.waitForFocusBack();
    // On failure the unexpected texts are printed, joined by "|".
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(t.column("MATIERES", "matière", "id_mat=11"), QStringList({"Latin"}));
}

TEST(SubjectsForm, RefreshReadsTheTableAgainWithoutDroppingAChange) {
    FormsFixture t;
    auto* f = t.open<frmMATIERES>();
    t.database.db()->execute("INSERT INTO MATIERES (id_mat, matière) VALUES (12, 'Anglais');");
    test::txtFields(f, 1)->setText("Lecture");
    test::button(f, "cmdRefresh")->click();
    // Refresh writes the edited subject of record 1, now counts the row inserted behind the form's
    // back, and leaves the form on record 1.
    EXPECT_EQ(t.column("MATIERES", "matière", "id_mat=1"), QStringList({"Lecture"}));
    EXPECT_EQ(f->recordCount(), 11);
    EXPECT_EQ(t.caption(f), "Record: 1");
}

TEST(SubjectsForm, ADatabaseThatCannotBeOpenedIsReportedAndTheFormStaysUsable) {
    FormsFixture t;
    // A base path naming a file that does not exist makes opening fail with one data error. The
    // buttons and moveNext still run afterwards, the caption stays "Record: 0" and the form
    // unloads.
    session().CheminBase = t.database.folder() + "/absent.mdb";
    auto* f = t.open<frmMATIERES>();
    ASSERT_EQ(t.responder.messages().size(), 1u);
    EXPECT_TRUE(t.responder.texts()[0].startsWith("Data error event hit err:"));
    test::button(f, "cmdAdd")->click();
    test::button(f, "cmdDelete")->click();
    test::button(f, "cmdUpdate")->click();
    f->moveNext();
    EXPECT_EQ(t.caption(f), "Record: 0");
    EXPECT_TRUE(f->Unload());
}

} // namespace
