#pragma once

#include <QDate>

namespace ovane {

// The report period of a marks statement: the settings of the period are read into the
// session (readPeriodSettings), then the first and last day shown are those of the report
// card's period. When no end can be computed (a start in no trimester, an end bound that is
// no day and month) the end stays `previousEnd`. The window shows kMsgPbCalcTrimEnCour
// datesInNoTrimester times (see reportPeriodEnd).
struct StatementPeriod {
    QDate start;
    QDate end;
    int datesInNoTrimester = 0;
};
StatementPeriod computeStatementPeriod(const QDate& previousEnd);

// The zero date (30 December 1899): a period end never computed.
QDate zeroDate();

} // namespace ovane
