#pragma once

#include "shell/core/report_period.h" // clockDate, setClockDate

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace ovane {

// What CalcMoyenneMatiere gives back: the average, and what its caller then tells the user, in
// this order: kMsgPbCalcTrimEnCour datesInNoTrimester times (see reportPeriodEnd), then the
// error when there is one.
struct SubjectAverage {
    float value = -1.0f; // -1: no mark of the pupil in the subject over the period
    int datesInNoTrimester = 0;
    QString error; // the engine's message when the database could not be read
};

// The average mark of pupil `pupil` in subject `subject` (1 to 10) over the report period, or -1
// when the pupil has no mark in it. Reads the period settings into the session at every call
// (Flag_option_duree, date_debut, date_fin, Date_fin_trim1..3). When the database cannot be
// read the value is -1 and the error is given.
SubjectAverage CalcMoyenneMatiere(int16_t pupil, int16_t subject);

// The coefficient-weighted general average of the ten subject average captions a card shows
// ("###0.0" or "N/A"; ReportCard::captions()), subjects 1 to 10 in order, with
// session().CoefMatiere. 0 when the coefficients add up to 0. A caption that is not a number
// (e.g. empty) weighs nothing, like "N/A".
double CalcMoyenneGenerale(const std::array<QString, 10>& captions);

// The age text of a pupil born on `birthDate`: clock year minus birth year, "1 an" or
// "<n> ans".
QString CalcAge(const QDate& birthDate);

// Sets the coefficient of subject `subject` to 0 for the current load; ids outside 1..10 do
// nothing.
void AnnulerCoefficient(int16_t subject);

} // namespace ovane
