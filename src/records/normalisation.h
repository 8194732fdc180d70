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
