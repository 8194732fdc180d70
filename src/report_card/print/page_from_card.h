#pragma once

#include "report_card/compute/report_card.h"
#include "report_card/print/report_card_page.h"

namespace ovane {

// The page of `card`: the card, its general average (CalcMoyenneGenerale of its captions),
// the period text (custom period or trimester label), the levels and hide flags of the
// session and the print settings.
ReportCardPage pageFromCard(const ReportCard& card);

} // namespace ovane
