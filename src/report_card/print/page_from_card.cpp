#include "report_card/print/page_from_card.h"

#include "report_card/compute/averages.h"
#include "report_card/window/frm_document.h"
#include "shell/core/calendar.h"
#include "shell/core/formats.h"
#include "shell/core/session.h"

namespace ovane {

namespace {

AppreciationImprimee lireBoite(const forms::RichTextEdit& boite) {
    AppreciationImprimee a;
    a.texte = boite.text();
    a.couleurs.reserve(size_t(a.texte.size()));
    for (int pos = 0; pos < a.texte.size(); ++pos)
        a.couleurs.push_back(boite.colorAt(pos));
    return a;
}

} // namespace

ReportCardPage pageDepuisBilan(const frmDocument& bilan) {
    const Session& s = session();
    ReportCardPage page;
    page.nom = bilan.Combo1->Text();
    page.prenom = bilan.TextPrenom->text();
    page.classe = bilan.TextClasse->text();
    page.periodePerso = s.FlagOptionDuree;
    if (page.periodePerso)
        page.periode = QStringLiteral("Du ") + formats::formatDate(s.DateDebutPerso) +
                       QStringLiteral(" au ") + formats::formatDate(s.DateFinPerso);
    else
        page.periode = CalcTrimEnCour(s.DebutPeriode);

    page.labelMax = bilan.LabelMax->text();
    page.labelMin = bilan.LabelMin->text();
    page.labelCapa = bilan.LabelCapa->text();
    page.labelNiv = bilan.LabelNiv->text();
    page.ageMax = bilan.AgeMax->text();
    page.ageMin = bilan.AgeMin->text();
    page.ageMoy = bilan.AgeMoy->text();
    page.lblEleve = bilan.LblEleve->text();

    for (size_t i = 0; i < 10; ++i) {
        page.moyennes[i] = bilan.lblMoy[i + 1]->text();
        page.matieres[i] = bilan.Mat[i + 1]->text();
        page.appreciations[i] = lireBoite(*bilan.RichTextBox[i + 1]);
    }
    page.appreciationGenerale = lireBoite(*bilan.AprGrale);
    page.moyenneGenerale = CalcMoyenneGenerale(page.moyennes);

    page.valMinAcq = s.ValMinAcq;
    page.valMoyenneAcq = s.ValMoyenneAcq;
    page.masqueJaugeMax = s.MasqueJaugeMax;
    page.masqueJaugeMin = s.MasqueJaugeMin;
    page.masqueJaugeMoy = s.MasqueJaugeMoy;
    page.reglages = lireReglagesImpression();
    return page;
}

} // namespace ovane
