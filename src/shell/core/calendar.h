#pragma once

#include <QDate>
#include <QString>

namespace ovane {

// The trimester label of `date`: "Trimestre 1 ", "Trimestre 2 " or "Trimestre 3 " followed by
// the school year ("1999-2000"); a date from August to December belongs to the school year
// beginning that year. Refreshes DebutTrim1..3 and FinTrim1..3 from the teacher's settings
// (defaults 01/09-31/12, 01/01-31/03, 01/04-30/06); only the bounds' months count, trimesters
// tested in order 1, 2, 3. A month in no trimester gives kNoTrimester; the window that asked
// then shows kMsgPbCalcTrimEnCour, once for each such answer.
QString CalcTrimEnCour(const QDate& date);

// CalcTrimEnCour's answer for a date in no trimester, and what the window shows for it.
inline const QString kNoTrimester = QStringLiteral("0");
inline const QString kMsgPbCalcTrimEnCour = QStringLiteral("pb avec calctrimencour");

} // namespace ovane
