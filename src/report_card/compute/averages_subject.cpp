/*
 * Computes a pupil's average mark in one subject. The first try block opens the database at
 * session().CheminBase and binds the pupil and subject. readPeriodSettings then fills the session,
 * so the period bounds, class and group can be bound and the query run. Each failure becomes the
 * engine's message in error, and the opened database stays referenced until the next call.
 */
#include "report_card/compute/averages.h"

#include "platform/db/database.h"
#include "shell/core/report_period.h"
#include "shell/core/session.h"

#include <memory>
#include <optional>

namespace ovane {

namespace {

// Averages EXAMENS.note for the pupil in the subject with date1 <= date <= date2, only while the
// pupil's class and group match the session's; no matching row gives a null average.
const QString kSqlAverage = QStringLiteral(
    "PARAMETERS elev Long, mat Short, date1 DateTime, date2 DateTime, classe Text, [group] "
    "Text; SELECT Avg(EXAMENS.note) AS MoyenneDenote FROM EXAMENS INNER JOIN ELEVES ON "
    "EXAMENS.id_eleve = ELEVES.id_eleve WHERE (((ELEVES.id_eleve)=[elev]) AND "
    "((EXAMENS.id_mat)=[mat]) AND ((EXAMENS.date)>=[date1] And (EXAMENS.date)<=[date2]) AND "
    "((ELEVES.id_classe)=[classe]) AND ((ELEVES.id_gpe)=[group]));");

// The database as the last average computation opened it (kept until the next call).
std::shared_ptr<db::Database>& BaseDonnees() {
    // Reassigned at each call, so the previous database is released only then.
    static std::shared_ptr<db::Database> database;
    return database;
}

} // namespace

SubjectAverage CalcMoyenneMatiere(int16_t pupil, int16_t subject) {
    SubjectAverage average;
    std::optional<db::QueryDef> query;
    try {
        BaseDonnees() = db::Database::open(session().CheminBase);
        query.emplace(BaseDonnees()->createQueryDef(kSqlAverage));
        query->setParameter(QStringLiteral("elev"), static_cast<int>(pupil));
        query->setParameter(QStringLiteral("mat"), static_cast<int>(subject));
    } catch (const std::exception& e) {
        average.error = db::userMessage(e);
    }

    // The period is read even when the database could not be: its settings reach the session.
    readPeriodSettings();
    const Session& s = session();
    const QDate start = reportPeriodStart();
    const PeriodEnd end = reportPeriodEnd();
    average.datesInNoTrimester = end.datesInNoTrimester;

    // After an error in the first block the query may be unset, so it is never touched here.
    if (!average.error.isEmpty() || !end.day)
        return average; // no end date: no mark can be counted
    try {
        query->setParameter(QStringLiteral("date1"), start);
        query->setParameter(QStringLiteral("date2"), *end.day);
        query->setParameter(QStringLiteral("classe"), s.ClasseCourante);
        query->setParameter(QStringLiteral("group"), s.GroupeCourant);
        auto result = query->openRecordset();
        const QVariant value =
            result->eof() ? QVariant() : result->field(QStringLiteral("MoyenneDenote"));
        result->close();
        query->close();
        if (!value.isNull())
            average.value = value.toFloat();
    } catch (const std::exception& e) {
        average.error = db::userMessage(e);
    }
    return average;
}

} // namespace ovane
