#pragma once

// A report card as a value: what the report card window shows of one pupil. The window fills
// its controls from the load and gives the value back (frmDocument::reportCard()), with the
// appreciations as the teacher left them; the save and the print take the value.

#include "report_card/compute/appreciation.h"

#include <QString>
#include <array>
#include <cstdint>

namespace ovane {

// The subject headings, subject 1 first.
inline const std::array<QString, 10> kSubjectTitles = {
    QStringLiteral("FRANCAIS"),           QStringLiteral("MATHEMATIQUE"),
    QStringLiteral("TRANSVERSAL"),        QStringLiteral("HISTOIRE"),
    QStringLiteral("GEOGRAPHIE"),         QStringLiteral("SCIENCES NATURELLES"),
    QStringLiteral("EDUCATION CIVIQUE"),  QStringLiteral("E.P.S"),
    QStringLiteral("EDUCATION MUSICALE"), QStringLiteral("ART PLASTIQUE")};

// The legend's fixed captions; the age text completes the first three.
inline const QString kLegendMaximum =
    QStringLiteral("Maximum de réussite possible pour un enfant de");
inline const QString kLegendMinimum =
    QStringLiteral("Minimum d'acquisition acceptable pour un enfant de");
inline const QString kLegendAverage =
    QStringLiteral("Capacité moyenne d'acquisition pour un enfant de");
inline const QString kLegendLevel = QStringLiteral("Niveau atteint par");

// An average as the card shows it.
struct AverageResult {
    QString caption; // "###0.0", "N/A" (a subject without marks), or "" before any load
    int gauge = 0;   // the average in tenths of a mark, rounded half to even
    bool operator==(const AverageResult&) const = default;
};

struct ReportCard {
    int32_t pupilId = 0; // the pupil of the card's last load (id_eleve); 0 when none

    // The header: the family name chosen in the pupil list and the loaded pupil's details.
    QString familyName;
    QString firstName;
    QString birthDate; // "dd/MM/yyyy", or ""
    QString className;

    std::array<AverageResult, 10> subjects; // subject 1 first
    AverageResult general;                  // computed from the ten captions

    // The legend: the pupil named as at the last load ("first name family name"), and the
    // age text that completes the three legends of the levels.
    QString legendName;
    QString ages;

    std::array<ColouredText, 10> appreciations; // subject 1 first
    ColouredText generalAppreciation;

    // The ten subject captions, subject 1 first: what the general average is computed from.
    std::array<QString, 10> captions() const;
};

} // namespace ovane
