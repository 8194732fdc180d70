#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace ovane::forms {

// Colour numbers as the appreciation text uses them: low byte red, then green, then blue.
constexpr int32_t kColorRed = 255;
constexpr int32_t kColorBlue = 0xFF0000;
constexpr int32_t kColorBlack = 0;
// What selColor() gives for a selection holding more than one colour.
constexpr int32_t kColorMixed = -1;

// What the appreciation procedures need of a rich-text box. Positions are 0-based; line
// breaks are CR LF and count as two positions.
class RichTextBox {
public:
    virtual ~RichTextBox() = default;

    virtual QString text() const = 0;
    // Replaces the whole text; every character takes the colour `color`.
    virtual void setText(const QString& text, int32_t color = kColorBlack) = 0;

    virtual int selStart() const = 0;
    // Places the caret at `pos` (clamped to the text) and empties the selection.
    virtual void setSelStart(int pos) = 0;
    virtual int selLength() const = 0;
    virtual void setSelLength(int length) = 0;
    virtual QString selText() const = 0;
    // Replaces the selection with `text`, which takes the colour at the caret.
    virtual void setSelText(const QString& text) = 0;
    // The selection's colour; with nothing selected, the colour at the caret (that of the
    // character before it, or of the first character at position 0).
    virtual int32_t selColor() const = 0;
    // Colours the selection; with nothing selected, sets the colour the next text put at
    // the caret takes (until the caret moves).
    virtual void setSelColor(int32_t color) = 0;
    // Case-sensitive search of the whole text when nothing is selected, else of the
    // selection; selects the first occurrence and gives its position, or -1.
    virtual int find(const QString& what) = 0;
    // The colour of every position of text(), a CR LF giving its two positions the colour
    // of the break.
    virtual std::vector<int32_t> colors() const = 0;
};

// An in-memory rich-text box: text and one colour per character.
class RichTextModel : public RichTextBox {
public:
    QString text() const override { return text_; }
    void setText(const QString& text, int32_t color = kColorBlack) override;
    int selStart() const override { return selStart_; }
    void setSelStart(int pos) override;
    int selLength() const override { return selLength_; }
    void setSelLength(int length) override;
    QString selText() const override { return text_.mid(selStart_, selLength_); }
    void setSelText(const QString& text) override;
    int32_t selColor() const override;
    void setSelColor(int32_t color) override;
    int find(const QString& what) override;
    std::vector<int32_t> colors() const override { return colors_; }

    // The colour of the character at `pos`.
    int32_t colorAt(int pos) const { return colors_.at(static_cast<size_t>(pos)); }

private:
    int32_t caretColor() const;

    QString text_;
    std::vector<int32_t> colors_;
    int selStart_ = 0;
    int selLength_ = 0;
    std::optional<int32_t> pendingColor_; // set with nothing selected, for the next insertion
};

} // namespace ovane::forms
