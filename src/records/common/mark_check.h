#pragma once

#include <QString>

namespace ovane {

// Shown for a mark that is no number ("12,5", "abc").
inline const QString kMsgMarkNotANumber =
    QStringLiteral("La note doit être un nombre, avec un point pour les décimales : 12.5");

// Whether a typed mark may be stored, and the message the window shows when it may not.
struct MarkCheck {
    bool accepted = false;
    QString message; // empty: refused without a word
};

// The check of a mark typed in a grid, on the scale of NotesSur10. An erased mark is
// refused without a word; a text that is no number (a comma is no decimal mark here) is
// refused with kMsgMarkNotANumber; a mark outside 0 to 20 (0 to 10), bounds included, with
// the range message.
MarkCheck checkTypedMark(const QString& text);

} // namespace ovane
