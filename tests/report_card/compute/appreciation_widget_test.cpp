#include "report_card/compute/appreciation.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/rich_text_edit.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace ovane;
using forms::kColorBlack;
using forms::kColorBlue;
using forms::kColorRed;

// The codec on the rich-text box of the screen, whose widget holds "\n" line breaks while the
// procedures see CR LF.
namespace {

const QString CRLF = QStringLiteral("\r\n");

// Colours the characters [from, from + length) of the box.
void colour(forms::RichTextEdit& box, int from, int length, int32_t color) {
    box.setSelStart(from);
    box.setSelLength(length);
    box.setSelColor(color);
}

} // namespace

TEST(AppreciationWidget, EncodesLinesByTheColourOfTheirBreak) {
    forms::MsgBoxResponder responder;
    QWidget parent;
    forms::RichTextEdit box(&parent, "RichTextBox1");
    box.setText("Bon" + CRLF + "Mal" + CRLF + "Fin", kColorBlue);
    colour(box, 5, 5, kColorRed); // "Mal" and its break
    EXPECT_EQ(CoderAppreciation(box).text, "Bon" + CRLF + "#bMal" + CRLF + "#rFin#b");
    EXPECT_TRUE(responder.messages().empty());

    box.setText(kNoMarksPlaceholder, kColorBlue);
    EXPECT_EQ(CoderAppreciation(box).text, "P#b");

    box.setText("Noir" + CRLF + "Rouge" + CRLF, kColorBlack);
    colour(box, 6, 7, kColorRed);
    const EncodedAppreciation encoded = CoderAppreciation(box);
    EXPECT_EQ(encoded.text, "Noir" + CRLF + "Rouge" + CRLF + "#r");
    EXPECT_EQ(encoded.linesOfAnotherColour, 1);
    EXPECT_TRUE(responder.messages().empty());
}

TEST(AppreciationWidget, DecodesIntoTheBoxAndEncodesBackTheSame) {
    forms::MsgBoxResponder responder;
    QWidget parent;
    forms::RichTextEdit box(&parent, "AprGrale");
    const QString stored = "Très bien" + CRLF + "#rContinue ainsi" + CRLF + "#bEncore#r";
    box.setText(stored);
    ASSERT_EQ(FormaterAppreciation(box, stored), 1);
    EXPECT_EQ(box.text(), "Très bien" + CRLF + "Continue ainsi" + CRLF + "Encore");
    EXPECT_EQ(box.colorAt(0), kColorRed);
    EXPECT_EQ(box.colorAt(11), kColorBlue);
    EXPECT_EQ(box.colorAt(static_cast<int>(box.text().size()) - 1), kColorRed);
    EXPECT_EQ(CoderAppreciation(box).text, stored);
    EXPECT_TRUE(responder.messages().empty());
}
