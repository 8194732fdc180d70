#include "report_card/compute/averages.h"

#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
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

float signaler(const QString& message, QString* erreur) {
    if (erreur)
        *erreur = message;
    else
        forms::MsgBox(message);
    return -1.0f;
}

} // namespace

float CalcMoyenneMatiere(int16_t eleve, int16_t mat, QString* erreur) {
    if (erreur)
        erreur->clear();
    std::optional<db::QueryDef> requete;
    QString echec;
    try {
        BaseDonnees() = db::Database::open(session().CheminBase);
        requete.emplace(BaseDonnees()->createQueryDef(kSqlMoyenne));
        requete->setParameter(QStringLiteral("elev"), static_cast<int>(eleve));
        requete->setParameter(QStringLiteral("mat"), static_cast<int>(mat));
    } catch (const db::DbError& e) {
        echec = e.message();
    } catch (const std::exception& e) {
        echec = QString::fromLocal8Bit(e.what());
    }

    lireReglagesPeriode();
    const Session& s = session();
    const QDate debut = debutPeriodeBilan();
    const std::optional<QDate> fin = finPeriodeBilan();

    if (!echec.isEmpty())
        return signaler(echec, erreur);
    if (!fin)
        return -1.0f; // no end date: no mark can be counted
    try {
        requete->setParameter(QStringLiteral("date1"), debut);
        requete->setParameter(QStringLiteral("date2"), *fin);
        requete->setParameter(QStringLiteral("classe"), s.ClasseCourante);
        requete->setParameter(QStringLiteral("group"), s.GroupeCourant);
        auto resultat = requete->openRecordset();
        const QVariant moyenne =
            resultat->eof() ? QVariant() : resultat->field(QStringLiteral("MoyenneDenote"));
        resultat->close();
        requete->close();
        if (moyenne.isNull())
            return -1.0f;
        return moyenne.toFloat();
    } catch (const db::DbError& e) {
        return signaler(e.message(), erreur);
    } catch (const std::exception& e) {
        return signaler(QString::fromLocal8Bit(e.what()), erreur);
    }
}

} // namespace ovane
