/*
 * Tests how report cards are saved into the BILAN TRIMESTRIEL table. Some tests call
 * saveReportCard on a ReportCard built in code; others drive frmDocument card windows through
 * saveCardWindow, the installed save command and the close question. The Save fixture fixes the
 * chosen trimester and the clock, and gives MARTIN marks in two subjects. It keeps card windows
 * alive in cards until TearDown, which also resets the installed save hooks. Checks read the table
 * back row by row, and read messages through responder, which records their texts and supplies
 * preset answers.
 */
#include "platform/db/database.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "report_card/compute/appreciation.h"
#include "report_card/compute/averages.h"
#include "report_card/compute/report_card.h"
#include "report_card/save/save_report_card.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"
#include "support/class_fixture.h"
#include "support/coloured_box.h"
#include "support/window_controls.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

using namespace ovane;
using namespace ovane::test;

namespace {

// One saved row, read back by SQL: every field by name.
using Row = QVariantMap;

// The report card's class, MARTIN with marks in subjects 1 and 2, trimester 1 of 1999-2000.
class Save : public ::testing::Test, protected DupontClassFixture {
protected:
    // With marks only in subjects 1 and 2, subjects 3 to 10 get the no-marks placeholder when a
    // card is loaded.
    void SetUp() override {
        session().TrimestreChoisi = "Trimestre 1 1999-2000";
        database.addMark(QDate(1999, 9, 10), 1, teacher, martin, 12.0);
        database.addMark(QDate(1999, 9, 12), 2, teacher, martin, 14.0);
        setClockDate(QDate(2000, 2, 15));
    }
    // The windows go first; then the save command and the checked-save hook are cleared, so the
    // next test starts without them.
    void TearDown() override {
        cards.clear();
        reportCardCommands().save = nullptr;
        frmDocument::checkedSave() = nullptr;
    }

    // Opens a card the way its events would: it loads the form, enters the pupil list, sets the
    // name and presses OK. Delete-on-unload is off so that cards remains the only owner. An empty
    // name leaves the card without a pupil.
    frmDocument& cardWindow(const QString& name) {
        auto card = std::make_unique<frmDocument>();
        card->setDeleteOnUnload(false);
        card->load();
        card->Combo1_GotFocus();
        control<forms::ComboBox>(*card, "Combo1")->setText(name);
        card->Command1_Click();
        cards.push_back(std::move(card));
        return *cards.back();
    }

    // MARTIN's card as its load shows it: subjects 3 to 10, without marks, hold the blue
    // placeholder; the other appreciations are empty.
    ReportCard martinsCard() const {
        ReportCard card;
        card.pupilId = martin;
        card.familyName = "MARTIN";
        // appreciations is indexed from 0, so indices 2 to 9 are subjects 3 to 10.
        for (size_t i = 2; i < 10; ++i)
            card.appreciations[i] = ColouredText::inColor(kNoMarksPlaceholder, kColorBlue);
        return card;
    }

    // Lines, each "text" + CR LF in its colour.
    static ColouredText text(const std::vector<std::pair<QString, int32_t>>& l) {
        // Each line adds its text plus CR LF and t.size() + 2 colour entries, keeping one colour
        // per character; "Attention" (9 characters) adds 11 red entries.
        ColouredText out;
        for (const auto& [t, c] : l) {
            out.text += t + kCrLf;
            out.colors.insert(out.colors.end(), static_cast<size_t>(t.size() + 2), c);
        }
        return out;
    }

    // Puts lines into a box, each "text" + CR LF in its colour.
    static void write(forms::RichTextEdit* box, const std::vector<std::pair<QString, int32_t>>& l) {
        QString whole;
        for (const auto& [t, c] : l)
            whole += t + kCrLf;
        // The whole text is set first, then each line, CR LF included, is selected and coloured;
        // the caret is left at 0.
        box->setText(whole);
        int pos = 0;
        for (const auto& [t, c] : l) {
            box->setSelStart(pos);
            box->setSelLength(static_cast<int>(t.size() + 2));
            box->setSelColor(c);
            pos += static_cast<int>(t.size() + 2);
        }
        box->setSelStart(0);
    }

