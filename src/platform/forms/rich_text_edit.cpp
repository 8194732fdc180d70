/*
 * Adapts a QTextEdit to RichTextBox. The document holds one block separator per line break, while
 * text(), colors() and every position these methods take or give count each break as CR LF, two
 * positions. widgetStart, widgetEnd and fromWidgetPos convert between the two counts by walking
 * blocks. selection_ caches the last selection set through selectLogical together with the
 * document revision and the cursor's anchor and position. This keeps a caret between CR and LF,
 * and a pending caret colour, while nothing changes; after any edit or cursor move the widget
 * cursor is read instead. Colours live in character formats as foreground brushes.
 */
#include "platform/forms/rich_text_edit.h"

#include "platform/forms/twips.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace ovane::forms {

namespace {

// Any CR LF, lone CR or lone LF becomes the widget's "\n".
QString toWidgetText(const QString& text) {
    QString out = text;
    // CR LF must be replaced before lone CRs, or each CR LF would become two breaks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QTextCharFormat colorFormat(int32_t color) {
    QTextCharFormat format;
    format.setForeground(colorFromNumber(color));
    return format;
}

// A format without a foreground brush counts as black.
int32_t formatColor(const QTextCharFormat& format) {
    return format.hasProperty(QTextFormat::ForegroundBrush)
               ? colorToNumber(format.foreground().color())
               : kColorBlack;
}

} // namespace

RichTextEdit::RichTextEdit(QWidget* parent, const QString& name) : QTextEdit(parent) {
    setObjectName(name);
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

QString RichTextEdit::text() const {
    QString out;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Blocks are joined with CR LF; nothing follows the last block.
        if (block != document()->begin())
            out += QLatin1String("\r\n");
        out += block.text();
    }
    return out;
}

int RichTextEdit::logicalLength() const {
    const QTextDocument* doc = document();
    // characterCount includes one trailing separator, hence the -1, and each break adds one more
    // position. For "ab", break, "cd": 6 - 1 + 1 = 6, the length of "ab\r\ncd".
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

// One colour per position of text(); a CR and its LF both take the colour of the break.
std::vector<int32_t> RichTextEdit::colors() const {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(logicalLength()));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // Each fragment adds one entry per character, all in that fragment's colour.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            out.insert(out.end(), static_cast<size_t>(fragment.length()),
                       formatColor(fragment.charFormat()));
        }
        const QTextBlock next = block.next();
        if (next.isValid()) {
            // The format of the separator before a block is that block's char format.
            const int32_t breakColor = formatColor(next.charFormat());
            out.insert(out.end(), 2, breakColor);
        }
    }
    return out;
}

int RichTextEdit::toWidgetPos(int pos) const {
    return widgetStart(pos);
}

int RichTextEdit::fromWidgetPos(int widgetPos) const {
    // Each block before the widget position adds one extra position for its LF. Widget position 3
    // ('c' in "ab", break, "cd") lies in block 1, giving 4, where 'c' sits in "ab\r\ncd".
    const int clamped = std::clamp(widgetPos, 0, document()->characterCount() - 1);
    return clamped + document()->findBlock(clamped).blockNumber();
}

// The widget position of `pos`; between a CR and its LF, the break's start.
int RichTextEdit::widgetStart(int pos) const {
    int logical = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // For "ab\r\ncd", the first block has length 2. pos 3, between CR and LF, fails the first
        // test but meets the second, giving widget position 2, the separator. pos 4 gives 3 in the
        // next block. Positions past the end give the document's end.
        const int length = block.length() - 1;
        if (pos <= logical + length)
            return block.position() + std::max(0, pos - logical);
        if (pos == logical + length + 1 && block.next().isValid())
            return block.position() + length;
        logical += length + 2;
    }
    return document()->characterCount() - 1;
}

// The widget position ending a range at `pos`; between a CR and its LF, past the break.
int RichTextEdit::widgetEnd(int pos) const {
    const int start = widgetStart(pos);
    const int back = fromWidgetPos(start);
    // For pos 3, start is 2 and maps back to 2, which is less than 3, so the range ends at 3 and
    // takes in the whole break.
    return back < pos ? start + 1 : start;
}

bool RichTextEdit::selectionCurrent() const {
    const QTextCursor cursor = textCursor();
    // The cached selection stands only while neither the text nor the widget cursor has changed
    // since it was set.
    return selection_.revision == document()->revision() && selection_.anchor == cursor.anchor() &&
           selection_.position == cursor.position();
}

void RichTextEdit::selectLogical(int start, int length, std::optional<int32_t> pending) {
    const int total = logicalLength();
    // start and length are clamped so the range stays inside the text, e.g. a length of 10 at
    // start 4 of 6 positions becomes 2.
    start = std::clamp(start, 0, total);
    length = std::clamp(length, 0, total - start);
    QTextCursor cursor(document());
    cursor.setPosition(widgetStart(start));
    if (length > 0)
        cursor.setPosition(widgetEnd(start + length), QTextCursor::KeepAnchor);
    // Setting the cursor's char format makes the next text typed at the caret take the pending
    // colour.
    if (pending)
        cursor.setCharFormat(colorFormat(*pending));
    setTextCursor(cursor);
    selection_ = {start,  length, cursor.anchor(), cursor.position(), document()->revision(),
                  pending};
}

