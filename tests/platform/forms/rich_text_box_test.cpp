/*
 * Runs the same typed cases against RichTextModel and the RichTextEdit widget. Positions count CR
 * LF as two, and selections clamp to the text. The caret takes the colour of the character before
 * it, and find searches only the selection when there is one. Two widget-only tests add typing,
 * mapping between the two kinds of position, and the colour held in the QTextDocument.
 */
#include "platform/forms/rich_text_box.h"
#include "platform/forms/rich_text_edit.h"
#include "support/coloured_box.h"

#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

using namespace ovane::forms;
using ovane::test::kCrLf;

namespace {

// The same cases run against the in-memory model and the widget.
template <class Box> struct Maker;
template <> struct Maker<RichTextModel> {
    static std::unique_ptr<RichTextModel> make() { return std::make_unique<RichTextModel>(); }
};
// The widget is made with no parent and is owned by the fixture's unique_ptr.
template <> struct Maker<RichTextEdit> {
    static std::unique_ptr<RichTextEdit> make() {
        return std::make_unique<RichTextEdit>(nullptr, QStringLiteral("RichTextBox1"));
    }
};

template <class Box> class RichTextCases : public ::testing::Test {
protected:
    // A new box for each test, so no text or selection carries over between cases.
    std::unique_ptr<Box> box = Maker<Box>::make();
};

using Boxes = ::testing::Types<RichTextModel, RichTextEdit>;
TYPED_TEST_SUITE(RichTextCases, Boxes);

} // namespace

TYPED_TEST(RichTextCases, LineBreaksCountAsTwoPositions) {
    auto& b = *this->box;
    b.setText(QStringLiteral("ab") + kCrLf + QStringLiteral("cd") + kCrLf);
    EXPECT_EQ(b.text(), QStringLiteral("ab\r\ncd\r\n"));
    struct Case {
        int start, length;
        QString selected;
    };
    // The text has 8 positions. {6,5} is cut at the end to the final CR LF, {99,3} starts at 8 and
    // selects nothing, and a length of 0 selects nothing.
    const Case cases[] = {
        {4, 2, QStringLiteral("cd")}, {2, 2, kCrLf},     {0, 8, b.text()}, {6, 5, kCrLf},
        {99, 3, QString()},           {3, 0, QString()},
    };
    for (const Case& c : cases) {
        b.setSelStart(c.start);
        b.setSelLength(c.length);
        EXPECT_EQ(b.selText(), c.selected) << c.start << "+" << c.length;
        // Starts beyond the text are clamped to its length, 8.
        EXPECT_EQ(b.selStart(), std::min(c.start, 8));
        EXPECT_EQ(b.selLength(), c.selected.size());
    }
}

TYPED_TEST(RichTextCases, CaretColourIsThatOfTheCharacterBefore) {
    auto& b = *this->box;
    b.setText(QStringLiteral("ab\r\ncd\r\n"), kColorBlack);
    b.setSelStart(0);
    b.setSelLength(4); // "ab" and its line break
    b.setSelColor(kColorRed);
    EXPECT_EQ(b.selColor(), kColorRed);
    EXPECT_EQ(b.selStart(), 0);
    EXPECT_EQ(b.selLength(), 4);
    // Each caret position takes the colour of the character before it; position 0 has no character
    // before, so it takes the first character's colour.
    const std::pair<int, int32_t> caret[] = {
        {0, kColorRed},   // first character's colour at position 0
        {2, kColorRed},   // after "b"
        {3, kColorRed},   // between CR and LF: the CR's colour
        {4, kColorRed},   // after the LF
        {5, kColorBlack}, // after "c"
        {8, kColorBlack},
    };
    for (const auto& [pos, color] : caret) {
        b.setSelStart(pos);
        EXPECT_EQ(b.selStart(), pos);
        EXPECT_EQ(b.selColor(), color) << "caret at " << pos;
    }
    b.setSelStart(1);
    // Positions 1 to 4 are red "b", CR and LF, then black "c", so the colour reads as mixed.
    b.setSelLength(4); // red "b\r\n" and black "c"
    EXPECT_EQ(b.selColor(), kColorMixed);
    EXPECT_EQ(b.colorAt(4), kColorBlack);
    EXPECT_EQ(b.colorAt(3), kColorRed);
}

TYPED_TEST(RichTextCases, FindSearchesTheSelectionOrTheWholeText) {
    auto& b = *this->box;
    b.setText(QStringLiteral("Bon travail\r\nbon courage\r\nBon"));
    // With nothing selected the whole text is searched, and case matters: capital "Bon" at 0 is
    // skipped, and lowercase "bon" is found at 13.
    EXPECT_EQ(b.find(QStringLiteral("bon")), 13); // case counts
    EXPECT_EQ(b.selStart(), 13);
    EXPECT_EQ(b.selLength(), 3);
    // With "bon" selected, the search stays inside it.
    EXPECT_EQ(b.find(QStringLiteral("Bon")), -1);
    EXPECT_EQ(b.selStart(), 13) << "a failed search keeps the selection";
    EXPECT_EQ(b.selLength(), 3);
    // Setting the start also clears the selected length, so the next find searches the whole text
    // again.
    b.setSelStart(0);
    EXPECT_EQ(b.find(QStringLiteral("travail\r\nbon")), 4);
    EXPECT_EQ(b.selText(), QStringLiteral("travail\r\nbon"));
    b.setSelStart(0);
    EXPECT_EQ(b.find(QStringLiteral("absent")), -1);
    EXPECT_EQ(b.find(QString()), -1);
    b.setSelStart(14);
    b.setSelLength(12); // "on courage\r\n"
    // The selection covers 14 to 25, and "courage\r\n" found at 17 lies inside it.
    EXPECT_EQ(b.find(QStringLiteral("courage\r\n")), 17);
}

