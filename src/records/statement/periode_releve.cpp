/*
 * Reads the period settings into the session, then returns the report period's start and end,
 * keeping the previous end when none can be computed.
 */
#include "records/statement/periode_releve.h"

#include "shell/core/report_period.h"

#include <optional>

namespace ovane {

QDate dateZero() {
    return QDate(1899, 12, 30);
}

PeriodeReleve CalculerPeriodeReleve(const QDate& finPrecedente) {
    readPeriodSettings();
    const PeriodEnd fin = reportPeriodEnd();
    return {reportPeriodStart(), fin.day ? *fin.day : finPrecedente, fin.datesInNoTrimester};
}

} // namespace ovane
