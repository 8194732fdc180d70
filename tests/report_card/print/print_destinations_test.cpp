// Where the printed report card goes: a CUPS queue through the system's print service, or
// the file the teacher named in the print dialog.

#include "page_support.h"

#include "platform/forms/msgbox.h"
#include "report_card/print/print_commands.h"
#include "report_card/window/frmDocument.h"
#include "report_card/window/register.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"
#include "shell/windows/frmMain.h"
#include "support/temp_home.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace ovane;

namespace {

// The output of a poppler tool run on a PDF file.
QString poppler(const QString& outil, QStringList arguments) {
    QProcess p;
    p.start(outil, arguments);
    if (!p.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString texteDuPdf(const QString& chemin) {
    return poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, "-"});
}

// Pages and page size (points) of a PDF file, as pdfinfo gives them.
struct InfoPdf {
    int pages = 0;
    double largeur = 0, hauteur = 0;
};

InfoPdf infoDuPdf(const QString& chemin) {
    const QString info = poppler(QStringLiteral("pdfinfo"), {chemin});
    InfoPdf r;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    const auto taille =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    if (pages.hasMatch())
        r.pages = pages.captured(1).toInt();
    if (taille.hasMatch()) {
        r.largeur = taille.captured(1).toDouble();
        r.hauteur = taille.captured(2).toDouble();
    }
    return r;
}

// The texts of the page that the printed PDF must hold.
void attendreTextesDeLaPage(const QString& texte) {
    for (const char* attendu : {"DUPONT", "Julie", "CM1", "Trimestre 1 1999-2000", "FRANCAIS",
                                "ART PLASTIQUE", "SIGNATURES", "PARENTS", "ENFANT",
                                "Lycée Valmorin Paris 19°", "Lecture fluide.", "Bon trimestre."})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << " missing from:\n"
                                                                << texte.toStdString();
}

// A teacher's session with the main window shown and one report card open in it ("Bilan 1",
// opened by Ctrl+N and filled with pupil DUPONT Julie).
class PrintDestination : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty())
            << "pdftotext is missing (poppler-utils, installed by tools/install-deps.sh)";
        test::ouvrirSessionDImpression();
        enregistrerFenetresBilan();
        installerCommandesImpression();
        setAvisImpression([this](const QString& texte) { avis = texte; });
        setDossierImpressionsPdf(dossierParDefaut.path());

        main = std::make_unique<frmMain>();
        session().FenetrePrincipale = main.get();
        main->Show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);
        QMdiSubWindow* active = main->findChild<QMdiArea*>()->activeSubWindow();
        ASSERT_NE(active, nullptr);
        bilan = qobject_cast<frmDocument*>(active->widget());
        ASSERT_NE(bilan, nullptr);
        test::remplirBilan(*bilan);
    }

    void TearDown() override {
        main.reset();
        session().FenetrePrincipale = nullptr;
        test::retablirImpression();
        QPrinter& choisie = imprimanteChoisie();
        choisie.setOutputFileName(QString());
        choisie.setOutputFormat(QPrinter::NativeFormat);
        choisie.setCopyCount(1);
    }

    // "&Mise en page..." with a dialog that does to the printer what the teacher's choices
    // in the system dialog do, then confirms.
    void miseEnPage(std::function<void(QPrinter&)> choix) {
        setDialogueImpression([choix](QPrinter& p) {
            choix(p);
            return true;
        });
        QAction* action = main->findChild<QAction*>(QStringLiteral("mnuFilePageSetup"));
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    void imprimer() { QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier); }

    test::TempHome home;
    forms::MsgBoxResponder messages;
    QTemporaryDir dossierParDefaut; // stands for ~/Documents/Ovane
    std::unique_ptr<frmMain> main;
    frmDocument* bilan = nullptr;
    QString avis;
};

// The job files the test queue's backend wrote that are not in `avant`, once `nombre` of
// them are there (or after a few seconds).
QStringList attendreTravaux(const QDir& dossier, const QStringList& avant, int nombre) {
    QElapsedTimer montre;
    montre.start();
    QStringList nouveaux;
    do {
        nouveaux.clear();
        for (const QString& f : dossier.entryList({"job-*.pdf"}, QDir::Files, QDir::Name))
            if (!avant.contains(f))
                nouveaux << f;
        if (nouveaux.size() >= nombre)
            break;
        QTest::qWait(50);
    } while (montre.elapsed() < 15000);
    return nouveaux;
}

} // namespace