    // Rows are ordered by pupil, then trimester, so tests can index them; every column is copied
    // by name, NULLs included.
    std::vector<Row> lines() const {
        std::vector<Row> out;
        auto rs = database.db()->openRecordset(
            "SELECT * FROM [BILAN TRIMESTRIEL] ORDER BY id_eleve, Trim",
            db::RecordsetType::Snapshot);
        for (; !rs->eof(); rs->moveNext()) {
            Row l;
            for (int c = 0; c < rs->fieldCount(); ++c)
                l[rs->fieldName(c)] = rs->field(c);
            out.push_back(l);
        }
        return out;
    }

    std::vector<std::unique_ptr<frmDocument>> cards;
};

TEST_F(Save, FirstSaveAddsOneRowWithEveryField) {
    ReportCard card = martinsCard();
    card.appreciations[0] = text({{"Bon travail", kColorBlue}, {"Attention", kColorRed}});
    card.appreciations[1] = text({{"Très bien", kColorRed}});
    // An empty general appreciation must be stored as an empty string rather than NULL, as checked
    // below.
    card.generalAppreciation = ColouredText(); // an empty general appreciation

    EXPECT_TRUE(saveReportCard(card));
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();

    const auto rows = lines();
    ASSERT_EQ(rows.size(), 1u);
    const Row& r = rows[0];
    EXPECT_EQ(r["id_eleve"].toInt(), martin);
    EXPECT_EQ(r["id_classe"].toString(), "CM1");
    EXPECT_EQ(r["Trim"].toString(), "Trimestre 1 1999-2000");
    EXPECT_EQ(r["Appreciation1"].toString(), "Bon travail" + kCrLf + "#bAttention" + kCrLf + "#r");
    EXPECT_EQ(r["Appreciation2"].toString(), "Très bien" + kCrLf + "#r");
    // Subjects without marks hold the blue placeholder, stored as "P#b".
    for (int i = 3; i <= 10; ++i)
        EXPECT_EQ(r[QString("Appreciation%1").arg(i)].toString(), "P#b") << i;
    EXPECT_FALSE(r["Generale"].isNull());
    EXPECT_EQ(r["Generale"].toString(), "");
    // The averages and the date are columns that the save never fills.
    for (const char* never : {"moyenne_trim_1", "moyenne_trim_2", "moyenne_trim_3", "Date"})
        EXPECT_TRUE(r[never].isNull()) << never;
}

TEST_F(Save, AnotherTrimesterAddsARowAndTheSameOneIsEdited) {
    ReportCard card = martinsCard();
    card.generalAppreciation = text({{"Premier", kColorBlue}});
    ASSERT_TRUE(saveReportCard(card));
    // A value the save never writes survives its edits.
    database.db()->execute("UPDATE [BILAN TRIMESTRIEL] SET moyenne_trim_1 = 12.5");

    session().TrimestreChoisi = "Trimestre 2 1999-2000";
    card.generalAppreciation = text({{"Second", kColorRed}});
    ASSERT_TRUE(saveReportCard(card));
    ASSERT_EQ(lines().size(), 2u);

    card.generalAppreciation = text({{"Second revu", kColorBlue}});
    ASSERT_TRUE(saveReportCard(card));
    // The unchanged second save must update the row, not insert one, so the count stays at two.
    ASSERT_TRUE(saveReportCard(card)); // twice without change: still one row for it

    const auto rows = lines();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["Trim"].toString(), "Trimestre 1 1999-2000");
    EXPECT_EQ(rows[0]["Generale"].toString(), "Premier" + kCrLf + "#b");
    EXPECT_DOUBLE_EQ(rows[0]["moyenne_trim_1"].toDouble(), 12.5);
    EXPECT_EQ(rows[1]["Trim"].toString(), "Trimestre 2 1999-2000");
    EXPECT_EQ(rows[1]["Generale"].toString(), "Second revu" + kCrLf + "#b");

