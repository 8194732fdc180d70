#include "records/grids/paste.h"

#include "platform/forms/msgbox.h"
#include "shell/core/session.h"

#include <limits>

namespace ovane {

QStringList Col1;
QStringList Col2;
QStringList Col3;

namespace {

constexpr QChar kCr = u'\r';
constexpr QChar kLf = u'\n';

// Walks the text line by line as the line reader does: a line runs up to the character
// before the next kCr; the walk then drops the line, its kCr and the one character after it.
class LineWalker {
public:
    explicit LineWalker(const QString& text) : text_(text) {}

    QString next() {
        if (pos_ >= text_.size())
            return {};
        const qsizetype cr = text_.indexOf(kCr, pos_);
        if (cr < 0) {
            QString rest = text_.mid(pos_);
            pos_ = text_.size();
            return rest;
        }
        QString line = text_.mid(pos_, cr - pos_);
        pos_ = cr + 2;
        return line;
    }

private:
    const QString& text_;
    qsizetype pos_ = 0;
};

// A line without its end, followed by one separator.
QString lineWithSeparator(const QString& line, const QString& separator) {
    QString s = line;
    if (s.contains(QStringLiteral("\r\n")))
        s.chop(2);
    else if (s.contains(kCr))
        s.chop(1);
    return s + separator;
}

} // namespace

qsizetype countCarriageReturns(const QString& text) {
    return text.count(kCr);
}

int16_t CompterLignes(QString& text) {
    if (text.isEmpty())
        return 0;
    const QChar last = text.back();
    if (last != kLf && last != kCr)
        text.append(kCr);
    const qsizetype n = countCarriageReturns(text);
    if (n > std::numeric_limits<int16_t>::max())
        return -1;
    return static_cast<int16_t>(n);
}

QString LireLigne(QString& text, int16_t n) {
    const int16_t c = CompterLignes(text);
    if (n > c) {
        forms::MsgBox(QStringLiteral("Le texte ne contient que ") + QString::number(c) +
                      QStringLiteral(" lignes"));
        return {};
    }
    LineWalker walker(text);
    QString line;
    for (int i = 1; i <= n; ++i) // an int: a 16-bit counter would wrap at 32767
        line = walker.next();
    return line;
}

QString LireChamp(int16_t n, const QString& line, const QString& separator) {
    const QString s = lineWithSeparator(line, separator);
    if (separator.isEmpty())
        return {};
    qsizetype pos = 0;
    QString field;
    for (int i = 1; i <= n; ++i) {
        const qsizetype at = s.indexOf(separator, pos);
        if (at < 0)
            return {}; // the line holds fewer fields
        field = s.mid(pos, at - pos);
        pos = at + separator.size();
    }
    return field;
}

int16_t CompterColonnes(QString& text, const QString& separator) {
    if (separator.isEmpty())
        return 0;
    const QString s = lineWithSeparator(LireLigne(text, 1), separator);
    const qsizetype n = s.count(separator);
    return static_cast<int16_t>(std::min<qsizetype>(n, std::numeric_limits<int16_t>::max()));
}

void DecouperColonnes(int16_t c, QString& text, const QString& separator) {
    const int16_t lineCount = std::max<int16_t>(CompterLignes(text), 0);
    Col1 = QStringList(lineCount + 1);
    Col2 = QStringList(lineCount + 1);
    Col3 = QStringList(lineCount + 1);
    // One walk gives line i at its i-th step, as reading line i from the start would.
    LineWalker walker(text);
    // The counter is an int: a 16-bit one would wrap after line 32767.
    for (int i = 1; i <= lineCount; ++i) {
        const QString line = walker.next();
        Col1[i] = LireChamp(1, line, separator);
        Col2[i] = LireChamp(2, line, separator);
        if (c == 3)
            Col3[i] = LireChamp(3, line, separator);
    }
    auto& columns = session().Colonnes;
    columns[1] = Col1;
    columns[2] = Col2;
    columns[3] = Col3;
}

QString normaliseLineEnds(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == kCr) {
            out += QStringLiteral("\r\n");
            if (i + 1 < text.size() && text.at(i + 1) == kLf)
                ++i;
        } else if (ch == kLf) {
            out += QStringLiteral("\r\n");
        } else {
            out += ch;
        }
    }
    return out;
}

} // namespace ovane
