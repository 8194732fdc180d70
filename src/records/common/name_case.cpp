#include "records/common/name_case.h"

namespace ovane {

QString toCapitals(const QString& text) {
    return text.toUpper();
}

QString capitalise(const QString& text) {
    if (text.isEmpty())
        return text;
    // The first character is one code point (two UTF-16 units beyond the basic plane).
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first).toLower();
}

} // namespace ovane
