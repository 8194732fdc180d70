#include "report_card/compute/averages.h"

#include "platform/db/database.h"
#include "shell/core/report_period.h"
#include "shell/core/session.h"

#include <memory>
#include <optional>

namespace ovane {

namespace {

const QString kSqlMoyenne = QStringLiteral(
    "PARAMETERS elev Long, mat Short, date1 DateTime, date2 DateTime, classe Text, [group] "
    "Text; SELECT Avg(EXAMENS.note) AS MoyenneDenote FROM EXAMENS INNER JOIN ELEVES ON "
    "EXAMENS.id_eleve = ELEVES.id_eleve WHERE (((ELEVES.id_eleve)=[elev]) AND "
    "((EXAMENS.id_mat)=[mat]) AND ((EXAMENS.date)>=[date1] And (EXAMENS.date)<=[date2]) AND "
    "((ELEVES.id_classe)=[classe]) AND ((ELEVES.id_gpe)=[group]));");

// The database as the last average computation opened it (kept until the next call).
std::shared_ptr<db::Database>& BaseDonnees() {
    static std::shared_ptr<db::Database> base;
    return base;
}

} // namespace

SubjectAverage CalcMoyenneMatiere(int16_t eleve, int16_t mat) {
    SubjectAverage moyenne;
    std::optional<db::QueryDef> requete;
    try {
        BaseDonnees() = db::Database::open(session().CheminBase);
        requete.emplace(BaseDonnees()->createQueryDef(kSqlMoyenne));
        requete->setParameter(QStringLiteral("elev"), static_cast<int>(eleve));
        requete->setParameter(QStringLiteral("mat"), static_cast<int>(mat));
    } catch (const std::exception& e) {
        moyenne.error = db::userMessage(e);
    }

    // The period is read even when the database could not be: its settings reach the session.
    readPeriodSettings();
    const Session& s = session();
    const QDate debut = reportPeriodStart();
    const PeriodEnd fin = reportPeriodEnd();
    moyenne.datesInNoTrimester = fin.datesInNoTrimester;

    if (!moyenne.error.isEmpty() || !fin.day)
        return moyenne; // no end date: no mark can be counted
    try {
        requete->setParameter(QStringLiteral("date1"), debut);
        requete->setParameter(QStringLiteral("date2"), *fin.day);
        requete->setParameter(QStringLiteral("classe"), s.ClasseCourante);
        requete->setParameter(QStringLiteral("group"), s.GroupeCourant);
        auto resultat = requete->openRecordset();
        const QVariant valeur =
            resultat->eof() ? QVariant() : resultat->field(QStringLiteral("MoyenneDenote"));
        resultat->close();
        requete->close();
        if (!valeur.isNull())
            moyenne.value = valeur.toFloat();
    } catch (const std::exception& e) {
        moyenne.error = db::userMessage(e);
    }
    return moyenne;
}

} // namespace ovane
