/*
 * The tests run the appreciation codec on the in-memory rich-text model. CoderAppreciation turns a
 * box into a string in which lines are followed by a colour marker ("#b" after blue, "#r" after
 * red). It reports tooLong and counts lines of another colour instead of showing messages itself.
 * FormaterAppreciation writes a stored string back into a box and returns 1 on success. The last
 * test chains the two. fillBox and colorLetters come from the coloured-box support header.
 */
#include "report_card/compute/appreciation.h"

#include "platform/forms/msgbox.h"
#include "support/coloured_box.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace ovane;
using namespace ovane::test;

namespace {

// messages is compared with linesOfAnotherColour, which counts lines that are neither blue nor
// red. caret is compared with selStart after encoding.
struct EncodingCase {
    const char* name;
    ColouredPieces pieces;
    QString expected;
    int messages; // colour messages shown
    int caret;    // where the encoding leaves the caret: where it read the last colour
};

} // namespace

TEST(CoderAppreciation, TableOfBoxes) {
    // For the first case, "Bon travail" CR LF is 13 characters and "Peu attentif" CR LF is 14, so
    // the box has positions 0 to 26 and the caret ends on 26, the red line's break. For the
    // black-first case, 6 + 7 characters leave it on 12.
    const std::vector<EncodingCase> cases = {
        {"blue then red lines",
         {{"Bon travail" + kCrLf, kColorBlue}, {"Peu attentif" + kCrLf, kColorRed}},
         "Bon travail" + kCrLf + "#bPeu attentif" + kCrLf + "#r",
         0,
         26},
        {"placeholder alone", {{kNoMarksPlaceholder, kColorBlue}}, "P#b", 0, 0},
        {"black first line travels with the red second",
         {{"Noir" + kCrLf, kColorBlack}, {"Rouge" + kCrLf, kColorRed}},
         "Noir" + kCrLf + "Rouge" + kCrLf + "#r",
         1,
         12},
        {"black middle line is left out",
         {{"Un" + kCrLf, kColorBlue}, {"Deux" + kCrLf, kColorBlack}, {"Trois" + kCrLf, kColorRed}},
         "Un" + kCrLf + "#bTrois" + kCrLf + "#r",
         1,
         16},
        {"last line typed without Enter is kept",
         {{"Un" + kCrLf, kColorBlue}, {"Fin", kColorRed}},
         "Un" + kCrLf + "#bFin#r",
         0,
         7},
        {"one line without a break is kept whole", {{"Bien", kColorRed}}, "Bien#r", 0, 4},
        {"black line without a break", {{"Bien", kColorBlack}}, "", 1, 4},
        {"empty box", {}, "", 0, 0},
        {"red placeholder", {{kNoMarksPlaceholder, kColorRed}}, "P#r", 0, 0},
    };
    // A fresh responder and box for each case, so one case's messages or colours cannot leak into
    // the next.
    for (const auto& c : cases) {
        forms::MsgBoxResponder responder;
        forms::RichTextModel box;
        fillBox(box, c.pieces);
        const EncodedAppreciation encoded = CoderAppreciation(box);
        EXPECT_EQ(encoded.text, c.expected) << c.name;
        EXPECT_FALSE(encoded.tooLong) << c.name;
        EXPECT_EQ(box.selStart(), c.caret) << c.name;
        EXPECT_EQ(encoded.linesOfAnotherColour, c.messages) << c.name;
        EXPECT_TRUE(responder.messages().empty()) << c.name; // left to the caller
    }
}

// A box of 32768 'a' plus CR LF (32770 characters) is refused with an empty text and tooLong set.
// A box of 32765 plus CR LF (32767 characters) is encoded, and the result is 32769 characters long
// because "#b" is added.
TEST(CoderAppreciation, RefusesATextLongerThan32767) {
    forms::MsgBoxResponder responder;
    forms::RichTextModel box;
    box.setText(QString(32768, QLatin1Char('a')) + kCrLf, kColorBlue);
    EncodedAppreciation encoded = CoderAppreciation(box);
    EXPECT_EQ(encoded.text, QString());
    EXPECT_TRUE(encoded.tooLong);
    EXPECT_TRUE(responder.messages().empty()); // left to the caller

    box.setText(QString(32765, QLatin1Char('a')) + kCrLf, kColorBlue); // 32767: accepted
    encoded = CoderAppreciation(box);
    EXPECT_EQ(encoded.text.size(), 32769);
    EXPECT_FALSE(encoded.tooLong);
}

