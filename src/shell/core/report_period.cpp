#include "shell/core/report_period.h"

#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"

namespace ovane {

namespace {

QDate& dateHorlogeFixee() {
    static QDate jour;
    return jour;
}

} // namespace

QDate dateHorloge() {
    const QDate& fixee = dateHorlogeFixee();
    return fixee.isValid() ? fixee : QDate::currentDate();
}

void setDateHorloge(const QDate& jour) {
    dateHorlogeFixee() = jour;
}

void readCustomPeriod() {
    Session& s = session();
    s.FlagOptionDuree = readSetting(kFlagOptionDuree);
    s.DateDebutPerso = readSetting(kDateDebut, s.DebutPeriode);
    s.DateFinPerso = readSetting(kDateFin, s.DateJour);
}

void lireReglagesPeriode() {
    Session& s = session();
    readCustomPeriod();
    s.FinTrim1 = readSetting(kDateFinTrim[0]);
    s.FinTrim2 = readSetting(kDateFinTrim[1]);
    s.FinTrim3 = readSetting(kDateFinTrim[2]);
}

QDate debutPeriodeBilan() {
    const Session& s = session();
    return s.FlagOptionDuree ? s.DateDebutPerso : s.DebutPeriode;
}

PeriodEnd reportPeriodEnd() {
    const Session& s = session();
    if (s.FlagOptionDuree)
        return {s.DateFinPerso};
    const QString trimestreChoisi = CalcTrimEnCour(s.DebutPeriode);
    const QString trimestreDuJour = CalcTrimEnCour(s.DateJour);
    const int horsTrimestre =
        (trimestreChoisi == kNoTrimester ? 1 : 0) + (trimestreDuJour == kNoTrimester ? 1 : 0);
    if (trimestreChoisi == trimestreDuJour)
        return {s.DateJour, horsTrimestre};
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
        return {std::nullopt, horsTrimestre};
    return {formats::parseDate(fin), horsTrimestre};
}

} // namespace ovane
