#include "page_support.h"

#include "platform/forms/msgbox.h"
#include "report_card/print/page_from_card.h"
#include "report_card/print/print_commands.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"
#include "support/stored_settings.h"
#include "support/temp_home.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ovane;
using printer::DrawCall;

namespace {

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        test::ouvrirSessionDImpression();
        setImprimanteDeTest(&imprimante);
    }
    void TearDown() override { test::retablirImpression(); }

    test::TempHome home;
    forms::MsgBoxResponder messages;
    printer::RecordingPrinter imprimante;
};

QString pdfinfo(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(PrintCommand, PageSetUpKeepsTheDialogsCopiesConfirmedOrCancelled) {
    installerCommandesImpression();
    ASSERT_TRUE(reportCardCommands().pageSetup);
    setDialogueImpression([](QPrinter& p) {
        p.setCopyCount(3);
        return true;
    });
    reportCardCommands().pageSetup();
    EXPECT_EQ(session().NbCopies, 3);
    // Cancelled: the dialog changes nothing and still holds 3.
    setDialogueImpression([](QPrinter&) { return false; });
    session().NbCopies = 0;
    mnuFilePageSetup_Click();
    EXPECT_EQ(session().NbCopies, 3);
    imprimanteChoisie().setCopyCount(1);
}

TEST_F(PrintCommand, OnlyAReportCardPrints) {
    QWidget autre;
    EXPECT_TRUE(mnuFilePrint_Click(nullptr).isEmpty());
    EXPECT_TRUE(mnuFilePrint_Click(&autre).isEmpty());
    EXPECT_TRUE(imprimante.jobs().empty());
    EXPECT_FALSE(imprimante.documentOpen());
    EXPECT_EQ(session().NbCopies, 0);
}

TEST_F(PrintCommand, FirstPrintMakesOneCopyThenThreeCopiesAreThreeJobs) {
    frmDocument bilan;
    test::remplirBilan(bilan);
    mnuFilePrint_Click(&bilan);
    EXPECT_EQ(imprimante.jobs().size(), 1u);
    EXPECT_EQ(session().NbCopies, 1);

    setDialogueImpression([](QPrinter& p) {
        p.setCopyCount(3);
        return true;
    });
    mnuFilePageSetup_Click();
    mnuFilePrint_Click(&bilan);
    mnuFilePrint_Click(&bilan);
    EXPECT_EQ(imprimante.jobs().size(), 1u + 3 + 3);
    EXPECT_EQ(imprimante.jobsEnded(), 7);
    imprimanteChoisie().setCopyCount(1);
}

TEST_F(PrintCommand, ReadsTheCardsControlsAndTheSettings) {
    test::storeSetting(QStringLiteral("FormatNote"), QStringLiteral("1"));
    test::storeSetting(QStringLiteral("Zoom"), QStringLiteral("85.5"));
    test::storeSetting(QStringLiteral("NbreCarAprecGrale"), QStringLiteral("60"));
    frmDocument bilan;
    test::remplirBilan(bilan);
    bilan.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bilan));

    mnuFilePrint_Click(&bilan);
    ASSERT_EQ(imprimante.jobs().size(), 1u);
    const auto& job = imprimante.jobs()[0];
    EXPECT_EQ(job.zoom, 86);
    EXPECT_TRUE(session().NotesSur10);
    EXPECT_FLOAT_EQ(session().ZoomImprimante, 85.5f);
    EXPECT_EQ(session().NbCarAprecGrale, 60);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(bilan.Gauge[size_t(i)]->Max(), 100);

    const QStringList obtenus = test::decrire(job.calls);
    EXPECT_TRUE(obtenus.contains("text 92 7 'DUPONT' MS Serif 12 b #0"));
    EXPECT_TRUE(obtenus.contains("text 141 7 'Julie' MS Serif 12 #0"));
    EXPECT_TRUE(obtenus.contains("text 240 7 '   Trimestre 1 1999-2000' MS Serif 9 #0"));
    EXPECT_TRUE(obtenus.contains("text 66 12 '11.0' Arial 6 b #255"));
    EXPECT_TRUE(obtenus.contains("text 135 69 ' N/A' Arial 6 b #255")); // row 3
    EXPECT_TRUE(obtenus.contains("text 46 5 'FRANCAIS' Arial 6 b #0"));
    // Out of 10: caption 11.0 draws a bar of 22 mm.
    EXPECT_TRUE(obtenus.contains("fill 51 31 3 -22 #255"));
    EXPECT_TRUE(obtenus.contains("text 84 161 'Niveau atteint par' Small Fonts 9 #255"));
    // Each appreciation line in the colour its first character shows.
    const auto bleu = test::textes(job.calls, "Lecture fluide.");
    const auto rouge = test::textes(job.calls, "Dictées à revoir.");
    ASSERT_EQ(bleu.size(), 1u);
    ASSERT_EQ(rouge.size(), 1u);
    EXPECT_EQ(bleu[0].color, printer::kBlue);
    EXPECT_EQ(rouge[0].color, printer::kRed);
    EXPECT_EQ(test::textes(job.calls, "Bon trimestre.").at(0).color, printer::kRed);
    // The focus ends in the general appreciation.
    EXPECT_EQ(QApplication::focusWidget(), bilan.AprGrale);
    EXPECT_EQ(bilan.RichTextBox[1]->selStart(), 17);
}

