#pragma once

#include "shell/core/report_period.h" // dateHorloge, setDateHorloge

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace ovane {

// The average mark of pupil `eleve` in subject `mat` (1 to 10) over the report period, or -1
// when the pupil has no mark in it. Reads the period settings into the session at every call
// (Flag_option_duree, date_debut, date_fin, Date_fin_trim1..3). When the database cannot be
// read the result is -1: the engine's message goes to *erreur when given, else it is shown.
float CalcMoyenneMatiere(int16_t eleve, int16_t mat, QString* erreur = nullptr);

// The coefficient-weighted general average of the ten subject average captions a card shows
// ("###0.0" or "N/A"; ReportCard::captions()), subjects 1 to 10 in order, with
// session().CoefMatiere. 0 when the coefficients add up to 0. A caption that is not a number
// (e.g. empty) weighs nothing, like "N/A".
double CalcMoyenneGenerale(const std::array<QString, 10>& captions);

// The age text of a pupil born on `naissance`: clock year minus birth year, "1 an" or
// "<n> ans".
QString CalcAge(const QDate& naissance);

// Sets the coefficient of subject `mat` to 0 for the current load; ids outside 1..10 do
// nothing.
void AnnulerCoefficient(int16_t mat);

} // namespace ovane
