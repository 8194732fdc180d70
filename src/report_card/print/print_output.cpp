#include "report_card/print/print_commands.h"

#include "platform/printer/painter_printer.h"
#include "report_card/print/print_internal.h"

#include "shell/core/commands.h"
#include "shell/core/session.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <memory>

namespace ovane {

namespace {

struct EtatImpression {
    std::unique_ptr<QPrinter> imprimante;
    std::function<bool(QPrinter&)> dialogue;
    std::function<void(const QString&)> avis;
    printer::Printer* imprimanteDeTest = nullptr;
    QString dossierPdf;
    // The file named in the print dialog when it was last confirmed: the dialog asked before
    // replacing it, so the next print's first copy may; any later copy keeps what exists.
    QString fichierConfirme;
};

EtatImpression& etat() {
    static EtatImpression e;
    return e;
}

bool dialogueSysteme(QPrinter& imprimante) {
    QPrintDialog dialogue(&imprimante, session().FenetrePrincipale.data());
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialogue.exec() == QDialog::Accepted;
}

void avisBarreEtat(const QString& texte) {
    QWidget* fenetre = session().FenetrePrincipale.data();
    if (!fenetre)
        return;
    QStatusBar* barre = nullptr;
    if (auto* principale = qobject_cast<QMainWindow*>(fenetre))
        barre = principale->statusBar();
    else
        barre = fenetre->findChild<QStatusBar*>();
    if (barre)
        barre->showMessage(texte, 30000);
}

QString nettoyer(QString texte) {
    static const QString interdits = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : texte) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || interdits.contains(c))
            c = QLatin1Char('-');
    }
    return texte.simplified();
}

// The most a file name holds on the usual file systems, in bytes of UTF-8.
constexpr qsizetype kOctetsNomFichier = 255;

// `base` followed by `fin`, `base` cut between two characters so that the whole name fits
// kOctetsNomFichier bytes: accented letters take two bytes each.
QString nomQuiTient(const QString& base, const QString& fin) {
    const qsizetype place = kOctetsNomFichier - fin.toUtf8().size();
    if (base.toUtf8().size() <= place)
        return base + fin;
    QTextBoundaryFinder caracteres(QTextBoundaryFinder::Grapheme, base);
    qsizetype coupe = 0;
    for (qsizetype suivante = caracteres.toNextBoundary();
         suivante > 0 && base.left(suivante).toUtf8().size() <= place;
         suivante = caracteres.toNextBoundary())
        coupe = suivante;
    return base.left(coupe) + fin;
}

} // namespace

QPrinter& imprimanteChoisie() {
    auto& imprimante = etat().imprimante;
    if (!imprimante) {
        imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            imprimante->setOutputFormat(QPrinter::PdfFormat);
        imprimante->setCopyCount(1);
    }
    return *imprimante;
}

bool impressionVersPdf() {
    return QPrinterInfo::availablePrinterNames().isEmpty() ||
           imprimanteChoisie().outputFormat() == QPrinter::PdfFormat;
}

QString dossierImpressionsPdf() {
    QString dossier = etat().dossierPdf;
    if (dossier.isEmpty()) {
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty())
            documents = QDir::homePath();
        dossier = documents + QStringLiteral("/Ovane");
    }
    QDir().mkpath(dossier);
    return dossier;
}

QString nomFichierPdf(const ReportCardPage& page, int copie) {
    QString eleve = nettoyer(page.card.familyName + QLatin1Char(' ') + page.card.firstName);
    if (eleve.isEmpty())
        eleve = QStringLiteral("sans élève");
    QString periode = nettoyer(page.periode);
    QString nom = QStringLiteral("Bilan ") + eleve;
    if (!periode.isEmpty())
        nom += QStringLiteral(" - ") + periode;
    nom += QStringLiteral(" - copie %1").arg(copie);
    // No hidden file and no name longer than a file system takes.
    while (nom.startsWith(QLatin1Char('.')))
        nom.remove(0, 1);
    return nomQuiTient(nom, QStringLiteral(".pdf"));
}

QString avisFichiersPdf(const QStringList& fichiers) {
    if (fichiers.isEmpty())
        return QString();
    if (fichiers.size() == 1)
        return QStringLiteral("Bilan enregistré dans ") + QDir::toNativeSeparators(fichiers[0]);
    return QStringLiteral("%1 copies du bilan enregistrées dans %2")
        .arg(fichiers.size())
        .arg(QDir::toNativeSeparators(QFileInfo(fichiers[0]).absolutePath()));
}

