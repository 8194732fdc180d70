#include "report_card/compute/appreciation.h"

#include <algorithm>

namespace ovane {

namespace {

constexpr int kMaxLength = 32767; // positions inside a text are 16-bit

// One line as the encoding takes it: its text with its CR LF, positions [start, end), and
// the caret position at which its colour is read.
struct CodedLine {
    int start;
    int end;
    int caret;
};

// The lines of `t`, not empty, in the encoding's order. A line ends with the character that
// follows its CR, taken as its LF; its colour is read just after the CR.
std::vector<CodedLine> codedLines(const QString& t) {
    const int size = static_cast<int>(t.size());
    int cr = static_cast<int>(t.indexOf(QLatin1Char('\r')));
    if (cr < 0) {
        // One line without a line break. The placeholder alone is stored by its first
        // character ("P#b"), which the report card reads back as "no appreciation"; any
        // other text is kept whole under the colour of its last character.
        if (t == kNoMarksPlaceholder)
            return {{0, 1, 0}};
        return {{0, size, size}};
    }
    std::vector<CodedLine> lines;
    int start = 0;
    while (cr >= 0) {
        lines.push_back({start, cr + 2, cr + 1});
        start = cr + 2;
        cr = start < size ? static_cast<int>(t.indexOf(QLatin1Char('\r'), start)) : -1;
    }
    // Text typed after the last line break: a last line without CR LF, so nothing is lost.
    if (start < size)
        lines.push_back({start, size, size});
    return lines;
}

// The colour at a caret with nothing selected: that of the character before it, or of the
// first character at position 0.
int32_t colorAtCaret(const ColouredText& appreciation, int caret) {
    return appreciation.colorAt(caret > 0 ? caret - 1 : 0);
}

} // namespace

ColouredText ColouredText::of(const forms::RichTextBox& box) {
    return {box.text(), box.colors()};
}

ColouredText ColouredText::inColor(const QString& text, int32_t color) {
    return {text, std::vector<int32_t>(static_cast<size_t>(text.size()), color)};
}

int32_t ColouredText::colorAt(int position) const {
    if (position < 0 || static_cast<size_t>(position) >= colors.size())
        return forms::kColorBlack;
    return colors[static_cast<size_t>(position)];
}

EncodedAppreciation CoderAppreciation(const ColouredText& appreciation) {
    EncodedAppreciation result;
    const QString& t = appreciation.text;
    if (t.size() > kMaxLength) {
        result.tooLong = true;
        return result;
    }
    if (t.isEmpty())
        return result;

    for (const CodedLine& line : codedLines(t)) {
        // Until a line has been stored, the line is taken from the start of the text: a
        // first line of another colour thus travels with the next one.
        const QString text =
            result.text.isEmpty() ? t.left(line.end) : t.mid(line.start, line.end - line.start);
        const int32_t color = colorAtCaret(appreciation, line.caret);
        if (color == forms::kColorBlue)
            result.text += text + QStringLiteral("#b");
        else if (color == forms::kColorRed)
            result.text += text + QStringLiteral("#r");
        else
            ++result.linesOfAnotherColour;
    }
    return result;
}

EncodedAppreciation CoderAppreciation(forms::RichTextBox& box) {
    const EncodedAppreciation result = CoderAppreciation(ColouredText::of(box));
    moveCaretAsCoded(box);
    return result;
}

void moveCaretAsCoded(forms::RichTextBox& box) {
    const QString t = box.text();
    if (!t.isEmpty() && t.size() <= kMaxLength)
        box.setSelStart(codedLines(t).back().caret);
}

std::vector<StoredLine> readStoredLines(const QString& stored) {
    const QString crLf = QStringLiteral("\r\n");
    auto colorOf = [](QChar marker) {
        return marker == QLatin1Char('b') ? forms::kColorBlue : forms::kColorRed;
    };
    auto isMarker = [&](qsizetype at) {
        return at + 1 < stored.size() && stored[at] == QLatin1Char('#') &&
               (stored[at + 1] == QLatin1Char('b') || stored[at + 1] == QLatin1Char('r'));
    };

    std::vector<StoredLine> lines;
    qsizetype start = 0;
    qsizetype searchFrom = 0;
    while (start < stored.size()) {
        const qsizetype lineBreak = stored.indexOf(crLf, searchFrom);
        if (lineBreak >= 0 && isMarker(lineBreak + 2)) {
            lines.push_back(
                {stored.mid(start, lineBreak + 2 - start), colorOf(stored[lineBreak + 3])});
            start = searchFrom = lineBreak + 4;
        } else if (lineBreak >= 0) {
            searchFrom = lineBreak + 2; // a line break inside a line carried with the next one
        } else if (stored.size() - start >= 2 && isMarker(stored.size() - 2)) {
            lines.push_back({stored.mid(start, stored.size() - 2 - start), colorOf(stored.back())});
            break;
        } else {
            lines.push_back({stored.mid(start), forms::kColorRed});
            break;
        }
    }
    return lines;
}

int FormaterAppreciation(forms::RichTextBox& box, const QString& stored) {
    if (stored.size() > kMaxLength)
        return 0;

    // Each line is coloured with its marker, then its marker is removed: the next line then
    // starts where this one ends.
    int pos = 0;
    int remaining = static_cast<int>(stored.size());
    for (const StoredLine& line : readStoredLines(stored)) {
        const int length = static_cast<int>(line.text.size());
        const int markerLength = std::min(2, remaining - length);
        box.setSelStart(pos);
        box.setSelLength(length + markerLength);
        box.setSelColor(line.color);
        if (markerLength > 0) {
            box.setSelStart(pos + length);
            box.setSelLength(markerLength);
            box.setSelText(QString());
        }
        pos += length;
        remaining -= length + markerLength;
    }
    box.setSelStart(0);
    return 1;
}

} // namespace ovane
