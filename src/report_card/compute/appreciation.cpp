#include "report_card/compute/appreciation.h"

#include "platform/forms/msgbox.h"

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

int FormaterAppreciation(forms::RichTextBox& box, const QString& stored) {
    if (stored.size() > kLongueurMax)
        return 0;

    // `next` is the 1-based position, in `stored`, of the first character of the line that
    // follows the one just coloured.
    QString rest = stored;
    int next = 0;
    int count = 0;
    do {
        ++count;
        const int p = static_cast<int>(rest.indexOf(QLatin1Char('#'))) + 1;
        const QString line = rest.left(p + 1);
        next += count == 1 ? p + 2 : p + 1;
        rest = next - 1 < stored.size() ? stored.mid(next - 1) : QString();
        if (box.find(line) >= 0)
            box.setSelColor(line.endsWith(QLatin1Char('b')) ? forms::kColorBlue : forms::kColorRed);
        box.setSelStart(next);
    } while (!rest.isEmpty());

    for (const QString& marker : {QStringLiteral("#b"), QStringLiteral("#r")}) {
        box.setSelStart(0);
        while (box.find(marker) >= 0)
            box.setSelText(QString());
    }
    return 1;
}

} // namespace ovane