void mnuFilePageSetup_Click() {
    QPrinter& imprimante = imprimanteChoisie();
    const auto& dialogue = etat().dialogue;
    const bool confirme = dialogue ? dialogue(imprimante) : dialogueSysteme(imprimante);
    if (confirme)
        etat().fichierConfirme = imprimante.outputFileName();
    // Confirmed or cancelled, the copies the dialog holds now are kept.
    const int copies = imprimante.copyCount();
    session().NbCopies = int16_t(std::clamp(copies, 0, int(std::numeric_limits<int16_t>::max())));
}

void installerCommandesImpression() {
    reportCardCommands().print = [](QWidget* card) {
        const QStringList fichiers = mnuFilePrint_Click(card);
        if (fichiers.isEmpty())
            return;
        const QString texte = avisFichiersPdf(fichiers);
        if (etat().avis)
            etat().avis(texte);
        else
            avisBarreEtat(texte);
    };
    reportCardCommands().pageSetup = [] { mnuFilePageSetup_Click(); };
}

void setAvisImpression(std::function<void(const QString&)> avis) {
    etat().avis = std::move(avis);
}

void setDialogueImpression(std::function<bool(QPrinter&)> dialogue) {
    etat().dialogue = std::move(dialogue);
}

void setImprimanteDeTest(printer::Printer* imprimante) {
    etat().imprimanteDeTest = imprimante;
}

void setDossierImpressionsPdf(const QString& dossier) {
    etat().dossierPdf = dossier;
}

namespace {

QString nomDocument(const ReportCardPage& page) {
    return QStringLiteral("Bilan ") + page.card.familyName + QLatin1Char(' ') + page.card.firstName;
}

// `dossier`/`nom`, or the same name with " (2)", " (3)"... when that file exists already.
QString cheminLibre(const QString& dossier, const QString& nom) {
    const QFileInfo info(nom);
    QString chemin = dossier + QLatin1Char('/') + nom;
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = dossier + QLatin1Char('/') +
                 nomQuiTient(info.completeBaseName(), QStringLiteral(" (%1).pdf").arg(n));
    return chemin;
}

// The file of copy `copie` when the teacher named `nomme` in the print dialog: that file for
// the first copy of the print that follows the dialog, the next copies beside it
// ("<name> - copie 2.pdf"); a file that exists is never replaced otherwise.
QString cheminDansFichierNomme(const QString& nomme, int copie) {
    const QFileInfo info(nomme);
    if (copie == 1 && etat().fichierConfirme == nomme) {
        etat().fichierConfirme.clear();
        return info.absoluteFilePath();
    }
    const QString nom =
        copie == 1
            ? info.fileName()
            : nomQuiTient(QStringLiteral("%1 - copie %2").arg(info.completeBaseName()).arg(copie),
                          QStringLiteral(".pdf"));
    return cheminLibre(info.absolutePath(), nom);
}

} // namespace

ResultatImpression imprimerPage(const ReportCardPage& page, int copies) {
    ResultatImpression resultat;
    if (printer::Printer* test = etat().imprimanteDeTest) {
        resultat.copiesImprimees = ImprimerCopies(page, *test, copies);
        if (test->failed())
            resultat.erreur = test->errorString();
        return resultat;
    }
    if (impressionVersPdf()) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(5, 3, 5, 3), QPageLayout::Millimeter);
        pdf.setCreator(QStringLiteral("Ovane"));
        pdf.setDocName(nomDocument(page));
        const QString nomme = imprimanteChoisie().outputFileName();
        QStringList chemins;
        printer::PainterPrinter imprimante(pdf);
        imprimante.setOutputFileForJob([&](int copie) {
            chemins << (nomme.isEmpty()
                            ? cheminLibre(dossierImpressionsPdf(), nomFichierPdf(page, copie))
                            : cheminDansFichierNomme(nomme, copie));
            return chemins.back();
        });
        resultat.copiesImprimees = ImprimerCopies(page, imprimante, copies);
        resultat.fichiersPdf = chemins.mid(0, resultat.copiesImprimees);
        if (imprimante.failed())
            resultat.erreur = imprimante.errorString();
        return resultat;
    }
    QPrinter& choisie = imprimanteChoisie();
    const int copiesDuDialogue = choisie.copyCount();
    choisie.setDocName(nomDocument(page)); // the job's name in the print queue
    {
        printer::PainterPrinter imprimante(choisie);
        resultat.copiesImprimees = ImprimerCopies(page, imprimante, copies);
        if (imprimante.failed())
            resultat.erreur = imprimante.errorString();
    }
    choisie.setCopyCount(copiesDuDialogue);
    return resultat;
}

} // namespace ovane
