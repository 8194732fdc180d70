#include "records/statement/periode_releve.h"

#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_access.h"

#include <optional>

namespace ovane {

namespace {

QDate& horlogeFixee() {
    static QDate jour;
    return jour;
}

QDate lireDate(const QString& key, const QDate& defaut) {
    const auto date = formats::parseDate(LireReglage(key, formats::formatDate(defaut)));
    return date ? *date : defaut;
}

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

// The end of the chosen trimester; none when its start lies in no trimester or the end
// bound does not make a date.
std::optional<QDate> finTrimestre() {
    const QString chiffre = CalcTrimEnCour(session().DebutPeriode).mid(10, 1);
    // CalcTrimEnCour has just refreshed FinTrim1..3 from the settings.
    const Session& s = session();
    const int annee = horlogeReleve().year();
    QString fin;
    if (chiffre == QLatin1String("1"))
        fin = s.FinTrim1 + "/" + QString::number(annee - 1);
    else if (chiffre == QLatin1String("2"))
        fin = s.FinTrim2 + "/" + QString::number(annee);
    else if (chiffre == QLatin1String("3"))
        fin = s.FinTrim3 + "/" + QString::number(annee);
    else
        return std::nullopt;
    return formats::parseDate(fin);
}

} // namespace

QDate dateZero() {
    return QDate(1899, 12, 30);
}

QDate horlogeReleve() {
    return horlogeFixee().isValid() ? horlogeFixee() : QDate::currentDate();
}

void setHorlogeReleve(const QDate& jour) {
    horlogeFixee() = jour;
}

PeriodeReleve CalculerPeriodeReleve(const QDate& finPrecedente) {
    lireReglagesPeriode();
    const Session& s = session();
    PeriodeReleve p;
    p.debut = s.FlagOptionDuree == 1 ? s.DateDebutPerso : s.DebutPeriode;
    if (s.FlagOptionDuree == 1) {
        p.fin = s.DateFinPerso;
    } else if (CalcTrimEnCour(s.DebutPeriode) == CalcTrimEnCour(s.DateJour)) {
        p.fin = s.DateJour;
    } else {
        const std::optional<QDate> fin = finTrimestre();
        p.fin = fin ? *fin : finPrecedente;
    }
    return p;
}

} // namespace ovane
