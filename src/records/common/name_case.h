#pragma once

#include <QString>

namespace ovane {

// A family name as stored: the whole text in capitals (Unicode case rules: "élodie" ->
// "ÉLODIE").
QString toCapitals(const QString& text);

// A first name as stored: its first character in capitals, all the others in lower case
// ("jEAN-PIERRE" -> "Jean-pierre", "élodie" -> "Élodie"); an empty text stays empty.
QString capitalise(const QString& text);

} // namespace ovane
