#pragma once

// Saving a report card: its eleven appreciations go into one BILAN TRIMESTRIEL row per
// pupil, class and trimester (the main window's "Enre&gistrer").

#include "report_card/compute/report_card.h"

class QWidget;

namespace ovane {

// Writes the appreciations of `card` under its pupil, session().ClasseCourante and
// session().TrimestreChoisi: the row is edited when it exists, added otherwise. Encoding
// shows its colour messages, the general appreciation's first, then those of subjects 1 to
// 10. A card without a pupil (id 0) writes nothing and says so; a pupil id beyond 16 bits is
// refused with a message; a database failure shows the engine's message.
// True when the card may close: the row holds everything the card shows, or there was
// nothing to store. False when something could not be stored (the refusals and failures
// above, an appreciation too long, or a line left out for its colour, the row being stored
// without it).
bool saveReportCard(const ReportCard& card);

// Saves the report card window `window` (a "frmDocument"): its reportCard(), after which
// each of its boxes has the caret where encoding it leaves it (moveCaretAsCoded). Another
// window (or null) writes nothing, without a message, and gives true.
bool saveCardWindow(QWidget* window);

// Sets reportCardCommands().save (the main window's "Enre&gistrer" on the active card) and
// frmDocument::checkedSave() (the Yes of a card's close question, on that card;
// a false result keeps it open) to saveCardWindow.
void installSaveCommand();

} // namespace ovane
