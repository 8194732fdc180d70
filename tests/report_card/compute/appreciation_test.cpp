#include "report_card/compute/appreciation.h"

#include "platform/forms/msgbox.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace ovane;
using forms::kColorBlack;
using forms::kColorBlue;
using forms::kColorRed;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// A box made of pieces of text, each in its own colour.
forms::RichTextModel boxOf(const std::vector<std::pair<QString, int32_t>>& pieces) {
    forms::RichTextModel box;
    QString all;
    for (const auto& piece : pieces)
        all += piece.first;
    box.setText(all, kColorBlack);
    int pos = 0;
    for (const auto& [text, color] : pieces) {
        box.setSelStart(pos);
        box.setSelLength(static_cast<int>(text.size()));
        box.setSelColor(color);
        pos += static_cast<int>(text.size());
    }
    box.setSelStart(0);
    return box;
}

// The colour of every character of the box, as one text: b, r or k (other).
QString colors(const forms::RichTextModel& box) {
    QString out;
    for (int i = 0; i < box.text().size(); ++i) {
        const int32_t c = box.colorAt(i);
        out += c == kColorBlue  ? QLatin1Char('b')
               : c == kColorRed ? QLatin1Char('r')
                                : QLatin1Char('k');
    }
    return out;
}

struct EncodingCase {
    const char* name;
    std::vector<std::pair<QString, int32_t>> pieces;
    QString expected;
    int messages; // colour messages shown
    int caret;    // where the encoding leaves the caret: where it read the last colour
};

} // namespace

TEST(CoderAppreciation, TableOfBoxes) {
    const std::vector<EncodingCase> cases = {
        {"blue then red lines",
         {{"Bon travail" + CRLF, kColorBlue}, {"Peu attentif" + CRLF, kColorRed}},
         "Bon travail" + CRLF + "#bPeu attentif" + CRLF + "#r",
         0,
         26},
        {"placeholder alone", {{kNoMarksPlaceholder, kColorBlue}}, "P#b", 0, 0},
        {"black first line travels with the red second",
         {{"Noir" + CRLF, kColorBlack}, {"Rouge" + CRLF, kColorRed}},
         "Noir" + CRLF + "Rouge" + CRLF + "#r",
         1,
         12},
        {"black middle line is left out",
         {{"Un" + CRLF, kColorBlue}, {"Deux" + CRLF, kColorBlack}, {"Trois" + CRLF, kColorRed}},
         "Un" + CRLF + "#bTrois" + CRLF + "#r",
         1,
         16},
        {"last line typed without Enter is kept",
         {{"Un" + CRLF, kColorBlue}, {"Fin", kColorRed}},
         "Un" + CRLF + "#bFin#r",
         0,
         7},
        {"one line without a break is kept whole", {{"Bien", kColorRed}}, "Bien#r", 0, 4},
        {"black line without a break", {{"Bien", kColorBlack}}, "", 1, 4},
        {"empty box", {}, "", 0, 0},
        {"red placeholder", {{kNoMarksPlaceholder, kColorRed}}, "P#r", 0, 0},
    };
    for (const auto& c : cases) {
        forms::MsgBoxResponder responder;
        auto box = boxOf(c.pieces);
        const EncodedAppreciation encoded = CoderAppreciation(box);
        EXPECT_EQ(encoded.text, c.expected) << c.name;
        EXPECT_FALSE(encoded.tooLong) << c.name;
        EXPECT_EQ(box.selStart(), c.caret) << c.name;
        EXPECT_EQ(encoded.linesOfAnotherColour, c.messages) << c.name;
        EXPECT_TRUE(responder.messages().empty()) << c.name; // left to the caller
    }
}

TEST(CoderAppreciation, RefusesATextLongerThan32767) {
    forms::MsgBoxResponder responder;
    forms::RichTextModel box;
    box.setText(QString(32768, QLatin1Char('a')) + CRLF, kColorBlue);
    EncodedAppreciation encoded = CoderAppreciation(box);
    EXPECT_EQ(encoded.text, QString());
    EXPECT_TRUE(encoded.tooLong);
    EXPECT_TRUE(responder.messages().empty()); // left to the caller

    box.setText(QString(32765, QLatin1Char('a')) + CRLF, kColorBlue); // 32767: accepted
    encoded = CoderAppreciation(box);
    EXPECT_EQ(encoded.text.size(), 32769);
    EXPECT_FALSE(encoded.tooLong);
}

struct DecodingCase {
    const char* name;
    QString stored;
    QString text;   // the box's text afterwards
    QString colors; // b, r or k per character
};

TEST(FormaterAppreciation, TableOfStoredTexts) {
    const std::vector<DecodingCase> cases = {
        {"blue then red", "Bon" + CRLF + "#bMal" + CRLF + "#r", "Bon" + CRLF + "Mal" + CRLF,
         "bbbbbrrrrr"},
        {"placeholder code", "P#b", "P", "b"},
        {"last line without break", "Un" + CRLF + "#bFin#r", "Un" + CRLF + "Fin", "bbbbrrr"},
        // Lines are read by position: a repeated line takes its own colour.
        {"same line twice", "Oui" + CRLF + "#bOui" + CRLF + "#r", "Oui" + CRLF + "Oui" + CRLF,
         "bbbbbrrrrr"},
        // A first line of another colour was stored with the next one, under its marker.
        {"first line carried by the second", "Noir" + CRLF + "Rouge" + CRLF + "#r",
         "Noir" + CRLF + "Rouge" + CRLF, "rrrrrrrrrrrrr"},
        // Text without any marker is kept, in red, so that the next save keeps it too.
        {"no marker", "abc", "abc", "rrr"},
    };
    for (const auto& c : cases) {
        forms::RichTextModel box;
        box.setText(c.stored, kColorBlack);
        EXPECT_EQ(FormaterAppreciation(box, c.stored), 1) << c.name;
        EXPECT_EQ(box.text(), c.text) << c.name;
        EXPECT_EQ(colors(box), c.colors) << c.name;
    }
}

TEST(FormaterAppreciation, FailsOnATextLongerThan32767AndKeepsIt) {
    const QString stored = QString(32766, QLatin1Char('a')) + CRLF + "#b";
    forms::RichTextModel box;
    box.setText(stored, kColorBlack);
    EXPECT_NE(FormaterAppreciation(box, stored), 1);
    EXPECT_EQ(box.text(), stored);
}

TEST(Appreciation, EncodeThenDecodeGivesBackTheLines) {
    forms::MsgBoxResponder responder;
    auto original = boxOf({{"Un" + CRLF, kColorRed},
                           {"Deux" + CRLF, kColorBlue},
                           {"Trois" + CRLF, kColorRed},
                           {"Quatre", kColorBlue}});
    const QString stored = CoderAppreciation(original).text;
    forms::RichTextModel reread;
    reread.setText(stored, kColorBlack);
    ASSERT_EQ(FormaterAppreciation(reread, stored), 1);
    EXPECT_EQ(reread.text(), original.text());
    EXPECT_EQ(colors(reread), colors(original));
    EXPECT_EQ(CoderAppreciation(reread).text, stored);
    EXPECT_TRUE(responder.messages().empty());
}
