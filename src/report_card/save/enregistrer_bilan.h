#pragma once

// Saving a report card: its eleven appreciations go into one BILAN TRIMESTRIEL row per
// pupil, class and trimester (the main window's "Enre&gistrer").

class QWidget;

namespace ovane {

// Writes the appreciations of the report card `fenetre` (a "frmDocument") under the card's
// own pupil, session().ClasseCourante and session().TrimestreChoisi: the row is edited when
// it exists, added otherwise. Another window (or null) writes nothing, without a message.
// A card without a pupil (id 0) writes nothing and says so; a pupil id beyond 16 bits is
// refused with a message; a database failure shows the engine's message.
// True when the card may close: the row holds everything the card shows, or there was
// nothing to store. False when something could not be stored (the refusals and failures
// above, a box too long, or a line left out for its colour, the row being stored without it).
bool EnregistrerBilan(QWidget* fenetre);

// Sets reportCardCommands().save (the main window's "Enre&gistrer" on the active card) and
// frmDocument::enregistrementVerifie() (the Yes of a card's close question, on that card;
// a false result keeps it open) to EnregistrerBilan.
void installerCommandeEnregistrer();

} // namespace ovane
