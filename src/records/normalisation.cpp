#include "records/normalisation.h"

namespace ovane {

QString enCapitales(const QString& texte) {
    return texte.toUpper();
}

QString capitaliser(const QString& texte) {
    if (texte.isEmpty())
        return texte;
    // The first character is one code point (two UTF-16 units beyond the basic plane).
    const qsizetype first = texte.at(0).isHighSurrogate() && texte.size() > 1 ? 2 : 1;
    return texte.left(first).toUpper() + texte.mid(first).toLower();
}

} // namespace ovane
