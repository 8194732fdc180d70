#pragma once

#include "platform/forms/rich_text_box.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ovane {

// The placeholder a subject without marks shows, in blue, in its appreciation box.
inline const QString kNoMarksPlaceholder = QStringLiteral("Pas de notes pour ce trimestre.");
// What a box holding only the placeholder is stored as; read back as "no appreciation".
inline const QString kStoredPlaceholder = QStringLiteral("P#b");
// The message callers show when FormaterAppreciation does not return 1, or when an
// appreciation is too long to be encoded.
inline const QString kMsgFormattingProblem =
    QStringLiteral("Problème de formatage des appréciations");
// What callers show for each line of an appreciation that is neither blue nor red.
inline const QString kMsgSameColour =
    QStringLiteral("Vous devez avoir la même couleur pour une phrase complète");

// An appreciation as its box holds it: the text, with CR LF line breaks, and the colour
// (0xBBGGRR) of each of its positions. Every character keeps its own colour, because a line
// may hold several: the print colours each printed piece of a line by its first character,
// the encoding marks a line by the colour of its break.
struct ColouredText {
    QString text;
    std::vector<int32_t> colors; // one per position of `text`; a missing one is black

    static ColouredText of(const forms::RichTextBox& box);
    static ColouredText inColor(const QString& text, int32_t color);

    // The colour at `position`; black outside the text.
    int32_t colorAt(int position) const;
    bool operator==(const ColouredText&) const = default;
};

// An appreciation in its stored form, and what the caller is to tell the user about it.
struct EncodedAppreciation {
    QString text;
    int linesOfAnotherColour = 0; // left out: kMsgSameColour once for each
    bool tooLong = false;         // refused, text "": kMsgFormattingProblem, store nothing
};

// Encodes an appreciation into its stored form: every line, its CR LF, then "#b" (blue) or
// "#r" (red), the colour of a line being the one at the caret just after its CR. A line of
// another colour is left out. Text after the last line break is kept as a last line (without
// CR LF) under the marker of its own colour. A text of more than 32767 characters is refused.
EncodedAppreciation CoderAppreciation(const ColouredText& appreciation);
// The same on a box, whose caret is then left where the encoding read the last colour
// (moveCaretAsCoded).
EncodedAppreciation CoderAppreciation(forms::RichTextBox& box);

// Places the caret of `box` where encoding it reads the last colour: just after the CR of
// its last line, at the end of a last line without a break, at the start of the placeholder
// alone. An empty box, or one too long to encode, keeps its caret.
void moveCaretAsCoded(forms::RichTextBox& box);

// One line of a stored text: its text (with its CR LF, when it has one) and its colour.
struct StoredLine {
    QString text;
    int32_t color;
};

// Reads a stored text by position: a marker is "#b" or "#r" right after a CR LF, or at the
// very end (a last line stored without CR LF, "P#b"). Every other "#" is text, so any line a
// teacher typed comes back whole. Text left without a marker at the end is given red.
std::vector<StoredLine> readStoredLines(const QString& stored);

// Colours the lines of `box`, which must already hold exactly `stored`, and removes the
// markers (as readStoredLines reads them). Returns 1 when done; any other value is a failure
// (the box then keeps its text).
int FormaterAppreciation(forms::RichTextBox& box, const QString& stored);

} // namespace ovane