    // Same pupil and trimester in another class: a row of its own.
    session().ClasseCourante = "CM2";
    // The class is part of the row's key along with pupil and trimester, so changing
    // ClasseCourante inserts a new row.
    ASSERT_TRUE(saveReportCard(card));
    EXPECT_EQ(lines().size(), 3u);
}

TEST_F(Save, SavedLinesComeBackInTheirColoursAtTheNextLoad) {
    ReportCard card = martinsCard();
    card.appreciations[0] = text({{"Bon travail", kColorBlue}, {"Des efforts", kColorRed}});
    card.generalAppreciation = text({{"Elève sérieux", kColorRed}, {"Continue", kColorBlue}});
    ASSERT_TRUE(saveReportCard(card));

    frmDocument& other = cardWindow("MARTIN");
    EXPECT_EQ(control<forms::RichTextEdit>(other, "RichTextBox", 1)->text(),
              "Bon travail" + kCrLf + "Des efforts" + kCrLf);
    EXPECT_EQ(control<forms::RichTextEdit>(other, "RichTextBox", 1)->colorAt(0), kColorBlue);
    // "Bon travail" plus CR LF covers positions 0 to 12, so position 14 lies in the red second
    // line; in AprGrale, "Elève sérieux" plus CR LF ends at 14, putting 16 in the blue line.
    EXPECT_EQ(control<forms::RichTextEdit>(other, "RichTextBox", 1)->colorAt(14), kColorRed);
    EXPECT_EQ(control<forms::RichTextEdit>(other, "AprGrale")->text(),
              "Elève sérieux" + kCrLf + "Continue" + kCrLf);
    EXPECT_EQ(control<forms::RichTextEdit>(other, "AprGrale")->colorAt(0), kColorRed);
    EXPECT_EQ(control<forms::RichTextEdit>(other, "AprGrale")->colorAt(16), kColorBlue);
    // saved empty, subject with marks
    EXPECT_EQ(control<forms::RichTextEdit>(other, "RichTextBox", 2)->text(), "");
    // Subject 3 has no marks, so its saved "P#b" comes back as the placeholder in its box.
    EXPECT_EQ(control<forms::RichTextEdit>(other, "RichTextBox", 3)->text(), kNoMarksPlaceholder);
}

TEST_F(Save, EachCardSavesItsOwnPupil) {
    frmDocument& first = cardWindow("MARTIN");
    write(control<forms::RichTextEdit>(first, "AprGrale"), {{"Pour Martin", kColorBlue}});
    frmDocument& second = cardWindow("DURAND"); // loaded last: IdEleveCourant is Durand now
    ASSERT_EQ(session().IdEleveCourant, durand);

    // The save uses the card's own pupil rather than session().IdEleveCourant, which now holds
    // DURAND.
    ASSERT_TRUE(saveCardWindow(&first));
    const auto rows = lines();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["id_eleve"].toInt(), martin);
    EXPECT_EQ(rows[0]["Generale"].toString(), "Pour Martin" + kCrLf + "#b");
    (void)second;
}

TEST_F(Save, NothingIsWrittenForOtherWindowsOrACardWithoutPupil) {
    forms::Form statement("frmReleveNotes");
    responder.clear();
    // Windows that are not cards, and a null window, count as saved and show no message.
    EXPECT_TRUE(saveCardWindow(&statement));
    EXPECT_TRUE(saveCardWindow(nullptr));
    EXPECT_TRUE(responder.texts().isEmpty());

    frmDocument& empty = cardWindow(""); // "OK" with nothing chosen
    ASSERT_EQ(empty.pupilId(), 0);
    responder.clear();
    // A card without a pupil still returns true after its message, so closing it is not blocked,
    // and nothing is stored.
    EXPECT_TRUE(saveCardWindow(&empty));
    EXPECT_EQ(responder.texts(), QStringList{"Aucun élève n'est chargé dans ce bilan."});
    EXPECT_TRUE(lines().empty());
}

