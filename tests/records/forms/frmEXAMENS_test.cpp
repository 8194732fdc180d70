/*
 * Drives the exams form, which stores one mark per record, through real key presses and mouse
 * clicks in an active window. In entry mode, a subject and a pupil are chosen by name, and the
 * form turns each name into the id it stores. Leaving a box out of order sends the focus back to
 * the box still missing. Further tests cover how a mark is checked, how the date is refused on
 * store, the purge when the form is deactivated, and the reload of report cards and storing of the
 * placement on close.
 */
#include "forms_fixture.h"
#include "records/forms/frmEXAMENS.h"
#include "support/real_message_box.h"
#include "support/stand_in_card.h"

#include <QComboBox>

using namespace ovane;
using ovane::test::FormsFixture;
using ovane::test::txtFields;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

// Types `text` key by key into the control that has the focus; a letter beyond ASCII ("ç")
// comes as the key a French keyboard has for it.
void typeText(const QString& text) {
    for (const QChar c : text) {
        // ASCII characters go through keyClicks. Any other character is sent as one key event
        // whose key code is the upper-case letter's code point, together with the character as its
        // text.
        if (c.unicode() < 128)
            QTest::keyClicks(focused(), QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// Types `text` into the control that has the focus, then leaves it with Tab.
void typeThenTab(const QString& text) {
    typeText(text);
    QTest::keyClick(focused(), Qt::Key_Tab);
}

// Selects what the control that has the focus holds and types `text` over it.
void typeOver(const QString& text) {
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    typeText(text);
}

// The fixture's teacher works on CE1, so Paul, whose class CM2 belongs to teacher 42, is left out
// of the pupil list. Léa and Hugo are in CE1. The one stored mark, Léa's 14.5 of subject 2, is the
// record shown first.
struct Exams : FormsFixture {
    int paul = 0, lea = 0, hugo = 0;
    Exams() {
        database.addClass("CM2", 42);
        paul = database.addPupil("MARTIN", "Paul", QDate(2016, 1, 1), true, "CM2");
        lea = database.addPupil("MARTIN", "Léa", QDate(2018, 3, 4), false, "CE1");
        hugo = database.addPupil("PETIT", "Hugo", QDate(2018, 5, 6), true, "CE1");
        database.addMark(QDate(2026, 10, 1), 2, teacher, lea, 14.5);
    }
    // The form, opened and active, so that the focus moves in it as the teacher moves it.
    frmEXAMENS* openActive() {
        auto* f = open<frmEXAMENS>();
        // Key presses and focus changes reach the form only once it is the active window, so the
        // test waits for that before returning.
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // The window's controls by name.
    static forms::TextBox* box(const frmEXAMENS* f, const QString& name) {
        return test::control<forms::TextBox>(*f, name);
    }
    static forms::ComboBox* list(const frmEXAMENS* f, const QString& name) {
        return test::control<forms::ComboBox>(*f, name);
    }
    static forms::Label* label(const frmEXAMENS* f, const QString& name) {
        return test::control<forms::Label>(*f, name);
    }
    // Clicks "&Ajouter": entry mode, the focus in the date box.
    static void clickAdd(frmEXAMENS* f) {
        QTest::mouseClick(test::button(f, "cmdAdd"), Qt::LeftButton);
        EXPECT_EQ(focused(), txtFields(f, 1));
    }
    // Types one mark in the order the window imposes, from the date box: the date, the
    // subject, the pupil (the first name box passed), the mark, each box left with Tab.
    static void typeMark(frmEXAMENS* f, const QString& date, const QString& subject,
                         const QString& pupil, const QString& mark) {
        // The Tab out of the pupil list lands in TxtChoixPrenom, which is filled from the chosen
        // pupil; an empty Tab passes it unchanged.
        EXPECT_EQ(focused(), txtFields(f, 1));
        typeThenTab(date);
        EXPECT_EQ(focused(), list(f, "CboMatiere"));
        typeThenTab(subject);
        EXPECT_EQ(focused(), list(f, "CboEleve"));
        typeThenTab(pupil);
        EXPECT_EQ(focused(), box(f, "TxtChoixPrenom"));
        // Passing empty text presses Tab alone.
        typeThenTab({});
        EXPECT_EQ(focused(), txtFields(f, 5));
        typeThenTab(mark);
    }
};

QStringList items(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

TEST(ExamsForm, OpensInDisplayModeWithTheNamesOfTheMark) {
    Exams t;
    auto* f = t.open<frmEXAMENS>();
    EXPECT_EQ(f->Caption(), "SAISIE DES EXAMENS");
    // Display mode: all six bound boxes are read-only, and each id is shown as the name it stands
    // for, through TxtMatière, TxtNom and TxtPrenom.
    EXPECT_FALSE(f->inEntryMode());
    EXPECT_EQ(t.caption(f), "Enregistrement: 1");
    EXPECT_EQ(txtFields(f, 1)->text(), "01/10/2026");
    EXPECT_EQ(txtFields(f, 5)->text(), "14.5");
    EXPECT_EQ(Exams::box(f, "TxtMatière")->text(), "Mathématiques");
    EXPECT_EQ(Exams::box(f, "TxtNom")->text(), "MARTIN");
    EXPECT_EQ(Exams::box(f, "TxtPrenom")->text(), "Léa");
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(txtFields(f, i)->isReadOnly()) << i;
    EXPECT_TRUE(Exams::box(f, "TxtNom")->isVisible());
    EXPECT_FALSE(Exams::list(f, "CboMatiere")->isVisible());
    EXPECT_FALSE(Exams::label(f, "LblAvert")->isVisible());
    EXPECT_FALSE(test::button(f, "cmdRefresh")->isVisible());
    EXPECT_EQ(items(Exams::list(f, "CboMatiere")).size(), 10);
    // The subject list is sorted by name, not by id.
    EXPECT_EQ(items(Exams::list(f, "CboMatiere")).first(), "Art plastique"); // sorted
    // Only the current class of the logged-in teacher.
    EXPECT_EQ(items(Exams::list(f, "CboEleve")), QStringList({"MARTIN", "PETIT"}));
    EXPECT_FLOAT_EQ(f->Width(), 10080);
    EXPECT_FLOAT_EQ(f->Height(), 4360);
    EXPECT_TRUE(t.responder.messages().empty());
}

TEST(ExamsForm, AddsOneMarkChosenByNames) {
    Exams t;
    auto* f = t.openActive();
    // From here, message boxes appear for real and their texts are collected in `boxes`, not by
    // the fixture's responder.
    test::RealMessageBox boxes;
    Exams::clickAdd(f);
    EXPECT_TRUE(f->inEntryMode());
    EXPECT_TRUE(Exams::list(f, "CboMatiere")->isVisible());
    EXPECT_FALSE(Exams::box(f, "TxtNom")->isVisible());
    EXPECT_FALSE(txtFields(f, 1)->isReadOnly());
    EXPECT_FALSE(txtFields(f, 5)->isReadOnly());
    EXPECT_EQ(txtFields(f, 3)->text(), QString::number(t.teacher));
    EXPECT_EQ(t.caption(f), "Enregistrement: 0");
    Exams::typeMark(f, "12/11/2026", "Histoire", "PETIT", "17.5");
    // Typing the subject name Histoire fills id 4 into box 2, and typing PETIT fills Hugo's id
    // into box 4.
    EXPECT_EQ(txtFields(f, 2)->text(), "4");
    EXPECT_EQ(txtFields(f, 4)->text(), QString::number(t.hugo));
    EXPECT_EQ(Exams::box(f, "TxtChoixPrenom")->text(), "Hugo");
    // The reminder appears once a mark has been typed and stays until the record is stored.
    EXPECT_TRUE(Exams::label(f, "LblAvert")->isVisible());
    EXPECT_EQ(Exams::label(f, "LblAvert")->text(),
              "N'oubliez pas de cliquer sur \"Enregistrer\" pour enregistrer l'examen !");
    EXPECT_TRUE(boxes.boxes().empty());
    QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
    // Storing leaves entry mode and hides the reminder, and the new record becomes current as
    // number 2.
    EXPECT_FALSE(f->inEntryMode());
    EXPECT_FALSE(Exams::label(f, "LblAvert")->isVisible());
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(t.column("EXAMENS", "note"), QStringList({"14.5", "17.5"}));
    EXPECT_EQ(t.column("EXAMENS", "date", "note=17.5"), QStringList({"2026-11-12"}));
    EXPECT_EQ(t.column("EXAMENS", "id_prof", "note=17.5"),
              QStringList({QString::number(t.teacher)}));
    EXPECT_EQ(t.caption(f), "Enregistrement: 2");
    EXPECT_EQ(Exams::box(f, "TxtMatière")->text(), "Histoire");
    EXPECT_EQ(Exams::box(f, "TxtNom")->text(), "PETIT");
    // The date and mark boxes stay open for the next marks, and a mark changed there is
    // still checked when the box is left.
    EXPECT_FALSE(txtFields(f, 5)->isReadOnly());
    QTest::mouseClick(txtFields(f, 5), Qt::LeftButton);
    ASSERT_EQ(focused(), txtFields(f, 5));
    // 25 is above 20, so leaving the box refuses it: the box is emptied and keeps the focus.
    typeOver("25");
    QTest::keyClick(focused(), Qt::Key_Tab);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList({"La note n'est pas valable !"}));
    EXPECT_EQ(txtFields(f, 5)->text(), "");
    EXPECT_EQ(focused(), txtFields(f, 5));
}

TEST(ExamsForm, TheFocusOrderImposesTheOrderOfEntry) {
    Exams t;
    auto* f = t.openActive();
    test::RealMessageBox boxes;
    forms::TextBox* date = txtFields(f, 1);
    forms::TextBox* mark = txtFields(f, 5);
    forms::ComboBox* subject = Exams::list(f, "CboMatiere");
    forms::ComboBox* pupil = Exams::list(f, "CboEleve");
    // In display mode nothing is asked: the mark box clicked, then left.
    QTest::mouseClick(mark, Qt::LeftButton);
    ASSERT_EQ(focused(), mark);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_NE(focused(), mark);
    EXPECT_TRUE(boxes.boxes().empty());

    Exams::clickAdd(f);
    // The subject list clicked before a date is typed: back to the date.
    QTest::mouseClick(subject, Qt::LeftButton, {}, QPoint(5, subject->height() / 2));
    boxes.waitForFocusBack();
    EXPECT_EQ(focused(), date);
    EXPECT_EQ(boxes.texts(), QStringList{"Vous devez saisir la date de l'examen"});
    // The pupil list reached before a subject is typed: back to the subject.
    boxes.clear();
    // With a date typed, Tab reaches the subject list; a Tab out of it with no subject is refused
    // and the focus stays on the list.
    typeThenTab("12/11/2026");
    ASSERT_EQ(focused(), subject);
    QTest::keyClick(focused(), Qt::Key_Tab);
    boxes.waitForFocusBack();
    EXPECT_EQ(focused(), subject);
    EXPECT_EQ(boxes.texts(), QStringList{"Vous devez saisir la matière de l'examen"});
    // The mark box clicked before a pupil is chosen: back to the pupil, the reminder hidden.
    boxes.clear();
    // Clicking the mark box before a pupil is chosen sends the focus to the pupil list and also
    // hides the reminder.
    typeText("Histoire");
    QTest::mouseClick(mark, Qt::LeftButton);
    boxes.waitForFocusBack();
    EXPECT_EQ(focused(), pupil);
    EXPECT_FALSE(Exams::label(f, "LblAvert")->isVisible());
    EXPECT_EQ(boxes.texts(), QStringList{"vous devez choisir un élève dans la liste"});
    // The mark box left empty: back to the date.
    boxes.clear();
    typeThenTab("PETIT");
    // PETIT is chosen, then the empty Tab passes the first name box; reaching the mark box shows
    // the reminder.
    typeThenTab({});
    ASSERT_EQ(focused(), mark);
    EXPECT_TRUE(Exams::label(f, "LblAvert")->isVisible());
    // Leaving the mark box empty sends the focus back to the date, the start of the whole entry.
    QTest::keyClick(focused(), Qt::Key_Tab);
    boxes.waitForFocusBack();
    EXPECT_EQ(focused(), date);
    EXPECT_EQ(boxes.texts(), QStringList{"Vous devez saisir les données de l'examen"});
    // Every message in this test appeared as a real box, so the responder received none.
    EXPECT_TRUE(t.responder.messages().empty());
}

TEST(ExamsForm, MarksFrom0To20AreAcceptedWhateverTheScale) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // A comma decimal separator and an exponent are refused, even when the value would fall within
    // 0 to 20.
    const Case cases[] = {{"0", true},     {"20", true},    {"12.5", true}, {"12,5", false},
                          {"20.5", false}, {"-0.5", false}, {"abc", false}, {"1e9", false}};
    // On both scales the form accepts 0 to 20: with marks out of 10, 20 is still accepted.
    for (bool outOf10 : {false, true}) {
        for (const Case& c : cases) {
            Exams t;
            // The scale is set before the form opens.
            session().NotesSur10 = outOf10;
            auto* f = t.openActive();
            test::RealMessageBox boxes;
            Exams::clickAdd(f);
            Exams::typeMark(f, "12/11/2026", "Histoire", "PETIT", QString::fromLatin1(c.text));
            boxes.waitForFocusBack();
            if (c.accepted) {
                EXPECT_TRUE(boxes.boxes().empty()) << c.text;
                EXPECT_EQ(txtFields(f, 5)->text(), QString::fromLatin1(c.text));
            } else {
                EXPECT_EQ(boxes.texts(), QStringList({"La note n'est pas valable !"})) << c.text;
                EXPECT_EQ(txtFields(f, 5)->text(), "") << c.text;
                EXPECT_EQ(focused(), txtFields(f, 5)) << c.text;
            }
        }
    }
}

TEST(ExamsForm, SamePupilNameTakesTheFirstInTheIndexWhateverTheClass) {
    Exams t;
    auto* f = t.openActive();
    Exams::clickAdd(f);
    // The lower-case "martin" still finds MARTIN, and with two MARTINs the first in the index
    // wins. That is Paul, even though his class CM2 is not in the list. Français is subject 1.
    Exams::typeMark(f, "12/11/2026", "Français", "martin", "10");
    EXPECT_EQ(txtFields(f, 4)->text(), QString::number(t.paul));
    EXPECT_EQ(Exams::box(f, "TxtChoixPrenom")->text(), "Paul");
    EXPECT_EQ(txtFields(f, 2)->text(), "1");
}

TEST(ExamsForm, ANameMatchingNoRowIsRefused) {
    Exams t;
    auto* f = t.openActive();
    test::RealMessageBox boxes;
    Exams::clickAdd(f);
    typeThenTab("12/11/2026");
    typeThenTab("Latin");
    boxes.waitForFocusBack();
    // The unknown subject leaves the id box empty and keeps the focus on the list, so the pupil
    // list is never reached.
    EXPECT_EQ(txtFields(f, 2)->text(), "");
    EXPECT_EQ(focused(), Exams::list(f, "CboMatiere"));
    typeOver("Histoire");
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), Exams::list(f, "CboEleve"));
    typeThenTab("INCONNU");
    boxes.waitForFocusBack();
    EXPECT_EQ(txtFields(f, 4)->text(), "");
    EXPECT_EQ(focused(), Exams::list(f, "CboEleve"));
    // Both refusals are collected, in the order they were shown.
    EXPECT_EQ(boxes.texts(),
              QStringList({"La matière « Latin » n'existe pas : choisissez-la dans la liste.",
                           "L'élève « INCONNU » n'existe pas : choisissez-le dans la liste."}));
}

TEST(ExamsForm, AStoreRefusedOnTheDateSaysWhyAndKeepsTheEntry) {
    Exams t;
    auto* f = t.openActive();
    Exams::clickAdd(f);
    // The date typed with underscores passes every focus check and is refused only when the record
    // is stored.
    Exams::typeMark(f, "12_11_2026", "Histoire", "PETIT", "12");
    f->cmdUpdate_Click();
    // These refusals go through the responder, not a real box.
    EXPECT_EQ(t.responder.texts(),
              QStringList({"Le séparateur de date n'est pas conforme avec celui du système"}));
    // The entry mode and the typed mark survive the refusal, and no row is added.
    EXPECT_TRUE(f->inEntryMode());
    EXPECT_EQ(txtFields(f, 5)->text(), "12");
    EXPECT_EQ(t.count("EXAMENS"), 1);
    t.responder.clear();
    txtFields(f, 1)->setText("31/11/2026"); // no such day
    f->cmdUpdate_Click();
    ASSERT_EQ(t.responder.messages().size(), 1u);
    // 31 November does not exist, so the write fails with the reason appended after this prefix.
    EXPECT_TRUE(t.responder.texts()[0].startsWith("L'examen n'a pas été enregistré : "));
    t.responder.clear();
    txtFields(f, 1)->setText("30/11/2026");
    f->cmdUpdate_Click();
    EXPECT_TRUE(t.responder.messages().empty());
    EXPECT_EQ(t.column("EXAMENS", "date", "note=12"), QStringList({"2026-11-30"}));
}

TEST(ExamsForm, DeactivationPurgesUndatedAndEmptyMarksUnlessAMarkGridIsOpen) {
    Exams t;
    // The addMark arguments are date, subject, teacher, pupil and mark; this first row has no
    // date.
    t.database.addMark(QVariant(), 3, t.teacher, t.lea, 12);                       // no date
    t.database.addMark(QDate(2026, 10, 2), 3, QVariant(), QVariant(), QVariant()); // kept
    t.database.addMark(QDate(2026, 10, 3), QVariant(), t.teacher, QVariant(),
                       QVariant()); // deleted
    auto* f = t.open<frmEXAMENS>();
    {
        forms::Form grid(QStringLiteral("FrmGrille"));
        // A loaded form named FrmGrille stops the purge: all four rows remain.
        grid.load();
        f->Form_Deactivate();
        EXPECT_EQ(t.count("EXAMENS"), 4);
        grid.Unload();
    }
    f->Form_Deactivate();
    QStringList dates = t.column("EXAMENS", "date");
    // Sorting makes the check independent of row order. The purge kept the first mark and the
    // dated row with a subject, and deleted the undated row and the dated row without a subject.
    dates.sort();
    EXPECT_EQ(dates, QStringList({"2026-10-01", "2026-10-02"}));
}

TEST(ExamsForm, ClosingReloadsEveryReportCardAndSavesThePlacement) {
    Exams t;
    auto* doc = new test::StandInCard;
    // The card is tracked in `opened` so that the fixture deletes it after the test.
    t.opened.emplace_back(doc);
    doc->load();
    auto* f = t.open<frmEXAMENS>();
    EXPECT_TRUE(f->Unload());
    // Closing the exams form calls Form_Resize and then Command1_Click on each loaded card, in
    // that order.
    EXPECT_EQ(doc->calls, QStringList({"Form_Resize", "Command1_Click"}));
    EXPECT_EQ(test::storedSetting("SaisieExam_Width", ""), "10080");
    EXPECT_EQ(test::storedSetting("SaisieExam_Left", ""), "2160");
}

TEST(ExamsForm, MovingShowsEachMarksNamesAndClearsThoseNotFound) {
    Exams t;
    // Subject 99 and pupil 30000 are not in their tables.
    t.database.addMark(QDate(2026, 10, 5), 99, t.teacher, 30000, 8); // no such subject nor pupil
    auto* f = t.open<frmEXAMENS>();
    f->moveNext();
    EXPECT_EQ(txtFields(f, 5)->text(), "8");
    // The names of the previous record are cleared, not left showing.
    EXPECT_EQ(Exams::box(f, "TxtMatière")->text(), "");
    EXPECT_EQ(Exams::box(f, "TxtNom")->text(), "");
    EXPECT_EQ(Exams::box(f, "TxtPrenom")->text(), "");
    f->movePrevious();
    // Moving back fills the names in again.
    EXPECT_EQ(Exams::box(f, "TxtNom")->text(), "MARTIN");
}

TEST(ExamsForm, AClassWithoutPupilsLeavesTheListEmpty) {
    Exams t;
    t.database.addClass("VIDE", t.teacher);
    session().ClasseCourante = "VIDE";
    auto* f = t.openActive();
    // A class without pupils gives an empty list and no message.
    EXPECT_EQ(Exams::list(f, "CboEleve")->count(), 0);
    Exams::clickAdd(f);
    typeThenTab("12/11/2026");
    typeThenTab("Histoire");
    // The empty list still takes the focus after the subject.
    EXPECT_EQ(focused(), Exams::list(f, "CboEleve"));
    EXPECT_TRUE(t.responder.messages().empty());
}

TEST(ExamsForm, TabbingOutOfAnEmptyDateIsSentBackToIt) {
    Exams t;
    auto* f = t.openActive();
    test::RealMessageBox boxes;
    // Add leaves the focus in the date box even when clicked through the API rather than with the
    // mouse.
    test::button(f, "cmdAdd")->click();
    ASSERT_TRUE(txtFields(f, 1)->hasFocus());
    QTest::keyClick(txtFields(f, 1), Qt::Key_Tab);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList({"Vous devez saisir la date de l'examen"}));
    EXPECT_TRUE(txtFields(f, 1)->hasFocus());
    // With a date, the subject list takes the focus; a subject typed there is looked up.
    boxes.clear();
    QTest::keyClicks(txtFields(f, 1), "12/11/2026");
    QTest::keyClick(txtFields(f, 1), Qt::Key_Tab);
    ASSERT_TRUE(Exams::list(f, "CboMatiere")->hasFocus());
    QTest::keyClicks(Exams::list(f, "CboMatiere"), "Histoire");
    QTest::keyClick(Exams::list(f, "CboMatiere"), Qt::Key_Tab);
    // Typing Histoire and pressing Tab looks the name up, fills id 4 and shows no message.
    EXPECT_EQ(txtFields(f, 2)->text(), "4");
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace
