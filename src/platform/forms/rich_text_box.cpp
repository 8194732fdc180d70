/*
 * Keeps the text together with colors_, a parallel vector holding one colour per UTF-16 unit, plus
 * a selection given by start and length. A colour set while nothing is selected is kept in
 * pendingColor_, and caretColor returns it, so setSelText gives it to typed text. Any change of
 * selection or text drops it.
 */
#include "platform/forms/rich_text_box.h"

#include <algorithm>

namespace ovane::forms {

void RichTextModel::setText(const QString& text, int32_t color) {
    text_ = text;
    // Every character gets `color`, and the caret goes back to the start.
    colors_.assign(static_cast<size_t>(text.size()), color);
    selStart_ = 0;
    selLength_ = 0;
    pendingColor_.reset();
}

void RichTextModel::setSelStart(int pos) {
    selStart_ = std::clamp(pos, 0, static_cast<int>(text_.size()));
    selLength_ = 0;
    pendingColor_.reset();
}

void RichTextModel::setSelLength(int length) {
    // The length is clamped to what follows selStart_: for 10 characters starting at 7, a length
    // of 5 becomes 3.
    selLength_ = std::clamp(length, 0, static_cast<int>(text_.size()) - selStart_);
    pendingColor_.reset();
}

int32_t RichTextModel::caretColor() const {
    if (pendingColor_)
        return *pendingColor_;
    if (colors_.empty())
        return kColorBlack;
    // The colour of the character just before the caret; at position 0, the first character's
    // colour.
    const int at = selStart_ > 0 ? selStart_ - 1 : 0;
    return colors_[static_cast<size_t>(at)];
}

int32_t RichTextModel::selColor() const {
    if (selLength_ == 0)
        return caretColor();
    const auto first = colors_.begin() + selStart_;
    const auto last = first + selLength_;
    const int32_t color = *first;
    // Returns kColorMixed when any selected character differs from the first.
    return std::all_of(first, last, [color](int32_t c) { return c == color; }) ? color
                                                                               : kColorMixed;
}

void RichTextModel::setSelColor(int32_t color) {
    if (selLength_ == 0) {
        pendingColor_ = color;
        return;
    }
    std::fill_n(colors_.begin() + selStart_, selLength_, color);
}

void RichTextModel::setSelText(const QString& text) {
    // Inserted text takes the first selected character's colour, or the caret's when the selection
    // is empty.
    const int32_t color = selLength_ > 0 ? colors_[static_cast<size_t>(selStart_)] : caretColor();
    text_.replace(selStart_, selLength_, text);
    colors_.erase(colors_.begin() + selStart_, colors_.begin() + selStart_ + selLength_);
    colors_.insert(colors_.begin() + selStart_, static_cast<size_t>(text.size()), color);
    // Leaves the caret just after the inserted text, with nothing selected.
    selStart_ += static_cast<int>(text.size());
    selLength_ = 0;
    pendingColor_.reset();
}

int RichTextModel::find(const QString& what) {
    const bool inSelection = selLength_ > 0;
    const int from = inSelection ? selStart_ : 0;
    const int end = inSelection ? selStart_ + selLength_ : static_cast<int>(text_.size());
    const int at = static_cast<int>(text_.indexOf(what, from, Qt::CaseSensitive));
    // A match must end at or before `end`, so with a selection only matches inside it count. An
    // empty string is never found. A match becomes the new selection.
    if (at < 0 || what.isEmpty() || at + what.size() > end)
        return -1;
    selStart_ = at;
    selLength_ = static_cast<int>(what.size());
    pendingColor_.reset();
    return at;
}

} // namespace ovane::forms
