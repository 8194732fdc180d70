/*
 * Refuses three kinds of text. An empty text is refused silently. A text holding a comma, or one
 * formats::parseNumber rejects, gets the non-numeric message. A number outside the session's scale
 * gets the range message.
 */
#include "records/mark_check.h"

#include "platform/forms/msgbox.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"

namespace ovane {

bool verifierNoteSaisie(const QString& texte) {
    if (texte.isEmpty())
        return false;
    // "," is no decimal mark of a mark: "12,5" would otherwise be stored as 12.5 unseen.
    const auto note = texte.contains(u',') ? std::nullopt : formats::parseNumber(texte);
    if (!note) {
        forms::MsgBox(kMsgNoteNonNumerique);
        return false;
    }
    const bool sur10 = session().NotesSur10;
    const double max = sur10 ? 10.0 : 20.0;
    // Both bounds pass: 0, 10 and 20 are all accepted on the 20 scale.
    if (*note >= 0 && *note <= max)
        return true;
    forms::MsgBox(sur10 ? QStringLiteral("La note doit être comprise entre 0 et 10 !")
                        : QStringLiteral("La note doit être comprise entre 0 et 20 !"));
    return false;
}

} // namespace ovane
