#pragma once

// The report period shared by the report card's averages and the marks statement: from the
// custom exam period when it is active, otherwise from the trimester chosen at login up to
// the start-up day or up to that trimester's end.

#include <QDate>

#include <optional>

namespace ovane {

// The day of the current clock that ages and trimester ends use. Tests may pin it; a null
// date gives back the real clock.
QDate clockDate();
void setClockDate(const QDate& day);

// The custom exam period as stored, into the session: FlagOptionDuree from
// "Flag_option_duree" (any value but 1 counts as off), DateDebutPerso from "date_debut"
// (default DebutPeriode) and DateFinPerso from "date_fin" (default DateJour). A stored text
// that does not convert gives the default.
void readCustomPeriod();

// readCustomPeriod, then "Date_fin_trim1" to "Date_fin_trim3" into FinTrim1 to FinTrim3.
void readPeriodSettings();

// The first day of the period, from the session as readPeriodSettings left it.
QDate reportPeriodStart();

// The last day of the period: the custom end; the start-up day when the chosen trimester
// is the start-up day's; else the chosen trimester's end in the clock's school year. None
// when the chosen trimester's start lies in no trimester or its end bound is no date.
// Without a custom period it asks CalcTrimEnCour about the chosen trimester's start and the
// start-up day; the window shows kMsgPbCalcTrimEnCour once for each that lies in no trimester.
struct PeriodEnd {
    std::optional<QDate> day;
    int datesInNoTrimester = 0;
};
PeriodEnd reportPeriodEnd();

} // namespace ovane
