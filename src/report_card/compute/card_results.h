#pragma once

// What loading a report card computes for one pupil, apart from the window that shows it: the
// ten subject averages over the report period and the general average weighed from their
// captions.

#include "report_card/compute/report_card.h"

#include <QString>
#include <array>
#include <cstdint>

namespace ovane {

struct SubjectLoad {
    AverageResult result;
    int datesInNoTrimester = 0; // dates of the period found in no trimester (each is reported)
    QString error;              // why the marks could not be read, or ""
};

struct CardResults {
    std::array<SubjectLoad, 10> subjects; // subject 1 first
    AverageResult general;
};

// Reads the coefficients into the session, then computes the averages of `pupil`: a subject
// without marks shows "N/A" and loses its coefficient in the general average.
CardResults computeCardResults(int16_t pupil);

} // namespace ovane
