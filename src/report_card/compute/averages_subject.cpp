#include "report_card/compute/averages.h"

#include "platform/db/database.h"
#include "platform/forms/msgbox.h"
#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_access.h"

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

QDate lireDate(const QString& key, const QDate& defaut) {
    const auto date = formats::parseDate(LireReglage(key, formats::formatDate(defaut)));
    return date ? *date : defaut;
}

// Reads the custom period and the trimester ends into the session, in this order.
void lireReglagesPeriode() {
    Session& s = session();
    const auto flag = formats::toInt16(LireReglage(QStringLiteral("Flag_option_duree"), "0"));
    s.FlagOptionDuree = flag ? *flag : int16_t{0};
    s.DateDebutPerso = lireDate(QStringLiteral("date_debut"), s.DebutPeriode);
    s.DateFinPerso = lireDate(QStringLiteral("date_fin"), s.DateJour);
    s.FinTrim1 = LireReglage(QStringLiteral("Date_fin_trim1"), QStringLiteral("31/12"));
    s.FinTrim2 = LireReglage(QStringLiteral("Date_fin_trim2"), QStringLiteral("31/03"));
    s.FinTrim3 = LireReglage(QStringLiteral("Date_fin_trim3"), QStringLiteral("30/06"));
}

// The last day of the report period; none when the chosen trimester's start lies in no
// trimester (or its end bound is not a day and month).
std::optional<QDate> finPeriode() {
    const Session& s = session();
    if (s.FlagOptionDuree == 1)
        return s.DateFinPerso;
    if (CalcTrimEnCour(s.DebutPeriode) == CalcTrimEnCour(s.DateJour))
        return s.DateJour;
    const QString chiffre = CalcTrimEnCour(s.DebutPeriode).mid(10, 1);
    // CalcTrimEnCour has just refreshed FinTrim1..3 from the settings.
    const int annee = dateHorloge().year();
    QString fin;
    if (chiffre == QLatin1String("1"))
        fin = session().FinTrim1 + "/" + QString::number(annee - 1);
    else if (chiffre == QLatin1String("2"))
        fin = session().FinTrim2 + "/" + QString::number(annee);
    else if (chiffre == QLatin1String("3"))
        fin = session().FinTrim3 + "/" + QString::number(annee);
    else
        return std::nullopt;
    return formats::parseDate(fin);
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
    const QDate debut = s.FlagOptionDuree == 1 ? s.DateDebutPerso : s.DebutPeriode;
    const std::optional<QDate> fin = finPeriode();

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