TYPED_TEST(RichTextCases, SelTextReplacesTheSelectionInItsColour) {
    auto& b = *this->box;
    b.setText(QStringLiteral("un deux trois"), kColorBlue);
    b.setSelStart(3);
    b.setSelLength(4);
    // "deux" at 3 to 6 is replaced by three positions, so the caret lands at 3+3=6.
    b.setSelText(QStringLiteral("2\r\n"));
    EXPECT_EQ(b.text(), QStringLiteral("un 2\r\n trois"));
    EXPECT_EQ(b.selStart(), 6) << "the caret after the new text";
    EXPECT_EQ(b.selLength(), 0);
    EXPECT_EQ(b.colorAt(3), kColorBlue);
    EXPECT_EQ(b.colorAt(5), kColorBlue);
    // Deleting a found marker, as the appreciation decoder does.
    b.setText(QStringLiteral("L1\r\n#bL2\r\n#r"), kColorBlack);
    for (const QString& marker : {QStringLiteral("#b"), QStringLiteral("#r")}) {
        b.setSelStart(0);
        // Each find selects the marker and setSelText with an empty string deletes it. The caret
        // is left with nothing selected, so the next find searches the whole text again, until
        // none remain.
        while (b.find(marker) >= 0)
            b.setSelText(QString());
    }
    EXPECT_EQ(b.text(), QStringLiteral("L1\r\nL2\r\n"));
}

TYPED_TEST(RichTextCases, ColourSetWithNothingSelectedColoursTheNextText) {
    auto& b = *this->box;
    b.setText(QString(), kColorBlack);
    // With an empty selection the colour is held and applied to the next text inserted.
    b.setSelColor(kColorBlue);
    EXPECT_EQ(b.selColor(), kColorBlue);
    b.setSelText(QStringLiteral("Pas de notes pour ce trimestre."));
    b.setSelStart(0);
    // 31 is the length of the inserted sentence, so the whole of it is checked as blue.
    b.setSelLength(31);
    EXPECT_EQ(b.selColor(), kColorBlue);
    // Moving the caret forgets the pending colour.
    b.setText(QStringLiteral("abc"), kColorRed);
    b.setSelStart(1);
    b.setSelColor(kColorBlue);
    b.setSelStart(2);
    b.setSelText(QStringLiteral("x"));
    // The pending blue was dropped when the caret moved, so "x" took red, the colour of the "b"
    // before it.
    EXPECT_EQ(b.colorAt(2), kColorRed);
}

TYPED_TEST(RichTextCases, ColouringLinesByFindingThem) {
    // The decoder's way: find each stored line with its marker, colour it, move on.
    auto& b = *this->box;
    const QString stored = QStringLiteral("Bien\r\n#bA revoir\r\n#r");
    b.setText(stored);
    // The found span, "Bien" with its break and marker, is 8 positions long and stays selected for
    // the colour.
    ASSERT_EQ(b.find(QStringLiteral("Bien\r\n#b")), 0);
    b.setSelColor(kColorBlue);
    // Moving past the first span clears its selection before the next find.
    b.setSelStart(8);
    ASSERT_EQ(b.find(QStringLiteral("A revoir\r\n#r")), 8);
    b.setSelColor(kColorRed);
    b.setSelStart(0);
    // The encoder reads each line's colour just after its CR.
    b.setSelStart(5);
    EXPECT_EQ(b.selColor(), kColorBlue);
    b.setSelStart(17);
    EXPECT_EQ(b.selColor(), kColorRed);
    EXPECT_EQ(b.text(), stored);
}

// What only the widget does: a user's typing and moving reaches the same positions.
TEST(RichTextEdit, TypedTextAndCursorMovesUseCrLfPositions) {
    // Return and Shift+Return both put CR LF into text(). After "e", the caret sits at the end, 9.
    RichTextEdit edit(nullptr, QStringLiteral("AprGrale"));
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("cd"));
    QTest::keyClick(&edit, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&edit, QStringLiteral("e"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab\r\ncd\r\ne"));
    EXPECT_EQ(edit.selStart(), 9);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_End, Qt::ShiftModifier);
    // Up, Home and Shift+End select the second line, which starts at 4 in CR LF positions.
    EXPECT_EQ(edit.selStart(), 4);
    EXPECT_EQ(edit.selText(), QStringLiteral("cd"));
    // The document holds a single "\n" per break. Position 6 lies after one CR LF and so maps to
    // 5, while 3, between CR and LF, maps to the break at 2.
    EXPECT_EQ(edit.toWidgetPos(6), 5);
    EXPECT_EQ(edit.toWidgetPos(3), 2) << "between CR and LF: the break";
    // Widget position 4 is "d", which is 5 in CR LF counting.
    EXPECT_EQ(edit.fromWidgetPos(4), 5);
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("ab\ncd\ne"));
}

TEST(RichTextEdit, SelectionColourShowsOnScreen) {
    RichTextEdit edit(nullptr, QStringLiteral("RichTextBox2"));
    edit.setText(QStringLiteral("rouge\r\nbleu"), kColorRed);
    edit.setSelStart(7);
    edit.setSelLength(4);
    edit.setSelColor(kColorBlue);
    // A QTextCursor's charFormat is that of the character before it. Position 1 reads "r" in red,
    // and 8 reads "l" of "bleu", which was coloured blue at 7 to 10.
    QTextCursor c(edit.document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    c.setPosition(8);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
}
