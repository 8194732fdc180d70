/*
 * Appends stock phrases to appreciation boxes and encodes boxes while checking that nothing was
 * dropped. encodeCheckedAppreciation runs CoderAppreciation, shows its messages and compares the
 * stored form, decoded, with the original text. appendAppreciation uses that check before
 * rebuilding a box with a new marked line. InsererAppreciation feeds it the phrase chosen in the
 * modal picker.
 */
#include "report_card/window/appreciation_insertion.h"

#include "platform/forms/msgbox.h"
#include "report_card/compute/appreciation.h"
#include "report_card/window/frmAppreciation.h"

#include <memory>

namespace ovane {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The text a stored form decodes to: its lines without their markers.
QString decodedText(const QString& stored) {
    QString text;
    // Line texts are joined with no separator, so the result is comparable with the box's own
    // text.
    for (const StoredLine& line : readStoredLines(stored))
        text += line.text;
    return text;
}

} // namespace

CheckedAppreciation encodeCheckedAppreciation(const ColouredText& appreciation) {
    CheckedAppreciation checked;
    const QString& text = appreciation.text;
    if (text.isEmpty())
        return checked;
    const EncodedAppreciation encoded = CoderAppreciation(appreciation);
    if (encoded.tooLong)
        forms::MsgBox(kMsgFormattingProblem);
    for (int i = 0; i < encoded.linesOfAnotherColour; ++i)
        forms::MsgBox(kMsgSameColour);
    checked.text = encoded.text;
    checked.refused = encoded.tooLong;
    // A refused text is emptied, so a caller storing checked.text stores nothing for it.
    if (checked.refused) {
        checked.text.clear();
        checked.complete = false;
        return checked;
    }
    // The placeholder is checked against its fixed stored form rather than by decoding.
    if (text == kNoMarksPlaceholder)
        checked.complete = checked.text == kStoredPlaceholder;
    else
        checked.complete = decodedText(checked.text) == text;
    return checked;
}

bool appendAppreciation(forms::RichTextBox& box, const QString& phrase, int32_t color) {
    const QString newLine =
        phrase + CRLF + (color == forms::kColorBlue ? QStringLiteral("#b") : QStringLiteral("#r"));
    QString marked;
    const QString text = box.text();
    if (text.isEmpty() || text == kNoMarksPlaceholder) {
        marked = newLine;
    } else {
        const CheckedAppreciation checked = encodeCheckedAppreciation(ColouredText::of(box));
        moveCaretAsCoded(box); // as encoding a box always leaves it
        if (!checked.complete)
            return false; // the encoder has said why; nothing of the box is lost
        marked = checked.text;
        // A last line typed without a line break ends before its marker: give it one.
        if (!marked.endsWith(CRLF + QStringLiteral("#b")) &&
            !marked.endsWith(CRLF + QStringLiteral("#r")))
            marked.insert(marked.size() - 2, CRLF);
        marked += newLine;
    }
    // A result over 32767 characters is refused before the box is touched.
    if (marked.size() > 32767) {
        forms::MsgBox(kMsgFormattingProblem);
        return false;
    }
    box.setText(marked);
    // The box already holds the new text here, so a formatting failure only warns and still
    // returns true.
    if (FormaterAppreciation(box, marked) != 1)
        forms::MsgBox(kMsgFormattingProblem);
    return true;
}

void InsererAppreciation(forms::RichTextBox& box, QWidget* owner) {
    auto picker = std::make_unique<frmAppreciation>(owner);
    // Kept alive after unloading, so that chosenPhrase and chosenColor can be read once Show
    // returns.
    picker->setDeleteOnUnload(false);
    picker->Show(forms::ShowMode::Modal);
    if (const auto phrase = picker->chosenPhrase())
        appendAppreciation(box, *phrase, picker->chosenColor());
    picker->Unload();
}

} // namespace ovane
