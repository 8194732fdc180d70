#pragma once

#include <QString>

namespace ovane {

// The appreciations saved for one pupil ("Id") and one trimester ("trim"), as the report
// card loads them.
inline const QString kSqlSavedCard = QStringLiteral(
    "PARAMETERS Id Long, trim Text; SELECT [BILAN TRIMESTRIEL].id_eleve, [BILAN "
    "TRIMESTRIEL].Appreciation1, [BILAN TRIMESTRIEL].Appreciation2, [BILAN "
    "TRIMESTRIEL].Appreciation3, [BILAN TRIMESTRIEL].Appreciation4, [BILAN "
    "TRIMESTRIEL].Appreciation5, [BILAN TRIMESTRIEL].Appreciation6, [BILAN "
    "TRIMESTRIEL].Appreciation7, [BILAN TRIMESTRIEL].Appreciation8, [BILAN "
    "TRIMESTRIEL].Appreciation9, [BILAN TRIMESTRIEL].Appreciation10, [BILAN "
    "TRIMESTRIEL].Generale, [BILAN TRIMESTRIEL].Trim From [BILAN TRIMESTRIEL] WHERE ((([BILAN "
    "TRIMESTRIEL].id_eleve)=[Id]) AND (([BILAN TRIMESTRIEL].Trim)=[trim]));");

} // namespace ovane
