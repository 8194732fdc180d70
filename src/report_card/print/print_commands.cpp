#include "report_card/print/print_commands.h"

#include "platform/forms/msgbox.h"
#include "report_card/print/page_from_card.h"
#include "report_card/print/print_internal.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/calendar.h"
#include "shell/core/session.h"

#include <QMdiSubWindow>

namespace ovane {

namespace {

// The hourglass pointer on a window while the print runs.
class Sablier {
public:
    explicit Sablier(QWidget* fenetre) : fenetre_(fenetre) { fenetre_->setCursor(Qt::WaitCursor); }
    ~Sablier() { fenetre_->unsetCursor(); }
    Sablier(const Sablier&) = delete;
    Sablier& operator=(const Sablier&) = delete;

private:
    QWidget* fenetre_;
};

frmDocument* bilanDe(QWidget* fenetre) {
    if (auto* sous = qobject_cast<QMdiSubWindow*>(fenetre))
        fenetre = sous->widget();
    return qobject_cast<frmDocument*>(fenetre);
}

// Leaves the focus and the carets where the colour lookups of the print left them: each box
// at the start of its last printed line, the focus last in the general appreciation.
void placerCurseurs(frmDocument& bilan, const ReportCardPage& page) {
    auto placer = [](forms::RichTextEdit* boite, const ColouredText& a, int largeur) {
        boite->setFocus();
        const auto lignes = DecouperTexte(a.text, largeur);
        if (!lignes.empty())
            boite->setSelStart(lignes.back().debut);
    };
    for (size_t i = 0; i < 10; ++i)
        placer(bilan.RichTextBox[i + 1], page.card.appreciations[i], page.reglages.nbreCarAprecs);
    placer(bilan.AprGrale, page.card.generalAppreciation, page.reglages.nbreCarAprecGrale);
}

} // namespace

QStringList mnuFilePrint_Click(QWidget* fenetre) {
    frmDocument* bilan = bilanDe(fenetre);
    if (!bilan)
        return {};
    Session& s = session();
    const Sablier sablier(bilan);

    const ReportCardPage page = pageFromCard(bilan->reportCard());
    if (!page.periodePerso && page.periode == kNoTrimester)
        forms::MsgBox(kMsgPbCalcTrimEnCour);
    s.NotesSur10 = page.reglages.notesSur10;
    const int maximum = page.reglages.notesSur10 ? 100 : 200;
    for (size_t i = 1; i <= 11; ++i) {
        if (bilan->Gauge[i])
            bilan->Gauge[i]->setMax(maximum);
    }
    s.ZoomImprimante = page.reglages.zoom;
    s.NbCarAprecGrale = page.reglages.nbreCarAprecGrale;
    if (s.NbCopies < 1)
        s.NbCopies = 1;

    const ResultatImpression resultat = imprimerPage(page, s.NbCopies);
    placerCurseurs(*bilan, page);

    if (!resultat.erreur.isEmpty()) {
        QString message = resultat.erreur;
        if (resultat.copiesImprimees > 0)
            message += QStringLiteral("\nCopies imprimées : %1 sur %2.")
                           .arg(resultat.copiesImprimees)
                           .arg(s.NbCopies);
        forms::MsgBox(message);
    }
    return resultat.fichiersPdf;
}

} // namespace ovane