TEST_F(Save, APupilIdBeyondSixteenBitsIsRefused) {
    ReportCard card; // a pupil made by another program: the schema refuses such keys itself
    card.pupilId = 40000;
    card.generalAppreciation = text({{"Bien", kColorBlue}});
    EXPECT_FALSE(saveReportCard(card));
    ASSERT_EQ(responder.texts().size(), 1);
    // The message names the signed 16-bit limit that 40000 exceeds, and no row is written.
    EXPECT_TRUE(responder.texts()[0].contains("32767"));
    EXPECT_TRUE(lines().empty());
}

TEST_F(Save, ALineOfAnotherColourIsLeftOutWithAMessage) {
    frmDocument& card = cardWindow("MARTIN");
    write(control<forms::RichTextEdit>(card, "AprGrale"), {{"Noir", forms::kColorBlack},
                                                           {"Bleu", kColorBlue},
                                                           {"Vert", 0x00FF00},
                                                           {"Rouge", kColorRed}});
    write(control<forms::RichTextEdit>(card, "RichTextBox", 1),
          {{"Un", kColorBlue}, {"Deux", 0x00FF00}});
    responder.clear();
    EXPECT_FALSE(saveCardWindow(&card)); // stored, but the card should not close
    EXPECT_EQ(responder.texts(), QStringList(3, kMsgSameColour));
    const auto rows = lines();
    ASSERT_EQ(rows.size(), 1u);
    // A first line of another colour travels with the next one.
    EXPECT_EQ(rows[0]["Generale"].toString(),
              "Noir" + kCrLf + "Bleu" + kCrLf + "#bRouge" + kCrLf + "#r");
    EXPECT_EQ(rows[0]["Appreciation1"].toString(), "Un" + kCrLf + "#b");
    // the box keeps it
    EXPECT_EQ(control<forms::RichTextEdit>(card, "RichTextBox", 1)->text(),
              "Un" + kCrLf + "Deux" + kCrLf);
    // Each box's caret is where the encoding read its last line's colour.
    EXPECT_EQ(control<forms::RichTextEdit>(card, "AprGrale")->selStart(), 24);
    EXPECT_EQ(control<forms::RichTextEdit>(card, "RichTextBox", 1)->selStart(), 9);
}

TEST_F(Save, ABoxTooLongIsReportedOnceAndNotStored) {
    ReportCard card = martinsCard();
    card.generalAppreciation = text({{"Bien", kColorBlue}});
    // 32768 characters are more than Appreciation2 may hold, so that field stays NULL while the
    // row is still written with the other fields.
    card.appreciations[1] = text({{QString(32768, QLatin1Char('a')), kColorRed}});
    EXPECT_FALSE(saveReportCard(card));
    EXPECT_EQ(responder.texts(), QStringList{kMsgFormattingProblem});
    const auto rows = lines();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["Generale"].toString(), "Bien" + kCrLf + "#b");
    EXPECT_TRUE(rows[0]["Appreciation2"].isNull());
}

TEST_F(Save, ADatabaseFailureShowsTheEngineMessageAndKeepsTheText) {
    frmDocument& card = cardWindow("MARTIN");
    write(control<forms::RichTextEdit>(card, "AprGrale"), {{"A garder", kColorBlue}});
    // A database path inside a missing folder makes the save fail with the engine's message, and
    // the box keeps its text.
    session().CheminBase = database.folder() + "/absent/Ovane.mdb";
    responder.clear();
    EXPECT_FALSE(saveCardWindow(&card));
    ASSERT_EQ(responder.texts().size(), 1);
    EXPECT_FALSE(responder.texts()[0].isEmpty());
    EXPECT_EQ(control<forms::RichTextEdit>(card, "AprGrale")->text(), "A garder" + kCrLf);
    // The real path is restored before reading back, and the table holds no row from the failed
    // save.
    session().CheminBase = database.path();
    EXPECT_TRUE(lines().empty());
}

