#pragma once

#include <QString>

class QLineEdit;

// Names, first names, classes and subjects are one line of text. A text pasted or dropped into
// their boxes, or pasted as a list, may bring tabs and line ends with it (a copied line's
// end, a spreadsheet's cells); a one-line box shows each of them as a blank. The rule keeps
// what the box shows: they are never stored.
namespace ovane {

// The text on one line: tabs, line ends and other control characters at its start and end
// are dropped (the ends of a copied line), each run of them inside becomes one blank. Blanks
// are kept as they stand.
QString oneLineText(const QString& text);

// Keeps what the user types, pastes or drops into the box on one line (oneLineText), the
// caret where it was; text set by the program is left as it is.
void keepOnOneLine(QLineEdit& box);

} // namespace ovane
