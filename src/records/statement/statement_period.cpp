/*
 * Settings are read first so the start and end reflect them; an end that cannot be computed keeps
 * previousEnd, and the count of dates in no trimester is passed on.
 */
#include "records/statement/statement_period.h"

#include "shell/core/report_period.h"

#include <optional>

namespace ovane {

QDate zeroDate() {
    return QDate(1899, 12, 30);
}

StatementPeriod computeStatementPeriod(const QDate& previousEnd) {
    readPeriodSettings();
    const PeriodEnd end = reportPeriodEnd();
    return {reportPeriodStart(), end.day ? *end.day : previousEnd, end.datesInNoTrimester};
}

} // namespace ovane
