#include "records/common/mark_check.h"

#include "shell/core/formats.h"
#include "shell/core/session.h"

namespace ovane {

MarkCheck checkTypedMark(const QString& text) {
    if (text.isEmpty())
        return {};
    // "," is no decimal mark of a mark: "12,5" would otherwise be stored as 12.5 unseen.
    const auto mark = text.contains(u',') ? std::nullopt : formats::parseNumber(text);
    if (!mark)
        return {false, kMsgMarkNotANumber};
    const bool outOf10 = session().NotesSur10;
    const double max = outOf10 ? 10.0 : 20.0;
    if (*mark >= 0 && *mark <= max)
        return {true, QString()};
    return {false, outOf10 ? QStringLiteral("La note doit être comprise entre 0 et 10 !")
                           : QStringLiteral("La note doit être comprise entre 0 et 20 !")};
}

} // namespace ovane
