#include "records/common/mark_check.h"

#include "shell/core/formats.h"
#include "shell/core/session.h"

namespace ovane {

MarkCheck checkTypedMark(const QString& texte) {
    if (texte.isEmpty())
        return {};
    // "," is no decimal mark of a mark: "12,5" would otherwise be stored as 12.5 unseen.
    const auto note = texte.contains(u',') ? std::nullopt : formats::parseNumber(texte);
    if (!note)
        return {false, kMsgNoteNonNumerique};
    const bool sur10 = session().NotesSur10;
    const double max = sur10 ? 10.0 : 20.0;
    if (*note >= 0 && *note <= max)
        return {true, QString()};
    return {false, sur10 ? QStringLiteral("La note doit être comprise entre 0 et 10 !")
                         : QStringLiteral("La note doit être comprise entre 0 et 20 !")};
}

} // namespace ovane
