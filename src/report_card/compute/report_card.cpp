/*
 * Copies each subject's caption out in subject order, for CalcMoyenneGenerale.
 */
#include "report_card/compute/report_card.h"

namespace ovane {

std::array<QString, 10> ReportCard::captions() const {
    std::array<QString, 10> out;
    for (size_t i = 0; i < subjects.size(); ++i)
        out[i] = subjects[i].caption;
    return out;
}

} // namespace ovane
