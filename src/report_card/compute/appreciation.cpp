#include "report_card/compute/appreciation.h"

#include "platform/forms/msgbox.h"

#include <algorithm>

namespace ovane {

namespace {

constexpr int kLongueurMax = 32767; // positions inside a text are 16-bit

// Appends `line` with the marker of the colour read at the caret, or shows the colour
// message and leaves the line out.
void ajouterLigne(forms::RichTextBox& box, int caret, const QString& line, QString& result) {
    box.setSelStart(caret);
    const int32_t color = box.selColor();
    if (color == forms::kColorBlue)
        result += line + QStringLiteral("#b");
    else if (color == forms::kColorRed)
        result += line + QStringLiteral("#r");
    else
        forms::MsgBox(kMsgMemeCouleur);
}

} // namespace

QString CoderAppreciation(forms::RichTextBox& box, bool* refused) {
    if (refused)
        *refused = false;
    const QString t = box.text();
    if (t.size() > kLongueurMax) {
        forms::MsgBox(kMsgProblemeFormatage);
        if (refused)
            *refused = true;
        return QString();
    }
    QString result;
    if (t.isEmpty())
        return result;

    // Positions below are 1-based, as in the stored form's description: `fin` is the
    // position of a line's CR, 0 when there is none.
    int start = 1;
    int fin = static_cast<int>(t.indexOf(QLatin1Char('\r'))) + 1;

    if (fin == 0) {
        // One line without a line break. The placeholder alone is stored by its first
        // character ("P#b"), which the report card reads back as "no appreciation"; any
        // other text is kept whole under the colour of its last character.
        if (t == kPasDeNotes)
            ajouterLigne(box, 0, t.left(1), result);
        else
            ajouterLigne(box, static_cast<int>(t.size()), t, result);
        return result;
    }

    while (fin > 0) {
        // Until a line has been stored, the line is taken from the start of the text: a
        // first line of another colour thus travels with the next one.
        const QString line = result.isEmpty() ? t.left(fin + 1) : t.mid(start - 1, fin - start + 2);
        ajouterLigne(box, fin, line, result);
        start = fin + 2;
        fin = start - 1 < t.size() ? static_cast<int>(t.indexOf(QLatin1Char('\r'), start - 1)) + 1
                                   : 0;
    }

    // Text typed after the last line break: a last line without CR LF, so nothing is lost.
    if (start - 1 < t.size()) {
        const QString line = result.isEmpty() ? t : t.mid(start - 1);
        ajouterLigne(box, static_cast<int>(t.size()), line, result);
    }
    return result;
}

std::vector<LigneStockee> LireAppreciation(const QString& stored) {
    const QString crLf = QStringLiteral("\r\n");
    auto couleurDe = [](QChar marker) {
        return marker == QLatin1Char('b') ? forms::kColorBlue : forms::kColorRed;
    };
    auto estMarqueur = [&](qsizetype at) {
        return at + 1 < stored.size() && stored[at] == QLatin1Char('#') &&
               (stored[at + 1] == QLatin1Char('b') || stored[at + 1] == QLatin1Char('r'));
    };

    std::vector<LigneStockee> lignes;
    qsizetype debut = 0;
    qsizetype cherche = 0;
    while (debut < stored.size()) {
        const qsizetype retour = stored.indexOf(crLf, cherche);
        if (retour >= 0 && estMarqueur(retour + 2)) {
            lignes.push_back(
                {stored.mid(debut, retour + 2 - debut), couleurDe(stored[retour + 3])});
            debut = cherche = retour + 4;
        } else if (retour >= 0) {
            cherche = retour + 2; // a line break inside a line carried with the next one
        } else if (stored.size() - debut >= 2 && estMarqueur(stored.size() - 2)) {
            lignes.push_back(
                {stored.mid(debut, stored.size() - 2 - debut), couleurDe(stored.back())});
            break;
        } else {
            lignes.push_back({stored.mid(debut), forms::kColorRed});
            break;
        }
    }
    return lignes;
}

int FormaterAppreciation(forms::RichTextBox& box, const QString& stored) {
    if (stored.size() > kLongueurMax)
        return 0;

    // Each line is coloured with its marker, then its marker is removed: the next line then
    // starts where this one ends.
    int pos = 0;
    int reste = static_cast<int>(stored.size());
    for (const LigneStockee& ligne : LireAppreciation(stored)) {
        const int longueur = static_cast<int>(ligne.texte.size());
        const int marqueur = std::min(2, reste - longueur);
        box.setSelStart(pos);
        box.setSelLength(longueur + marqueur);
        box.setSelColor(ligne.couleur);
        if (marqueur > 0) {
            box.setSelStart(pos + longueur);
            box.setSelLength(marqueur);
            box.setSelText(QString());
        }
        pos += longueur;
        reste -= longueur + marqueur;
    }
    box.setSelStart(0);
    return 1;
}

} // namespace ovane
