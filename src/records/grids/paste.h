#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Cutting up a pasted pupil list: one pupil per line, lines ended by CR LF (the last one may
// lack it), fields separated by one separator character. The text is passed by reference:
// CompterLignes, and every procedure that calls it, may append a CR to the caller's text.
namespace ovane {

// The columns of the last split: element i (1 to the number of lines) holds the first,
// second or third field of line i; element 0 is unused and empty. DecouperColonnes also
// copies them into session().Colonnes[1..3].
extern QStringList Col1;
extern QStringList Col2;
extern QStringList Col3;

// Number of lines of the text: appends a CR when the text's last character is neither LF nor
// CR, then counts the CRs. An empty text has 0 lines and is left as it is. Beyond 32767
// lines the count does not fit its 16 bits and the result is -1.
int16_t CompterLignes(QString& text);

// The n-th line (from 1) without its line end. When the text has fewer lines, shows
// "Le texte ne contient que <c> lignes" and returns an empty text.
QString LireLigne(QString& text, int16_t n);

// The n-th field (from 1) of a line; a field the line does not hold is empty.
QString LireChamp(int16_t n, const QString& line, const QString& separator);

// Number of fields of the text's first line.
int16_t CompterColonnes(QString& text, const QString& separator);

// Splits the text into c columns (2 or 3) into Col1, Col2, Col3 and session().Colonnes.
// With c = 2, Col3 stays all empty.
void DecouperColonnes(int16_t c, QString& text, const QString& separator);

// Rewrites every line break of a text (CR LF, a lone CR, a lone LF) as CR LF, the form the
// line reader expects of a pasted text.
QString normaliseLineEnds(const QString& text);

// The number of CR characters of a text, whatever its size (to refuse a text too long for
// the 16-bit counts before cutting it up).
qsizetype countCarriageReturns(const QString& text);

} // namespace ovane