TEST_F(PrintCommand, CustomPeriodAndAnEmptyCard) {
    session().FlagOptionDuree = true;
    session().DateDebutPerso = QDate(1999, 10, 1);
    session().DateFinPerso = QDate(1999, 12, 15);
    frmDocument bilan; // no pupil loaded: empty captions and boxes
    mnuFilePrint_Click(&bilan);
    ASSERT_EQ(imprimante.jobs().size(), 1u);
    const QStringList obtenus = test::decrire(imprimante.jobs()[0].calls);
    EXPECT_TRUE(obtenus.contains("text 240 8 '   Du 01/10/1999 au 15/12/1999' MS Serif 7 #0"));
    EXPECT_TRUE(obtenus.contains("box 50 10 5 22 #0"));
    EXPECT_TRUE(obtenus.contains("box 91 4 46 10 #0"));
    EXPECT_TRUE(obtenus.filter(QRegularExpression("^fill 51 ")).isEmpty());
    EXPECT_TRUE(obtenus.contains("fill 59 186 8 -0 #255") ||
                obtenus.contains("fill 59 186 8 0 #255"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PrintCommand, APrinterErrorIsShown) {
    frmDocument bilan;
    test::remplirBilan(bilan);
    session().NbCopies = 2;
    imprimante.failNextDocument(QStringLiteral("L'imprimante n'a plus de papier."));
    mnuFilePrint_Click(&bilan);
    EXPECT_TRUE(imprimante.jobs().empty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("L'imprimante n'a plus de papier."));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Ovane"));
}

TEST_F(PrintCommand, AStartInNoTrimesterIsReportedBeforeThePrint) {
    session().DebutPeriode = QDate(1999, 7, 14); // July: in no trimester
    frmDocument bilan;
    test::remplirBilan(bilan);
    imprimante.failNextDocument(QStringLiteral("L'imprimante n'a plus de papier."));
    mnuFilePrint_Click(&bilan);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("pb avec calctrimencour"),
                                             QStringLiteral("L'imprimante n'a plus de papier.")}));

    messages.clear();
    session().FlagOptionDuree = true; // a custom period asks for no trimester
    mnuFilePrint_Click(&bilan);
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("pb avec calctrimencour")));
}

TEST(PrintSettings, TextsThatDoNotConvertTakeTheirDefaults) {
    test::TempHome home;
    resetSession();
    session().NomProfConnecte = QStringLiteral("MARTIN");
    session().IdProfConnecte = 1;
    const ReglagesImpression defauts = lireReglagesImpression();
    EXPECT_FALSE(defauts.notesSur10);
    EXPECT_FLOAT_EQ(defauts.zoom, 100);
    EXPECT_FLOAT_EQ(defauts.margeL, 0);
    EXPECT_FLOAT_EQ(defauts.facLgeurCar, 2.5f);
    EXPECT_EQ(defauts.etablissement, QStringLiteral("Lycée Valmorin Paris 19°"));
    EXPECT_EQ(defauts.nbreCarAprecs, 53);
    EXPECT_EQ(defauts.nbreCarAprecGrale, 80);

    for (const char* cle : {"FormatNote", "Zoom", "MargeL", "MargeH", "facLgeurCar",
                            "NbreCarAprecs", "NbreCarAprecGrale"})
        test::storeSetting(QString::fromLatin1(cle), QStringLiteral("abc"));
    const ReglagesImpression mauvais = lireReglagesImpression();
    EXPECT_FALSE(mauvais.notesSur10);
    EXPECT_FLOAT_EQ(mauvais.zoom, 100);
    EXPECT_FLOAT_EQ(mauvais.margeH, 0);
    EXPECT_FLOAT_EQ(mauvais.facLgeurCar, 2.5f);
    EXPECT_EQ(mauvais.nbreCarAprecs, 53);
    EXPECT_EQ(mauvais.nbreCarAprecGrale, 80);
    // A word is not a number either: marks out of 20, as the report card takes it.
    test::storeSetting("FormatNote", "vrai");
    EXPECT_FALSE(lireReglagesImpression().notesSur10);

    test::storeSetting("FormatNote", "1");
    test::storeSetting("Zoom", "0");
    test::storeSetting("MargeL", "1.5");
    test::storeSetting("MargeH", "-2");
    test::storeSetting("facLgeurCar", "3");
    test::storeSetting("NbreCarAprecs", "1");
    test::storeSetting("NbreCarAprecGrale", "99999");
    test::storeSetting("Etablissement", "École du Centre");
    const ReglagesImpression lus = lireReglagesImpression();
    EXPECT_TRUE(lus.notesSur10);
    EXPECT_FLOAT_EQ(lus.zoom, 100);
    EXPECT_FLOAT_EQ(lus.margeL, 1.5f);
    EXPECT_FLOAT_EQ(lus.margeH, -2);
    EXPECT_FLOAT_EQ(lus.facLgeurCar, 3);
    EXPECT_EQ(lus.nbreCarAprecs, 2);      // below 2 taken as 2
    EXPECT_EQ(lus.nbreCarAprecGrale, 80); // beyond 16 bits: the default
    EXPECT_EQ(lus.etablissement, QStringLiteral("École du Centre"));
}

