/*
 * Keeps a pinnable clock and derives the report period from the session: readPeriodSettings copies
 * the custom-period flag, its days and the trimester ends from the settings into the session, and
 * the period functions then read the session only, so the readers must run first.
 */
#include "shell/core/report_period.h"

#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"
#include "shell/core/settings_catalogue.h"

namespace ovane {

namespace {

// A function-local static that lasts the whole program; a null QDate means the clock is not
// pinned.
QDate& pinnedClockDate() {
    static QDate day;
    return day;
}

} // namespace

QDate clockDate() {
    const QDate& pinned = pinnedClockDate();
    return pinned.isValid() ? pinned : QDate::currentDate();
}

void setClockDate(const QDate& day) {
    pinnedClockDate() = day;
}

void readCustomPeriod() {
    Session& s = session();
    s.FlagOptionDuree = readSetting(kFlagOptionDuree);
    s.DateDebutPerso = readSetting(kDateDebut, s.DebutPeriode);
    s.DateFinPerso = readSetting(kDateFin, s.DateJour);
}

void readPeriodSettings() {
    Session& s = session();
    readCustomPeriod();
    s.FinTrim1 = readSetting(kDateFinTrim[0]);
    s.FinTrim2 = readSetting(kDateFinTrim[1]);
    s.FinTrim3 = readSetting(kDateFinTrim[2]);
}

QDate reportPeriodStart() {
    const Session& s = session();
    return s.FlagOptionDuree ? s.DateDebutPerso : s.DebutPeriode;
}

PeriodEnd reportPeriodEnd() {
    const Session& s = session();
    if (s.FlagOptionDuree)
        return {s.DateFinPerso};
    const QString chosenTrimester = CalcTrimEnCour(s.DebutPeriode);
    const QString todaysTrimester = CalcTrimEnCour(s.DateJour);
    // Counted before the comparison below, so two dates that both lie in no trimester compare
    // equal and return DateJour with a count of 2.
    const int outsideTrimesters =
        (chosenTrimester == kNoTrimester ? 1 : 0) + (todaysTrimester == kNoTrimester ? 1 : 0);
    if (chosenTrimester == todaysTrimester)
        return {s.DateJour, outsideTrimesters};
    // CalcTrimEnCour has just refreshed FinTrim1..3 from the settings.
    const QString digit = chosenTrimester.mid(10, 1);
    const int year = clockDate().year();
    QString endText;
    // Trimester 1 ends in the year before the clock's: with the clock in 2024 and FinTrim1
    // "31/12", the text is "31/12/2023".
    if (digit == QLatin1String("1"))
        endText = s.FinTrim1 + "/" + QString::number(year - 1);
    else if (digit == QLatin1String("2"))
        endText = s.FinTrim2 + "/" + QString::number(year);
    else if (digit == QLatin1String("3"))
        endText = s.FinTrim3 + "/" + QString::number(year);
    else
        return {std::nullopt, outsideTrimesters};
    return {formats::parseDate(endText), outsideTrimesters};
}

} // namespace ovane
