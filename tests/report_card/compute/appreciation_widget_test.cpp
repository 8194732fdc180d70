/*
 * The codec runs on RichTextEdit. The positions given to colourRange and colorAt count each CR LF
 * as two characters, as the codec sees them.
 */
#include "report_card/compute/appreciation.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/rich_text_edit.h"
#include "support/coloured_box.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace ovane;
using namespace ovane::test;

// The codec on the rich-text box of the screen, whose widget holds "\n" line breaks while the
// procedures see CR LF.

TEST(AppreciationWidget, EncodesLinesByTheColourOfTheirBreak) {
    forms::MsgBoxResponder responder;
    QWidget parent;
    forms::RichTextEdit box(&parent, "RichTextBox1");
    box.setText("Bon" + kCrLf + "Mal" + kCrLf + "Fin", kColorBlue);
    colourRange(box, 5, 5, kColorRed); // "Mal" and its break
    // "Fin" has no break and keeps the box's blue, so it is stored with its own trailing "#b".
    EXPECT_EQ(CoderAppreciation(box).text, "Bon" + kCrLf + "#bMal" + kCrLf + "#rFin#b");
    EXPECT_TRUE(responder.messages().empty());

    box.setText(kNoMarksPlaceholder, kColorBlue);
    EXPECT_EQ(CoderAppreciation(box).text, "P#b");

    box.setText("Noir" + kCrLf + "Rouge" + kCrLf, kColorBlack);
    // Positions 6 to 12 are "Rouge" CR LF. "Noir" stays black: it is stored without a marker and
    // counted once.
    colourRange(box, 6, 7, kColorRed);
    const EncodedAppreciation encoded = CoderAppreciation(box);
    EXPECT_EQ(encoded.text, "Noir" + kCrLf + "Rouge" + kCrLf + "#r");
    EXPECT_EQ(encoded.linesOfAnotherColour, 1);
    EXPECT_TRUE(responder.messages().empty());
}

TEST(AppreciationWidget, DecodesIntoTheBoxAndEncodesBackTheSame) {
    forms::MsgBoxResponder responder;
    QWidget parent;
    forms::RichTextEdit box(&parent, "AprGrale");
    const QString stored = "Très bien" + kCrLf + "#rContinue ainsi" + kCrLf + "#bEncore#r";
    box.setText(stored);
    ASSERT_EQ(FormaterAppreciation(box, stored), 1);
    EXPECT_EQ(box.text(), "Très bien" + kCrLf + "Continue ainsi" + kCrLf + "Encore");
    // "Très bien" takes red from the "#r" that follows it. Position 11 (9 letters + CR LF) is the
    // "C" of "Continue", which is blue.
    EXPECT_EQ(box.colorAt(0), kColorRed);
    EXPECT_EQ(box.colorAt(11), kColorBlue);
    EXPECT_EQ(box.colorAt(static_cast<int>(box.text().size()) - 1), kColorRed);
    EXPECT_EQ(CoderAppreciation(box).text, stored);
    EXPECT_TRUE(responder.messages().empty());
}
