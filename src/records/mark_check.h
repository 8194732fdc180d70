#pragma once

#include <QString>

namespace ovane {

// The check of a mark typed in a grid, on the scale of NotesSur10. An erased mark is
// refused without a word; a text that is no number (a comma is no decimal mark here) or a
// mark outside 0 to 20 (0 to 10), bounds included, is refused with the range message.
// True when the mark may be stored.
bool verifierNoteSaisie(const QString& texte);

} // namespace ovane
