/*
 * Checks that appreciations keep their text and the colour of every character through a load, a
 * save and a second load in the card window's rich text boxes. In the stored form, each line's
 * colour is a "#b" or "#r" written right after that line's CR LF, or at the very end for a last
 * line without CR LF. Hash signs inside the text itself must stay ordinary characters. One test
 * starts from rows stored directly; the other types into a box, colours it with edit commands,
 * then saves and reloads.
 */
#include "report_card/window/card_fixture.h"

#include "platform/db/database.h"
#include "report_card/compute/appreciation.h"
#include "report_card/save/save_report_card.h"
#include "shell/windows/edit_commands.h"

#include "support/coloured_box.h"
#include "support/qstring_print.h"

#include <QTest>

#include <ostream>

// Appreciations go through the card's own boxes: loaded, saved, loaded again, they keep
// every character and the colour of every line.

using namespace ovane;
using namespace ovane::test;

namespace {

// Types `text` key by key; a letter beyond ASCII comes as the key event a keyboard gives.
void type(QWidget* w, const QString& text) {
    // Characters below 0x80 are sent as ordinary key clicks; others, such as "é", go as a key
    // event with Qt::Key_unknown that carries the character as its text.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class CardRoundTrip : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        addMark(martin, makeDate(1, 9, 1999), 1, 12);
        addMark(martin, makeDate(2, 9, 1999), 2, 14);
    }
    QString stored(const QString& field) const {
        auto rs = database.db()->openRecordset("SELECT * FROM [BILAN TRIMESTRIEL]",
                                               db::RecordsetType::Snapshot);
        // Expects exactly one saved row; the field is read from the current record either way.
        EXPECT_EQ(rs->recordCount(), 1);
        return rs->field(field).toString();
    }
    // The box shows the lines of `stored` (as readStoredLines gives them), each in its colour.
    static void waitForLines(forms::RichTextEdit* box, const QString& stored) {
        // Compares the whole text first, then walks the lines with a running offset. In a1, "Note
        // #bravo" plus CR LF is 13 characters, so the second line's colour is checked from
        // position 13.
        QString whole;
        for (const auto& l : readStoredLines(stored))
            whole += l.text;
        EXPECT_EQ(box->text(), whole) << box->objectName().toStdString();
        int pos = 0;
        for (const auto& l : readStoredLines(stored)) {
            for (int i = 0; i < l.text.size(); ++i)
                EXPECT_EQ(box->colorAt(pos + i), l.color)
                    << box->objectName().toStdString() << " at " << pos + i;
            pos += static_cast<int>(l.text.size());
        }
    }
};

} // namespace

TEST_F(CardRoundTrip, StoredRowsComeBackWholeAndAreStoredTheSame) {
    // a1's first line is blue (the "#b" after its CR LF) and its second line is red (the trailing
    // "#r"); the "#b" in "#bravo" and the "#r" in "#rédaction" are plain text.
    const QString a1 = "Note #bravo" + kCrLf + "#bRevoir la #rédaction" + kCrLf + "#r";
    const QString a2 = "Très bien" + kCrLf + "#bbien" + kCrLf + "#b";
    // Includes an empty blue line (CR LF followed by "#b") and a last line whose text ends in a
    // literal "#r" before its own "#b", so only the mark after each line may be taken as colour.
    const QString general = "Oui" + kCrLf + "#rOui" + kCrLf + "#b" + kCrLf + "#bFin #r#b";
    storeSavedRow(martin, "Trimestre 1",
                  {{"Appreciation1", a1}, {"Appreciation2", a2}, {"Generale", general}});

    openCard();
    loadPupilNamed("MARTIN");
    waitForLines(RichTextBox(1), a1);
    // The colour marks are gone from the box, while the hash signs belonging to the text remain.
    EXPECT_EQ(RichTextBox(1)->text(), "Note #bravo" + kCrLf + "Revoir la #rédaction" + kCrLf);
    waitForLines(RichTextBox(2), a2);
    waitForLines(AprGrale(), general);

    // Saving without edits must write back exactly the strings that were loaded.
    ASSERT_TRUE(saveCardWindow(card.get()));
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("|").toStdString();
    EXPECT_EQ(stored("Appreciation1"), a1);
    EXPECT_EQ(stored("Appreciation2"), a2);
    EXPECT_EQ(stored("Generale"), general);

    // Reopening checks that the rewritten rows load into the same text and colours.
    openCard();
    loadPupilNamed("MARTIN");
    waitForLines(RichTextBox(1), a1);
    waitForLines(RichTextBox(2), a2);
    waitForLines(AprGrale(), general);
}

TEST_F(CardRoundTrip, TypedHashSignsSurviveTheSaveAndTheNextLoad) {
    openCard();
    loadPupilNamed("MARTIN");
    card->show();
    forms::RichTextEdit* box = RichTextBox(1);
    box->setFocus();
    type(box, "Note #bravo");
    QTest::keyClick(box, Qt::Key_Return);
    // Ctrl+A then Blue colours all that was typed so far; Ctrl+End moves past the selection, so
    // typing resumes at the end.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(applyEditCommand(box, EditCommand::Blue));
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    type(box, "Revoir la #rédaction");
    // Shift+Home selects only the second line, which turns red while the first stays blue.
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_TRUE(applyEditCommand(box, EditCommand::Red));

    ASSERT_TRUE(saveCardWindow(card.get()));
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("|").toStdString();
    // No CR LF was typed after the last line, so its "#r" sits at the very end of the stored text.
    const QString expected = "Note #bravo" + kCrLf + "#bRevoir la #rédaction#r";
    EXPECT_EQ(stored("Appreciation1"), expected);

    openCard();
    loadPupilNamed("MARTIN");
    EXPECT_EQ(RichTextBox(1)->text(), "Note #bravo" + kCrLf + "Revoir la #rédaction");
    waitForLines(RichTextBox(1), expected);
}
