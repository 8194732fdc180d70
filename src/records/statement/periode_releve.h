#pragma once

#include <QDate>
#include <QString>

namespace ovane {

// The report period of a marks statement. Reads "Flag_option_duree", "date_debut",
// "date_fin", "Date_fin_trim1".."3" of the teacher's section into the session (in this
// order), then gives the first and last day shown: the custom period when it is active;
// otherwise from DebutPeriode up to DateJour when the chosen trimester is the one of the
// start-up day, else up to the chosen trimester's end (Date_fin_trimN of the school year).
// When no end can be computed (a start in no trimester, an end bound that is no day and
// month) the end stays `finPrecedente`.
struct PeriodeReleve {
    QDate debut;
    QDate fin;
};
PeriodeReleve CalculerPeriodeReleve(const QDate& finPrecedente);

// The zero date (30 December 1899): a period end never computed.
QDate dateZero();

// The day of the clock whose year the trimester ends take. Tests may pin it; a null date
// gives back the real clock.
QDate horlogeReleve();
void setHorlogeReleve(const QDate& jour);

} // namespace ovane
