#include "report_card/window/appreciation_insertion.h"

#include "platform/forms/msgbox.h"
#include "report_card/compute/appreciation.h"
#include "report_card/window/frmAppreciation.h"

#include <memory>

namespace ovane {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The text a stored form decodes to: its lines without their markers.
QString texteDecode(const QString& stocke) {
    QString texte;
    for (const LigneStockee& ligne : LireAppreciation(stocke))
        texte += ligne.texte;
    return texte;
}

} // namespace

AppreciationCodee coderAppreciationVerifiee(const ColouredText& appreciation) {
    AppreciationCodee codee;
    const QString& texte = appreciation.text;
    if (texte.isEmpty())
        return codee;
    const EncodedAppreciation encoded = CoderAppreciation(appreciation);
    if (encoded.tooLong)
        forms::MsgBox(kMsgProblemeFormatage);
    for (int i = 0; i < encoded.linesOfAnotherColour; ++i)
        forms::MsgBox(kMsgMemeCouleur);
    codee.texte = encoded.text;
    codee.refusee = encoded.tooLong;
    if (codee.refusee) {
        codee.texte.clear();
        codee.complete = false;
        return codee;
    }
    if (texte == kPasDeNotes)
        codee.complete = codee.texte == kPlaceholderStocke;
    else
        codee.complete = texteDecode(codee.texte) == texte;
    return codee;
}

bool AjouterAppreciation(forms::RichTextBox& box, const QString& phrase, int32_t couleur) {
    const QString nouvelle =
        phrase + CRLF +
        (couleur == forms::kColorBlue ? QStringLiteral("#b") : QStringLiteral("#r"));
    QString marque;
    const QString texte = box.text();
    if (texte.isEmpty() || texte == kPasDeNotes) {
        marque = nouvelle;
    } else {
        const AppreciationCodee codee = coderAppreciationVerifiee(ColouredText::of(box));
        moveCaretAsCoded(box); // as encoding a box always leaves it
        if (!codee.complete)
            return false; // the encoder has said why; nothing of the box is lost
        marque = codee.texte;
        // A last line typed without a line break ends before its marker: give it one.
        if (!marque.endsWith(CRLF + QStringLiteral("#b")) &&
            !marque.endsWith(CRLF + QStringLiteral("#r")))
            marque.insert(marque.size() - 2, CRLF);
        marque += nouvelle;
    }
    if (marque.size() > 32767) {
        forms::MsgBox(kMsgProblemeFormatage);
        return false;
    }
    box.setText(marque);
    if (FormaterAppreciation(box, marque) != 1)
        forms::MsgBox(kMsgProblemeFormatage);
    return true;
}

void InsererAppreciation(forms::RichTextBox& box, QWidget* owner) {
    auto picker = std::make_unique<frmAppreciation>(owner);
    picker->setDeleteOnUnload(false);
    picker->Show(forms::ShowMode::Modal);
    if (const auto phrase = picker->phraseChoisie())
        AjouterAppreciation(box, *phrase, picker->couleurChoisie());
    picker->Unload();
}

} // namespace ovane
