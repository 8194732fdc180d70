#include "shell/core/one_line_text.h"

#include <QLineEdit>
#include <algorithm>

namespace ovane {

namespace {

bool isControl(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// A tab, a line end or another control character.
bool holdsControlCharacters(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), isControl);
}

} // namespace

QString oneLineText(const QString& text) {
    if (!holdsControlCharacters(text))
        return text;
    QString out;
    out.reserve(text.size());
    bool gap = false; // a run of control characters after some text
    for (const QChar c : text) {
        if (isControl(c)) {
            gap = !out.isEmpty();
            continue;
        }
        if (gap)
            out += u' ';
        gap = false;
        out += c;
    }
    return out;
}

void keepOnOneLine(QLineEdit& box) {
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box](const QString& text) {
        if (!holdsControlCharacters(text))
            return;
        // The caret stays after what preceded it; the "x" keeps a run just before the caret
        // as the blank it becomes inside the text.
        const QString before = oneLineText(text.left(box.cursorPosition()) + u'x');
        const QString kept = oneLineText(text);
        box.setText(kept);
        box.setCursorPosition(static_cast<int>(std::min(before.size() - 1, kept.size())));
    });
}

} // namespace ovane
