/*
 * Each sample of the table is coloured into a fresh box, encoded with CoderAppreciation, and the
 * stored string is then decoded into a second fresh box with FormaterAppreciation. The test checks
 * the text, the colour of each line, that a second encoding gives the same string, and that no
 * message box was shown. checkRoundTrip takes a box factory, so the same table runs once on the
 * in-memory model and once on the screen widget. The small structs and helpers build the input and
 * read colours back through the selection.
 */
#include "report_card/compute/appreciation.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/rich_text_edit.h"

#include "support/coloured_box.h"
#include "support/qstring_print.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// Any text a teacher can type comes back from its stored form with the colour of each line,
// in the in-memory box and in the box of the screen.

using namespace ovane;
using forms::kColorBlue;
using forms::kColorRed;
using test::kCrLf;

namespace {

// One line of a sample. With lineBreak false the line adds no CR LF, either to the text or to the
// span it colours, which is how a last line typed without Enter is modelled.
struct Line {
    QString text;
    int32_t color;
    bool lineBreak = true; // ended by a line break
};

struct Box {
    const char* name;
    std::vector<Line> lines;
};

// Joins the lines and puts kCrLf after each line that has a break: {"Un", blue}, {"Fin", red,
// false} gives "Un" CR LF "Fin".
QString textOf(const std::vector<Line>& lines) {
    QString out;
    for (const auto& l : lines)
        out += l.text + (l.lineBreak ? kCrLf : QString());
    return out;
}

// Fills `box` with the lines, each line and its break in the line's colour.
void fillBox(forms::RichTextBox& box, const std::vector<Line>& lines) {
    box.setText(textOf(lines));
    int pos = 0;
    for (const auto& l : lines) {
        // The break counts as 2 because CR LF is two characters: "Oui" with a break spans 5, so
        // the next line is coloured from pos 5.
        const int length = static_cast<int>(l.text.size()) + (l.lineBreak ? 2 : 0);
        box.setSelStart(pos);
        box.setSelLength(length);
        box.setSelColor(l.color);
        pos += length;
    }
    box.setSelStart(0);
}

// The colour of every character of `box` from `from` on, `length` of them: one colour, or
// kColorMixed.
int32_t colorOf(forms::RichTextBox& box, int from, int length) {
    // The colour is read by selecting the range and asking selColor. The caret is then put back at
    // 0, as fillBox also does.
    box.setSelStart(from);
    box.setSelLength(length);
    const int32_t c = box.selColor();
    box.setSelStart(0);
    return c;
}

// A function-local static, built on first use and shared by both tests. It puts marker-like text
// ("#b", "#r", "#") inside lines, repeats lines, adds empty lines, leaves out final breaks and
// uses kNoMarksPlaceholder, so that the decoder cannot confuse content with markers.
const std::vector<Box>& boxes() {
    static const std::vector<Box> table = {
        {"hash sign inside a line", {{"Note #bravo", kColorBlue}}},
        {"hash sign before an accent", {{"Revoir la #rédaction", kColorRed}}},
        {"hash signs without a final break", {{"Note #bravo #r", kColorBlue, false}}},
        {"a line that is the end of the line before",
         {{"Très bien", kColorBlue}, {"bien", kColorBlue}}},
        {"the same line twice", {{"Oui", kColorRed}, {"Oui", kColorRed}}},
        {"a line that begins the line after", {{"bien", kColorRed}, {"très bien", kColorRed}}},
        {"repeated line in both colours",
         {{"Bien", kColorBlue}, {"Bien", kColorRed}, {"Bien", kColorBlue}}},
        {"markers as the text of lines",
         {{"#b", kColorRed}, {"#r", kColorBlue}, {"#b#r", kColorRed}, {"#", kColorBlue}}},
        {"a line beginning with a marker after another line",
         {{"Note", kColorBlue}, {"#bravo", kColorRed}, {"#rien", kColorBlue}}},
        {"accents and signs",
         {{"Élève appliqué, ça progresse : 20/20 !", kColorBlue},
          {"Œuvre à reprendre « vite »", kColorRed}}},
        {"empty lines",
         {{"Un", kColorBlue}, {"", kColorBlue}, {"", kColorRed}, {"Deux", kColorRed}}},
        {"only an empty line", {{"", kColorRed}}},
        {"last line typed without Enter", {{"Un", kColorBlue}, {"Fin #b", kColorRed, false}}},
        {"one short line without a break", {{"P", kColorRed, false}}},
        {"the placeholder as a line with a break", {{kNoMarksPlaceholder, kColorBlue}}},
        {"the placeholder then a line", {{kNoMarksPlaceholder, kColorBlue}, {"Bien", kColorRed}}},
    };
    return table;
}

using MakeBox = std::function<std::unique_ptr<forms::RichTextBox>()>;

// makeBox is called twice per sample, so the decoding starts from a box that never held the
// original colours.
void checkRoundTrip(const MakeBox& makeBox) {
    for (const Box& sample : boxes()) {
        SCOPED_TRACE(sample.name);
        // One responder per sample: the last check expects that no message was recorded while this
        // sample was encoded and decoded.
        forms::MsgBoxResponder responder;
        auto original = makeBox();
        fillBox(*original, sample.lines);
        const QString stored = CoderAppreciation(*original).text;

        auto reread = makeBox();
        reread->setText(stored);
        // 1 is the success result; ASSERT stops this sample, because the colour checks would be
        // meaningless on a failed decode.
        ASSERT_EQ(FormaterAppreciation(*reread, stored), 1);
        EXPECT_EQ(reread->text(), textOf(sample.lines));
        int pos = 0;
        for (size_t i = 0; i < sample.lines.size(); ++i) {
            const Line& l = sample.lines[i];
            const int length = static_cast<int>(l.text.size()) + (l.lineBreak ? 2 : 0);
            // A line with no text and no break covers no characters, so there is no range to
            // select and compare.
            if (length > 0) {
                EXPECT_EQ(colorOf(*reread, pos, length), l.color) << "line " << i;
            }
            pos += length;
        }
        // What is read back is stored the same again.
        EXPECT_EQ(CoderAppreciation(*reread).text, stored);
        EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("|").toStdString();
    }
}

} // namespace

TEST(AppreciationRoundTrip, EveryBoxComesBackLineByLineInItsColours) {
    checkRoundTrip([] { return std::make_unique<forms::RichTextModel>(); });
}

TEST(AppreciationRoundTrip, TheSameOnTheBoxOfTheScreen) {
    QWidget parent;
    // Each widget of the run is created under the same parent, which lives until all the samples
    // are done.
    checkRoundTrip([&] { return std::make_unique<forms::RichTextEdit>(&parent, "Box"); });
}
