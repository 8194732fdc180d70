#include "shell/core/report_period.h"

#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_access.h"

namespace ovane {

namespace {

QDate& dateHorlogeFixee() {
    static QDate jour;
    return jour;
}

QDate lireDate(const QString& key, const QDate& defaut) {
    const auto date = formats::parseDate(LireReglage(key, formats::formatDate(defaut)));
    return date ? *date : defaut;
}

} // namespace

QDate dateHorloge() {
    const QDate& fixee = dateHorlogeFixee();
    return fixee.isValid() ? fixee : QDate::currentDate();
}

void setDateHorloge(const QDate& jour) {
    dateHorlogeFixee() = jour;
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

QDate debutPeriodeBilan() {
    const Session& s = session();
    return s.FlagOptionDuree == 1 ? s.DateDebutPerso : s.DebutPeriode;
}

std::optional<QDate> finPeriodeBilan() {
    const Session& s = session();
    if (s.FlagOptionDuree == 1)
        return s.DateFinPerso;
    const QString trimestreChoisi = CalcTrimEnCour(s.DebutPeriode);
    if (trimestreChoisi == CalcTrimEnCour(s.DateJour))
        return s.DateJour;
    // CalcTrimEnCour has just refreshed FinTrim1..3 from the settings.
    const QString chiffre = trimestreChoisi.mid(10, 1);
    const int annee = dateHorloge().year();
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

} // namespace ovane