TEST_F(PrintCommand, WithoutAPrinterEachCopyIsALandscapePdfPage) {
    setImprimanteDeTest(nullptr);
    QTemporaryDir dossier;
    setDossierImpressionsPdf(dossier.path());
    // The PDF printer chosen (also what happens when no printer is installed).
    imprimanteChoisie().setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(impressionVersPdf());
    QString avis;
    setAvisImpression([&](const QString& texte) { avis = texte; });
    installerCommandesImpression();

    frmDocument bilan;
    test::remplirBilan(bilan);
    session().NbCopies = 3;
    reportCardCommands().print(&bilan);
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("pb avec calctrimencour")));

    const QStringList fichiers = QDir(dossier.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(fichiers.size(), 3);
    EXPECT_EQ(fichiers[0],
              QStringLiteral("Bilan DUPONT Julie - Trimestre 1 1999-2000 - copie 1.pdf"));
    EXPECT_EQ(avis, QStringLiteral("3 copies du bilan enregistrées dans ") +
                        QDir::toNativeSeparators(dossier.path()));
    for (const QString& f : fichiers) {
        const QString chemin = dossier.filePath(f);
        QFile file(chemin);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray contenu = file.readAll();
        if (!QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
            const QString info = pdfinfo(chemin);
            EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
            EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595")))
                << info.toStdString();
        } else {
            EXPECT_EQ(contenu.count("/Type /Page\n") + contenu.count("/Type /Page\r"), 1);
        }
    }
    // A second print does not overwrite the first one's files.
    session().NbCopies = 1;
    const QStringList second = mnuFilePrint_Click(&bilan);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(QFileInfo(second[0]).fileName(),
              QStringLiteral("Bilan DUPONT Julie - Trimestre 1 1999-2000 - copie 1 (2).pdf"));
    EXPECT_EQ(avisFichiersPdf(second),
              QStringLiteral("Bilan enregistré dans ") + QDir::toNativeSeparators(second[0]));
    imprimanteChoisie().setOutputFormat(QPrinter::NativeFormat);
}

TEST(PrintFileNames, NamesCannotLeaveTheFolder) {
    ReportCardPage page;
    page.card.familyName = QStringLiteral("../../etc/x");
    page.card.firstName = QStringLiteral("A\\B:C");
    page.periode = QStringLiteral("Du 01/10/1999 au 15/12/1999");
    const QString nom = nomFichierPdf(page, 2);
    EXPECT_FALSE(nom.contains(QLatin1Char('/')));
    EXPECT_FALSE(nom.contains(QLatin1Char('\\')));
    EXPECT_EQ(
        nom, QStringLiteral("Bilan ..-..-etc-x A-B-C - Du 01-10-1999 au 15-12-1999 - copie 2.pdf"));
    EXPECT_EQ(nomFichierPdf(ReportCardPage{}, 1), QStringLiteral("Bilan sans élève - copie 1.pdf"));
}

TEST_F(PrintCommand, TheMainWindowsStatusBarTellsWhereThePdfWent) {
    setImprimanteDeTest(nullptr);
    QTemporaryDir dossier;
    setDossierImpressionsPdf(dossier.path());
    imprimanteChoisie().setOutputFormat(QPrinter::PdfFormat);
    QWidget principale;
    auto* barre = new QStatusBar(&principale);
    session().FenetrePrincipale = &principale;
    installerCommandesImpression();

    frmDocument bilan;
    test::remplirBilan(bilan);
    reportCardCommands().print(&bilan);
    const QString fichier = dossier.filePath(
        QStringLiteral("Bilan DUPONT Julie - Trimestre 1 1999-2000 - copie 1.pdf"));
    EXPECT_TRUE(QFile::exists(fichier));
    EXPECT_EQ(barre->currentMessage(),
              QStringLiteral("Bilan enregistré dans ") + QDir::toNativeSeparators(fichier));
    imprimanteChoisie().setOutputFormat(QPrinter::NativeFormat);
}
