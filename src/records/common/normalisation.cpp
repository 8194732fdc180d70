#include "records/common/normalisation.h"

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

#include "platform/forms/twips.h"

#include <QLabel>

namespace ovane {

void ajusterPoliceAuTexte(QLabel* label) {
    if (!label || label->width() <= 0)
        return;
    float size = forms::fontSize(label);
    while (size > 1.f &&
           label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width()) {
        size -= 0.25f;
        forms::setFontSize(label, size);
    }
}

} // namespace ovane