// colors holds one letter per character of the box, CR and LF included.
struct DecodingCase {
    const char* name;
    QString stored;
    QString text;   // the box's text afterwards
    QString colors; // b, r or k per character
};

// Each stored text is decoded into a box first filled with it in black, so every letter that is
// not k shows a colour the decoding set. For "blue then red", "Bon" CR LF gives 5 b and "Mal" CR
// LF gives 5 r.
TEST(FormaterAppreciation, TableOfStoredTexts) {
    const std::vector<DecodingCase> cases = {
        {"blue then red", "Bon" + kCrLf + "#bMal" + kCrLf + "#r", "Bon" + kCrLf + "Mal" + kCrLf,
         "bbbbbrrrrr"},
        {"placeholder code", "P#b", "P", "b"},
        {"last line without break", "Un" + kCrLf + "#bFin#r", "Un" + kCrLf + "Fin", "bbbbrrr"},
        // Lines are read by position: a repeated line takes its own colour.
        {"same line twice", "Oui" + kCrLf + "#bOui" + kCrLf + "#r", "Oui" + kCrLf + "Oui" + kCrLf,
         "bbbbbrrrrr"},
        // A first line of another colour was stored with the next one, under its marker.
        {"first line carried by the second", "Noir" + kCrLf + "Rouge" + kCrLf + "#r",
         "Noir" + kCrLf + "Rouge" + kCrLf, "rrrrrrrrrrrrr"},
        // Text without any marker is kept, in red, so that the next save keeps it too.
        {"no marker", "abc", "abc", "rrr"},
    };
    for (const auto& c : cases) {
        forms::RichTextModel box;
        // The box holds the stored text, markers included, before decoding; afterwards it holds
        // only the text without the markers.
        box.setText(c.stored, kColorBlack);
        EXPECT_EQ(FormaterAppreciation(box, c.stored), 1) << c.name;
        EXPECT_EQ(box.text(), c.text) << c.name;
        EXPECT_EQ(colorLetters(box), c.colors) << c.name;
    }
}

// 32766 + 2 + 2 gives a stored string of 32770 characters. The call does not return 1, and the box
// keeps the stored string as it was, marker included.
TEST(FormaterAppreciation, FailsOnATextLongerThan32767AndKeepsIt) {
    const QString stored = QString(32766, QLatin1Char('a')) + kCrLf + "#b";
    forms::RichTextModel box;
    box.setText(stored, kColorBlack);
    EXPECT_NE(FormaterAppreciation(box, stored), 1);
    EXPECT_EQ(box.text(), stored);
}

// Four lines in alternating colours, the last without a break, go through encode, decode and
// encode again. The text, the colours and the stored string must all come back unchanged.
TEST(Appreciation, EncodeThenDecodeGivesBackTheLines) {
    forms::MsgBoxResponder responder;
    forms::RichTextModel original;
    fillBox(original, {{"Un" + kCrLf, kColorRed},
                       {"Deux" + kCrLf, kColorBlue},
                       {"Trois" + kCrLf, kColorRed},
                       {"Quatre", kColorBlue}});
    const QString stored = CoderAppreciation(original).text;
    forms::RichTextModel reread;
    reread.setText(stored, kColorBlack);
    ASSERT_EQ(FormaterAppreciation(reread, stored), 1);
    EXPECT_EQ(reread.text(), original.text());
    EXPECT_EQ(colorLetters(reread), colorLetters(original));
    EXPECT_EQ(CoderAppreciation(reread).text, stored);
    EXPECT_TRUE(responder.messages().empty());
}
