#pragma once

#include <QString>

namespace ovane {

// A family name as stored: the whole text in capitals (Unicode case rules: "élodie" ->
// "ÉLODIE").
QString enCapitales(const QString& texte);

// A first name as stored: its first character in capitals, all the others in lower case
// ("jEAN-PIERRE" -> "Jean-pierre", "élodie" -> "Élodie"); an empty text stays empty.
QString capitaliser(const QString& texte);

} // namespace ovane

class QLabel;

namespace ovane {

// Lowers a label's font size until its text fits its width (our fonts run wider than the
// ones the layout factors were drawn for).
void ajusterPoliceAuTexte(QLabel* label);

} // namespace ovane
