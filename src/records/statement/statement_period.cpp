#include "records/statement/statement_period.h"

#include "shell/core/report_period.h"

#include <optional>

namespace ovane {

QDate dateZero() {
    return QDate(1899, 12, 30);
}

PeriodeReleve CalculerPeriodeReleve(const QDate& finPrecedente) {
    lireReglagesPeriode();
    const PeriodEnd fin = reportPeriodEnd();
    return {debutPeriodeBilan(), fin.day ? *fin.day : finPrecedente, fin.datesInNoTrimester};
}

} // namespace ovane
