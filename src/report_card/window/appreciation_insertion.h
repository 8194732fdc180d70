#pragma once

// Appending a stock phrase to an appreciation box, and encoding a box with a check that
// nothing of it was left out.

#include "platform/forms/rich_text_box.h"
#include "report_card/compute/appreciation.h"

#include <QString>
#include <cstdint>

class QWidget;

namespace ovane {

// Shows the stock-phrase picker modally over `owner` and appends the chosen phrase, in the
// chosen colour, as a new last line of `box` (appendAppreciation). Nothing chosen, or the
// picker closed by its close box: the box is left as it was. The report card's double-click
// handlers call it with the box double-clicked and the card.
void InsererAppreciation(forms::RichTextBox& box, QWidget* owner);

// Appends `phrase` and a line break in `color` (forms::kColorBlue or kColorRed) as the last
// line of `box`: the box is encoded, the new line added, the whole decoded into the box
// again. A box holding only the placeholder "Pas de notes pour ce trimestre." counts as
// empty. A last line typed without a line break gets one, so the phrase starts a line of its
// own. When the box cannot be encoded whole (a line neither blue nor red, a text too long) it
// is left as it was, after the encoder's message. False when the box was not changed.
bool appendAppreciation(forms::RichTextBox& box, const QString& phrase, int32_t color);

// An appreciation in its stored form, and whether that form holds all of its text.
struct CheckedAppreciation {
    QString text;         // CoderAppreciation of the appreciation ("" for an empty one)
    bool refused = false; // refused (too long): nothing should be stored for it
    bool complete = true; // no line was left out for its colour
};

// Encodes `appreciation` with CoderAppreciation, shows the encoder's messages, and checks the
// result against its text. An empty text gives "" without calling the encoder; the
// placeholder alone gives "P#b" and counts as complete.
CheckedAppreciation encodeCheckedAppreciation(const ColouredText& appreciation);

} // namespace ovane
