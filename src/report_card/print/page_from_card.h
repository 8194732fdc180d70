#pragma once

#include "report_card/print/report_card_page.h"

namespace ovane {

class frmDocument;

// What the print reads from a report card window: its names, class, captions, averages,
// subject headings, the eleven appreciation boxes with the colour of each character, the
// general average (CalcMoyenneGenerale of the ten captions), the period text (custom period
// or trimester label), the levels and hide flags of the session and the print settings.
ReportCardPage pageDepuisBilan(const frmDocument& bilan);

} // namespace ovane
