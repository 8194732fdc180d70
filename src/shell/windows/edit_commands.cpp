/*
 * Turns the focused widget into a TextControl of callbacks, then runs one edit command through
 * them, so applyEditCommand never needs to know which kind of box it has. findTextControl
 * recognises rich-text boxes, one-line boxes, multi-line rich boxes and plain multi-line boxes, in
 * that order. A read-only box gets no replaceSelection, which is how Cut stays a copy and Paste
 * reports false for it. Only a rich-text box sets richText, so the colour commands fail on every
 * other kind.
 */
#include "shell/windows/edit_commands.h"

#include "platform/forms/rich_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <functional>

namespace ovane {

namespace {

// What the commands need of a text control, whatever its kind.
struct TextControl {
    std::function<QString()> selection;
    std::function<void(const QString&)> replaceSelection; // null when read-only
    forms::RichTextBox* richText = nullptr;               // colours: rich-text boxes only
};

// Fills `out` and returns true for a recognised control. For null or any other widget it returns
// false and leaves `out` empty, so applyEditCommand does nothing.
bool findTextControl(QWidget* control, TextControl* out) {
    if (!control)
        return false;
    // Tried first because a rich-text box that is also a QTextEdit would otherwise take the
    // QTextEdit branch below and lose its own selection handling and colours.
    if (auto* rich = dynamic_cast<forms::RichTextBox*>(control)) {
        const auto* edit = qobject_cast<QTextEdit*>(control);
        out->selection = [rich] { return rich->selText(); };
        if (!edit || !edit->isReadOnly())
            out->replaceSelection = [rich](const QString& t) { rich->setSelText(t); };
        out->richText = rich;
        return true;
    }
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        out->selection = [line] { return line->selectedText(); };
        if (!line->isReadOnly())
            out->replaceSelection = [line](const QString& t) { line->insert(t); };
        return true;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        out->selection = [edit] {
            // QTextCursor marks each line break in a selection as U+2029; turning it into CR LF
            // puts ordinary line ends on the clipboard.
            return edit->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                             QStringLiteral("\r\n"));
        };
        if (!edit->isReadOnly())
            out->replaceSelection = [edit](const QString& t) { edit->textCursor().insertText(t); };
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        out->selection = [plain] {
            return plain->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                              QStringLiteral("\r\n"));
        };
        if (!plain->isReadOnly())
            out->replaceSelection = [plain](const QString& t) {
                plain->textCursor().insertText(t);
            };
        return true;
    }
    return false;
}

} // namespace

bool applyEditCommand(QWidget* control, EditCommand command) {
    TextControl text;
    if (!findTextControl(control, &text))
        return false;
    QClipboard* clipboard = QApplication::clipboard();
    switch (command) {
    case EditCommand::Copy:
    case EditCommand::Cut: {
        const QString selection = text.selection();
        clipboard->clear();
        clipboard->setText(selection);
        // A read-only box has no replaceSelection, so Cut only copies, leaves the text as it is,
        // and still returns true.
        if (command == EditCommand::Cut && text.replaceSelection)
            text.replaceSelection(QString());
        return true;
    }
    case EditCommand::Paste:
        if (!text.replaceSelection)
            return false;
        text.replaceSelection(clipboard->text()); // empty when it holds no text
        return true;
    case EditCommand::Red:
    case EditCommand::Blue:
        if (!text.richText)
            return false;
        text.richText->setSelColor(command == EditCommand::Red ? forms::kColorRed
                                                               : forms::kColorBlue);
        return true;
    }
    return false;
}

} // namespace ovane