TEST_F(Save, TheCommandSavesTheCardWhoseCloseQuestionIsAnswered) {
    installSaveCommand();
    ASSERT_TRUE(reportCardCommands().save);
    frmDocument& first = cardWindow("MARTIN");
    write(control<forms::RichTextEdit>(first, "AprGrale"), {{"Martin", kColorRed}});
    frmDocument& second = cardWindow("DURAND");
    write(control<forms::RichTextEdit>(second, "AprGrale"), {{"Durand", kColorBlue}});

    responder.clear();
    // Yes answers the close question, so unloading the first card saves MARTIN only; DURAND's card
    // stays unsaved.
    responder.answer(forms::MsgResult::Yes);
    EXPECT_TRUE(first.Unload(forms::UnloadMode::FromMdiForm));
    const auto rows = lines();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["id_eleve"].toInt(), martin);
    EXPECT_EQ(rows[0]["Generale"].toString(), "Martin" + kCrLf + "#r");

    // The main window's command on the active card.
    reportCardCommands().save(&second);
    EXPECT_EQ(lines().size(), 2u);
}

TEST_F(Save, ACardWhoseSaveFailsStaysOpenWithItsText) {
    installSaveCommand();
    frmDocument& card = cardWindow("MARTIN");
    write(control<forms::RichTextEdit>(card, "AprGrale"), {{"A garder", kColorBlue}});
    session().CheminBase = database.folder() + "/absent/Ovane.mdb";
    responder.clear();
    responder.answer(forms::MsgResult::Yes);
    // With the save failing, Unload returns false and the card stays loaded with its text.
    EXPECT_FALSE(card.Unload(forms::UnloadMode::FromControlMenu));
    EXPECT_TRUE(card.isLoaded());
    EXPECT_EQ(control<forms::RichTextEdit>(card, "AprGrale")->text(), "A garder" + kCrLf);
    EXPECT_EQ(responder.texts().size(), 2); // the question, then the engine's message

    session().CheminBase = database.path(); // the next Yes saves and closes
    responder.answer(forms::MsgResult::Yes);
    EXPECT_TRUE(card.Unload(forms::UnloadMode::FromControlMenu));
    EXPECT_EQ(lines().size(), 1u);
}

} // namespace

// After the main window's save, the card holds nothing unsaved: entering its pupil list
// empties it without a question, as long as the save stored everything.
TEST_F(Save, TheCommandLeavesNothingToAskAboutOnceStored) {
    installSaveCommand();
    frmDocument& card = cardWindow("MARTIN");
    write(control<forms::RichTextEdit>(card, "AprGrale"), {{"Bien", kColorBlue}});
    // Writing into the box marks the card as changed.
    ASSERT_TRUE(card.appreciationsChanged());

    session().CheminBase = database.folder() + "/absent/Ovane.mdb";
    reportCardCommands().save(&card); // fails with the engine's message
    // A failed save leaves the changed flag set, so the unsaved text would still be asked about.
    EXPECT_TRUE(card.appreciationsChanged());

    session().CheminBase = database.path();
    reportCardCommands().save(&card);
    // Only a successful save clears the flag.
    EXPECT_FALSE(card.appreciationsChanged());
    responder.clear();
    // Entering the pupil list of a card with nothing unsaved asks no question and empties the
    // appreciation box.
    card.Combo1_GotFocus();
    EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join('|').toStdString();
    EXPECT_EQ(control<forms::RichTextEdit>(card, "AprGrale")->text(), "");
    EXPECT_EQ(lines().size(), 1u);
}
