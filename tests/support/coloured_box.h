#pragma once

// Building and reading the coloured text of an appreciation box.

#include "platform/forms/rich_text_box.h"

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace ovane::test {

// The colours of a box, at hand in every test that builds or reads one.
using forms::kColorBlack;
using forms::kColorBlue;
using forms::kColorRed;

// The line break the appreciation procedures see, whatever the box holds inside.
inline const QString kCrLf = QStringLiteral("\r\n");

// A box's text as pieces, each in its own colour.
using ColouredPieces = std::vector<std::pair<QString, int32_t>>;

// Colours the characters [from, from + length) of the box.
inline void colourRange(forms::RichTextBox& box, int from, int length, int32_t color) {
    box.setSelStart(from);
    box.setSelLength(length);
    box.setSelColor(color);
}

// Fills the box with the pieces one after the other and leaves the caret at the start.
inline void fillBox(forms::RichTextBox& box, const ColouredPieces& pieces) {
    QString all;
    for (const auto& piece : pieces)
        all += piece.first;
    box.setText(all, forms::kColorBlack);
    int pos = 0;
    for (const auto& [text, color] : pieces) {
        colourRange(box, pos, static_cast<int>(text.size()), color);
        pos += static_cast<int>(text.size());
    }
    box.setSelStart(0);
}

// The colour of every character of the box, one letter each: b blue, r red, k anything else.
template <class Box> QString colorLetters(const Box& box) {
    QString out;
    for (int i = 0; i < box.text().size(); ++i) {
        const int32_t c = box.colorAt(i);
        out += c == forms::kColorBlue  ? QLatin1Char('b')
               : c == forms::kColorRed ? QLatin1Char('r')
                                       : QLatin1Char('k');
    }
    return out;
}

} // namespace ovane::test
