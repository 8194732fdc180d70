#pragma once

class QWidget;

namespace ovane {

// The main window's edit commands.
enum class EditCommand { Cut, Copy, Paste, Red, Blue };

// Runs `command` on `control` (the control that has the focus; null for none):
// - Copy empties the clipboard, then puts the control's selected text on it as text;
// - Cut copies, then replaces the selection with the empty text;
// - Paste replaces the selection with the clipboard's text (empty when it holds no text);
// - Red / Blue set the selection's colour to 255 / 0xFF0000 (rich-text boxes only).
// Text boxes (one-line, multi-line, rich-text) take the text commands; a read-only box is
// copied from but never changed. Any other control, or none, is left as it is.
// Returns true when the command acted.
bool applyEditCommand(QWidget* control, EditCommand command);

} // namespace ovane
