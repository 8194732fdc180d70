#include "records/grids/paste.h"

#include "platform/forms/msgbox.h"
#include "shell/core/session.h"

#include <limits>

namespace ovane {

QStringList Col1;
QStringList Col2;
QStringList Col3;

namespace {

constexpr QChar CR = u'\r';
constexpr QChar LF = u'\n';

// Walks the text line by line as the line reader does: a line runs up to the character
// before the next CR; the walk then drops the line, its CR and the one character after it.
class LineWalker {
public:
    explicit LineWalker(const QString& texte) : texte_(texte) {}

    QString next() {
        if (pos_ >= texte_.size())
            return {};
        const qsizetype cr = texte_.indexOf(CR, pos_);
        if (cr < 0) {
            QString rest = texte_.mid(pos_);
            pos_ = texte_.size();
            return rest;
        }
        QString line = texte_.mid(pos_, cr - pos_);
        pos_ = cr + 2;
        return line;
    }

private:
    const QString& texte_;
    qsizetype pos_ = 0;
};

// A line without its end, followed by one separator.
QString lineWithSeparator(const QString& ligne, const QString& separateur) {
    QString s = ligne;
    if (s.contains(QStringLiteral("\r\n")))
        s.chop(2);
    else if (s.contains(CR))
        s.chop(1);
    return s + separateur;
}

} // namespace

qsizetype compterRetours(const QString& texte) {
    return texte.count(CR);
}

int16_t CompterLignes(QString& texte) {
    if (texte.isEmpty())
        return 0;
    const QChar last = texte.back();
    if (last != LF && last != CR)
        texte.append(CR);
    const qsizetype n = compterRetours(texte);
    if (n > std::numeric_limits<int16_t>::max())
        return -1;
    return static_cast<int16_t>(n);
}

QString LireLigne(QString& texte, int16_t n) {
    const int16_t c = CompterLignes(texte);
    if (n > c) {
        forms::MsgBox(QStringLiteral("Le texte ne contient que ") + QString::number(c) +
                      QStringLiteral(" lignes"));
        return {};
    }
    LineWalker walker(texte);
    QString line;
    for (int i = 1; i <= n; ++i) // an int: a 16-bit counter would wrap at 32767
        line = walker.next();
    return line;
}

QString LireChamp(int16_t n, const QString& ligne, const QString& separateur) {
    const QString s = lineWithSeparator(ligne, separateur);
    if (separateur.isEmpty())
        return {};
    qsizetype pos = 0;
    QString field;
    for (int i = 1; i <= n; ++i) {
        const qsizetype at = s.indexOf(separateur, pos);
        if (at < 0)
            return {}; // the line holds fewer fields
        field = s.mid(pos, at - pos);
        pos = at + separateur.size();
    }
    return field;
}

int16_t CompterColonnes(QString& texte, const QString& separateur) {
    if (separateur.isEmpty())
        return 0;
    const QString s = lineWithSeparator(LireLigne(texte, 1), separateur);
    const qsizetype n = s.count(separateur);
    return static_cast<int16_t>(std::min<qsizetype>(n, std::numeric_limits<int16_t>::max()));
}

void DecouperColonnes(int16_t c, QString& texte, const QString& separateur) {
    const int16_t lignes = std::max<int16_t>(CompterLignes(texte), 0);
    Col1 = QStringList(lignes + 1);
    Col2 = QStringList(lignes + 1);
    Col3 = QStringList(lignes + 1);
    // One walk gives line i at its i-th step, as reading line i from the start would.
    LineWalker walker(texte);
    // The counter is an int: a 16-bit one would wrap after line 32767.
    for (int i = 1; i <= lignes; ++i) {
        const QString line = walker.next();
        Col1[i] = LireChamp(1, line, separateur);
        Col2[i] = LireChamp(2, line, separateur);
        if (c == 3)
            Col3[i] = LireChamp(3, line, separateur);
    }
    auto& colonnes = session().Colonnes;
    colonnes[1] = Col1;
    colonnes[2] = Col2;
    colonnes[3] = Col3;
}

QString normaliserFinsDeLigne(const QString& texte) {
    QString out;
    out.reserve(texte.size() + texte.size() / 16);
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar ch = texte.at(i);
        if (ch == CR) {
            out += QStringLiteral("\r\n");
            if (i + 1 < texte.size() && texte.at(i + 1) == LF)
                ++i;
        } else if (ch == LF) {
            out += QStringLiteral("\r\n");
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace ovane
