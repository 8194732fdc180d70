/*
 * Builds the print page of a card: a copy of the card plus the period text, the general average
 * recomputed from its captions, the session's levels and gauge masks, and the print settings.
 */
#include "report_card/print/page_from_card.h"

#include "report_card/compute/averages.h"
#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"

namespace ovane {

ReportCardPage pageFromCard(const ReportCard& card) {
    const Session& s = session();
    ReportCardPage page;
    page.card = card;
    // A custom period prints its own dates, otherwise the trimester label of DebutPeriode.
    page.customPeriod = s.FlagOptionDuree;
    if (page.customPeriod)
        page.period = QStringLiteral("Du ") + formats::formatDate(s.DateDebutPerso) +
                      QStringLiteral(" au ") + formats::formatDate(s.DateFinPerso);
    else
        page.period = CalcTrimEnCour(s.DebutPeriode);
    page.generalAverage = CalcMoyenneGenerale(card.captions());

    page.valMinAcq = s.ValMinAcq;
    page.valMoyenneAcq = s.ValMoyenneAcq;
    page.masqueJaugeMax = s.MasqueJaugeMax;
    page.masqueJaugeMin = s.MasqueJaugeMin;
    page.masqueJaugeMoy = s.MasqueJaugeMoy;
    page.settings = readPrintSettings();
    return page;
}

} // namespace ovane