// Each copy goes through the system's print service as a landscape job of its own; what the
// queue receives is the whole page.
TEST_F(PrintDestination, EachCopyIsALandscapeJobOfTheQueue) {
    const QString file = qEnvironmentVariable("OVANE_TEST_QUEUE");
    const QDir sortie(qEnvironmentVariable("OVANE_TEST_QUEUE_OUT"));
    if (file.isEmpty()) {
        const QString pourquoi = qEnvironmentVariable("OVANE_TEST_QUEUE_SKIP");
        GTEST_SKIP() << "No CUPS server of the tests: "
                     << (pourquoi.isEmpty() ? QStringLiteral("./test.sh starts one") : pourquoi)
                            .toStdString();
    }
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(file))
        << "CUPS_SERVER=" << qgetenv("CUPS_SERVER").toStdString();
    const QStringList avant = sortie.entryList({"job-*.pdf"}, QDir::Files);

    miseEnPage([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(file);
        p.setCopyCount(2);
    });
    EXPECT_EQ(session().NbCopies, 2);
    ASSERT_FALSE(impressionVersPdf());
    imprimer();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(avis.isEmpty()) << avis.toStdString(); // no PDF file of our own
    EXPECT_TRUE(QDir(dossierParDefaut.path()).isEmpty());

    const QStringList travaux = attendreTravaux(sortie, avant, 2);
    ASSERT_EQ(travaux.size(), 2) << travaux.join(", ").toStdString();
    for (const QString& travail : travaux) {
        const QString pdf = sortie.filePath(travail);
        const InfoPdf info = infoDuPdf(pdf);
        EXPECT_EQ(info.pages, 1) << travail.toStdString();
        EXPECT_GT(info.largeur, info.hauteur) << travail.toStdString(); // landscape
        attendreTextesDeLaPage(texteDuPdf(pdf));
        QFile details(sortie.filePath(QFileInfo(travail).completeBaseName() + ".txt"));
        ASSERT_TRUE(details.open(QIODevice::ReadOnly));
        const QString ticket = QString::fromUtf8(details.readAll());
        EXPECT_TRUE(ticket.contains("copies=1\n")) << ticket.toStdString();
        EXPECT_TRUE(ticket.contains("title=Bilan DUPONT Julie\n")) << ticket.toStdString();
    }
}

// "Print to file" in the dialog: the file the teacher named is written, not one in the
// default folder; further copies go beside it, and a later print never overwrites a file.
TEST_F(PrintDestination, PrintToFileWritesTheFileNamedInTheDialog) {
    QTemporaryDir choisi;
    const QString nomme = choisi.filePath(QStringLiteral("bilan de Julie.pdf"));
    {
        QFile ancien(nomme); // the dialog asked before replacing it
        ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
        ancien.write("old");
    }
    miseEnPage([&](QPrinter& p) {
        p.setCopyCount(2);
        p.setOutputFileName(nomme); // what the dialog leaves when printing to a file
    });
    ASSERT_TRUE(impressionVersPdf());
    imprimer();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(QDir(dossierParDefaut.path()).isEmpty());

    const QString copie2 = choisi.filePath(QStringLiteral("bilan de Julie - copie 2.pdf"));
    EXPECT_EQ(QDir(choisi.path()).entryList(QDir::Files, QDir::Name).join(" | ").toStdString(),
              "bilan de Julie - copie 2.pdf | bilan de Julie.pdf");
    for (const QString& pdf : {nomme, copie2}) {
        const InfoPdf info = infoDuPdf(pdf);
        EXPECT_EQ(info.pages, 1);
        EXPECT_GT(info.largeur, info.hauteur);
        attendreTextesDeLaPage(texteDuPdf(pdf));
    }
    EXPECT_EQ(avis.toStdString(), (QStringLiteral("2 copies du bilan enregistrées dans ") +
                                   QDir::toNativeSeparators(choisi.path()))
                                      .toStdString());

    // The next print, without a new choice in the dialog, keeps what is there.
    session().NbCopies = 1;
    const QByteArray premier = [&] {
        QFile f(nomme);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    imprimer();
    EXPECT_EQ(avis.toStdString(),
              (QStringLiteral("Bilan enregistré dans ") +
               QDir::toNativeSeparators(choisi.filePath("bilan de Julie (2).pdf")))
                  .toStdString());
    QFile f(nomme);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), premier);
}