void RichTextEdit::setText(const QString& text, int32_t color) {
    clear();
    QTextCursor cursor(document());
    // The first block takes the colour before any text goes in: set afterwards, the change
    // is not repainted on a box already shown. An empty box still carries the colour.
    cursor.setBlockCharFormat(colorFormat(color));
    cursor.setCharFormat(colorFormat(color));
    cursor.insertText(toWidgetText(text), colorFormat(color));
    // Leaves an empty selection at position 0, clearing any pending colour.
    selectLogical(0, 0);
}

int RichTextEdit::selStart() const {
    if (selectionCurrent())
        return selection_.start;
    // Fallback when the cache is stale: the widget cursor, converted to CR LF positions.
    return fromWidgetPos(textCursor().selectionStart());
}

void RichTextEdit::setSelStart(int pos) {
    selectLogical(pos, 0);
}

int RichTextEdit::selLength() const {
    if (selectionCurrent())
        return selection_.length;
    const QTextCursor cursor = textCursor();
    return fromWidgetPos(cursor.selectionEnd()) - fromWidgetPos(cursor.selectionStart());
}

void RichTextEdit::setSelLength(int length) {
    selectLogical(selStart(), length);
}

QString RichTextEdit::selText() const {
    return text().mid(selStart(), selLength());
}

int32_t RichTextEdit::colorAt(int pos) const {
    const auto all = colors();
    if (pos < 0 || pos >= static_cast<int>(all.size()))
        return kColorBlack;
    return all[static_cast<size_t>(pos)];
}

int32_t RichTextEdit::caretColor() const {
    if (selectionCurrent() && selection_.pendingColor)
        return *selection_.pendingColor;
    const auto all = colors();
    if (all.empty())
        return kColorBlack;
    const int start = selStart();
    return all[static_cast<size_t>(start > 0 ? start - 1 : 0)];
}

int32_t RichTextEdit::selColor() const {
    const int length = selLength();
    if (length == 0)
        return caretColor();
    const auto all = colors();
    const int start = selStart();
    // Every selected position is compared, including both positions of a CR LF, which take the
    // break's colour.
    const int32_t first = all[static_cast<size_t>(start)];
    for (int i = start; i < start + length; ++i)
        if (all[static_cast<size_t>(i)] != first)
            return kColorMixed;
    return first;
}

void RichTextEdit::setSelColor(int32_t color) {
    const int start = selStart();
    const int length = selLength();
    if (length == 0) {
        // With nothing selected, only a pending colour is kept; caretColor returns it until the
        // caret or text changes.
        selectLogical(start, 0, color);
        return;
    }
    QTextCursor range(document());
    range.setPosition(widgetStart(start));
    range.setPosition(widgetEnd(start + length), QTextCursor::KeepAnchor);
    range.mergeCharFormat(colorFormat(color));
    // Reselects the same range so the cache matches the document after the format change.
    selectLogical(start, length);
}

void RichTextEdit::setSelText(const QString& text) {
    const int start = selStart();
    const int length = selLength();
    // Replacement text takes the colour of the selection's first position; an insertion takes the
    // caret colour.
    const int32_t color = length > 0 ? colorAt(start) : caretColor();
    QTextCursor range(document());
    range.setPosition(widgetStart(start));
    if (length > 0)
        range.setPosition(widgetEnd(start + length), QTextCursor::KeepAnchor);
    const QString inserted = toWidgetText(text);
    range.insertText(inserted, colorFormat(color));
    // The caret goes after the new text, counted in CR LF positions.
    selectLogical(fromWidgetPos(range.position()), 0);
}

int RichTextEdit::find(const QString& what) {
    const QString all = text();
    const int start = selStart();
    const int length = selLength();
    const bool inSelection = length > 0;
    const int from = inSelection ? start : 0;
    const int end = inSelection ? start + length : static_cast<int>(all.size());
    // The search starts at the selection's start, and a match is kept only if it ends inside the
    // selection. For "abcabc" with 1..5 selected, "ab" is found at 3, and 3 + 2 = 5 fits.
    const int at = static_cast<int>(all.indexOf(what, from, Qt::CaseSensitive));
    if (what.isEmpty() || at < 0 || at + what.size() > end)
        return -1;
    selectLogical(at, static_cast<int>(what.size()));
    return at;
}

void RichTextEdit::keyPressEvent(QKeyEvent* event) {
    // Shift+Enter would put a line separator inside a paragraph; every break is a paragraph.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & Qt::ShiftModifier)) {
        // A new block reads back as a CR LF in text().
        textCursor().insertBlock();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void RichTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText())
        textCursor().insertText(toWidgetText(source->text()));
}

} // namespace ovane::forms
