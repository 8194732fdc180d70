/*
 * Tests the report card's print commands: page set-up copying the dialog's copy count into the
 * session, printing to a recording printer that keeps each job's draw calls, reading print
 * settings with their defaults, and writing PDF files when the PDF format is chosen. The
 * PrintCommand fixture opens a print session and points printing at its RecordingPrinter before
 * each test, and resets printing after it. chosenPrinter outlives each test, so tests that change
 * its format or copy count set it back themselves. Draw calls are compared as the text lines that
 * test::describe makes of them.
 */
#include "page_support.h"

#include "platform/forms/msgbox.h"
#include "report_card/print/page_from_card.h"
#include "report_card/print/print_commands.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"
#include "support/poppler_tools.h"
#include "support/stored_settings.h"
#include "support/temp_home.h"
#include "support/window_controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ovane;
using printer::DrawCall;
using test::control;

namespace {

// Members are constructed before SetUp and destroyed after TearDown, so the recording printer
// stays alive for as long as setTestPrinter points at it.
class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        test::openPrintSession();
        setTestPrinter(&printer);
    }
    void TearDown() override { test::resetPrinting(); }

    test::TempHome home;
    forms::MsgBoxResponder messages;
    printer::RecordingPrinter printer;
};

} // namespace

TEST_F(PrintCommand, PageSetUpKeepsTheDialogsCopiesConfirmedOrCancelled) {
    installPrintCommands();
    ASSERT_TRUE(reportCardCommands().pageSetup);
    setPrintDialog([](QPrinter& p) {
        p.setCopyCount(3);
        return true;
    });
    // Calling the installed command and then mnuFilePageSetup_Click checks that both paths open
    // the dialog and copy its result into NbCopies.
    reportCardCommands().pageSetup();
    EXPECT_EQ(session().NbCopies, 3);
    // Cancelled: the dialog changes nothing and still holds 3.
    setPrintDialog([](QPrinter&) { return false; });
    // NbCopies is zeroed first, so the 3 read afterwards must come from the printer the cancelled
    // dialog left at 3, not from the session.
    session().NbCopies = 0;
    mnuFilePageSetup_Click();
    EXPECT_EQ(session().NbCopies, 3);
    // chosenPrinter is shared by later tests, so its copy count goes back to 1.
    chosenPrinter().setCopyCount(1);
}

TEST_F(PrintCommand, OnlyAReportCardPrints) {
    QWidget other;
    // A null window and a plain QWidget each return no files and leave the printer and NbCopies
    // untouched.
    EXPECT_TRUE(mnuFilePrint_Click(nullptr).isEmpty());
    EXPECT_TRUE(mnuFilePrint_Click(&other).isEmpty());
    EXPECT_TRUE(printer.jobs().empty());
    EXPECT_FALSE(printer.documentOpen());
    EXPECT_EQ(session().NbCopies, 0);
}

TEST_F(PrintCommand, FirstPrintMakesOneCopyThenThreeCopiesAreThreeJobs) {
    frmDocument cardWindow;
    test::fillCard(cardWindow);
    mnuFilePrint_Click(&cardWindow);
    EXPECT_EQ(printer.jobs().size(), 1u);
    // NbCopies starts at 0 here; the first print treats that as one copy and stores 1.
    EXPECT_EQ(session().NbCopies, 1);

    setPrintDialog([](QPrinter& p) {
        p.setCopyCount(3);
        return true;
    });
    mnuFilePageSetup_Click();
    mnuFilePrint_Click(&cardWindow);
    mnuFilePrint_Click(&cardWindow);
    // Each copy is a job of its own: 1 + 3 + 3 = 7 jobs, and each one is ended.
    EXPECT_EQ(printer.jobs().size(), 1u + 3 + 3);
    EXPECT_EQ(printer.jobsEnded(), 7);
    chosenPrinter().setCopyCount(1);
}

TEST_F(PrintCommand, ReadsTheCardsControlsAndTheSettings) {
    test::storeSetting(QStringLiteral("FormatNote"), QStringLiteral("1"));
    test::storeSetting(QStringLiteral("Zoom"), QStringLiteral("85.5"));
    test::storeSetting(QStringLiteral("NbreCarAprecGrale"), QStringLiteral("60"));
    frmDocument cardWindow;
    test::fillCard(cardWindow);
    // The window is shown and exposed because the check on the focused widget at the end needs a
    // real window.
    cardWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cardWindow));

    mnuFilePrint_Click(&cardWindow);
    ASSERT_EQ(printer.jobs().size(), 1u);
    const auto& job = printer.jobs()[0];
    // The stored text "85.5" reaches the job rounded to 86, while the session keeps the float
    // 85.5.
    EXPECT_EQ(job.zoom, 86);
    EXPECT_TRUE(session().NotesSur10);
    EXPECT_FLOAT_EQ(session().ZoomImprimante, 85.5f);
    EXPECT_EQ(session().NbCarAprecGrale, 60);
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(control<forms::Gauge>(cardWindow, "Gauge" + QString::number(size_t(i)))->Max(),
                  100);

    const QStringList got = test::describe(job.calls);
    EXPECT_TRUE(got.contains("text 92 7 'DUPONT' MS Serif 12 b #0"));
    EXPECT_TRUE(got.contains("text 141 7 'Julie' MS Serif 12 #0"));
    EXPECT_TRUE(got.contains("text 240 7 '   Trimestre 1 1999-2000' MS Serif 9 #0"));
    EXPECT_TRUE(got.contains("text 66 12 '11.0' Arial 6 b #255"));
    EXPECT_TRUE(got.contains("text 135 69 ' N/A' Arial 6 b #255")); // row 3
    EXPECT_TRUE(got.contains("text 46 5 'FRANCAIS' Arial 6 b #0"));
    // Out of 10: caption 11.0 draws a bar of 22 mm.
    EXPECT_TRUE(got.contains("fill 51 31 3 -22 #255"));
    EXPECT_TRUE(got.contains("text 84 161 'Niveau atteint par' Small Fonts 9 #255"));
    // Each appreciation line in the colour its first character shows.
    const auto blue = test::texts(job.calls, "Lecture fluide.");
    const auto red = test::texts(job.calls, "Dictées à revoir.");
    ASSERT_EQ(blue.size(), 1u);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(blue[0].color, printer::kBlue);
    EXPECT_EQ(red[0].color, printer::kRed);
    EXPECT_EQ(test::texts(job.calls, "Bon trimestre.").at(0).color, printer::kRed);
    // The focus ends in the general appreciation.
    EXPECT_EQ(QApplication::focusWidget(), control<forms::RichTextEdit>(cardWindow, "AprGrale"));
    EXPECT_EQ(control<forms::RichTextEdit>(cardWindow, "RichTextBox", 1)->selStart(), 17);
}

TEST_F(PrintCommand, CustomPeriodAndAnEmptyCard) {
    session().FlagOptionDuree = true;
    session().DateDebutPerso = QDate(1999, 10, 1);
    session().DateFinPerso = QDate(1999, 12, 15);
    frmDocument cardWindow; // no pupil loaded: empty captions and boxes
    mnuFilePrint_Click(&cardWindow);
    ASSERT_EQ(printer.jobs().size(), 1u);
    const QStringList got = test::describe(printer.jobs()[0].calls);
    // With FlagOptionDuree the header shows the custom dates in dd/MM/yyyy in size 7, where a
    // trimester header uses size 9.
    EXPECT_TRUE(got.contains("text 240 8 '   Du 01/10/1999 au 15/12/1999' MS Serif 7 #0"));
    EXPECT_TRUE(got.contains("box 50 10 5 22 #0"));
    EXPECT_TRUE(got.contains("box 91 4 46 10 #0"));
    // No fill starts at x 51, so an empty mark draws no bar there.
    EXPECT_TRUE(got.filter(QRegularExpression("^fill 51 ")).isEmpty());
    // A zero height may be written as -0 or 0, so both forms are accepted.
    EXPECT_TRUE(got.contains("fill 59 186 8 -0 #255") || got.contains("fill 59 186 8 0 #255"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PrintCommand, APrinterErrorIsShown) {
    frmDocument cardWindow;
    test::fillCard(cardWindow);
    session().NbCopies = 2;
    // With NbCopies at 2, no job is recorded and only one message is shown, so the failure stops
    // the whole print and not just its first copy.
    printer.failNextDocument(QStringLiteral("L'imprimante n'a plus de papier."));
    mnuFilePrint_Click(&cardWindow);
    EXPECT_TRUE(printer.jobs().empty());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("L'imprimante n'a plus de papier."));
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("Ovane"));
}

TEST_F(PrintCommand, AStartInNoTrimesterIsReportedBeforeThePrint) {
    session().DebutPeriode = QDate(1999, 7, 14); // July: in no trimester
    frmDocument cardWindow;
    test::fillCard(cardWindow);
    // The printer failure is set up as well so that the order of the messages can be checked: the
    // trimester problem is reported before the printer's.
    printer.failNextDocument(QStringLiteral("L'imprimante n'a plus de papier."));
    mnuFilePrint_Click(&cardWindow);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("pb avec calctrimencour"),
                                             QStringLiteral("L'imprimante n'a plus de papier.")}));

    messages.clear();
    session().FlagOptionDuree = true; // a custom period asks for no trimester
    mnuFilePrint_Click(&cardWindow);
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("pb avec calctrimencour")));
}

TEST(PrintSettings, TextsThatDoNotConvertTakeTheirDefaults) {
    test::TempHome home;
    resetSession();
    session().NomProfConnecte = QStringLiteral("MARTIN");
    session().IdProfConnecte = 1;
    // With nothing stored, every field takes its default.
    const PrintSettings defaults = readPrintSettings();
    EXPECT_FALSE(defaults.notesSur10);
    EXPECT_FLOAT_EQ(defaults.zoom, 100);
    EXPECT_FLOAT_EQ(defaults.margeL, 0);
    EXPECT_FLOAT_EQ(defaults.facLgeurCar, 2.5f);
    EXPECT_EQ(defaults.etablissement, QStringLiteral("Lycée Valmorin Paris 19°"));
    EXPECT_EQ(defaults.nbreCarAprecs, 53);
    EXPECT_EQ(defaults.nbreCarAprecGrale, 80);

    for (const char* key : {"FormatNote", "Zoom", "MargeL", "MargeH", "facLgeurCar",
                            "NbreCarAprecs", "NbreCarAprecGrale"})
        test::storeSetting(QString::fromLatin1(key), QStringLiteral("abc"));
    const PrintSettings bad = readPrintSettings();
    EXPECT_FALSE(bad.notesSur10);
    EXPECT_FLOAT_EQ(bad.zoom, 100);
    EXPECT_FLOAT_EQ(bad.margeH, 0);
    EXPECT_FLOAT_EQ(bad.facLgeurCar, 2.5f);
    EXPECT_EQ(bad.nbreCarAprecs, 53);
    EXPECT_EQ(bad.nbreCarAprecGrale, 80);
    // A word is not a number either: marks out of 20, as the report card takes it.
    test::storeSetting("FormatNote", "vrai");
    EXPECT_FALSE(readPrintSettings().notesSur10);

    test::storeSetting("FormatNote", "1");
    // A zoom of 0 reads back as 100, like a value that does not convert, while a negative margin
    // is kept as it is.
    test::storeSetting("Zoom", "0");
    test::storeSetting("MargeL", "1.5");
    test::storeSetting("MargeH", "-2");
    test::storeSetting("facLgeurCar", "3");
    test::storeSetting("NbreCarAprecs", "1");
    test::storeSetting("NbreCarAprecGrale", "99999");
    test::storeSetting("Etablissement", "École du Centre");
    const PrintSettings readBack = readPrintSettings();
    EXPECT_TRUE(readBack.notesSur10);
    EXPECT_FLOAT_EQ(readBack.zoom, 100);
    EXPECT_FLOAT_EQ(readBack.margeL, 1.5f);
    EXPECT_FLOAT_EQ(readBack.margeH, -2);
    EXPECT_FLOAT_EQ(readBack.facLgeurCar, 3);
    EXPECT_EQ(readBack.nbreCarAprecs, 2);      // below 2 taken as 2
    EXPECT_EQ(readBack.nbreCarAprecGrale, 80); // beyond 16 bits: the default
    EXPECT_EQ(readBack.etablissement, QStringLiteral("École du Centre"));
}

TEST_F(PrintCommand, WithoutAPrinterEachCopyIsALandscapePdfPage) {
    // With no test printer set, printing goes to chosenPrinter itself, which is in PDF format
    // here, so files land in the temporary folder.
    setTestPrinter(nullptr);
    QTemporaryDir folder;
    setPdfFolder(folder.path());
    // The PDF printer chosen (also what happens when no printer is installed).
    chosenPrinter().setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(printsToPdf());
    QString notice;
    // The notice callback keeps the summary text so the test can read it.
    setPrintNotice([&](const QString& text) { notice = text; });
    installPrintCommands();

    frmDocument cardWindow;
    test::fillCard(cardWindow);
    // Three copies make three single-page files, one per copy, each named with "- copie N".
    session().NbCopies = 3;
    reportCardCommands().print(&cardWindow);
    EXPECT_FALSE(messages.texts().contains(QStringLiteral("pb avec calctrimencour")));

    // The list is sorted by name, so files[0] is copy 1.
    const QStringList files = QDir(folder.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0], QStringLiteral("Bilan DUPONT Julie - Trimestre 1 1999-2000 - copie 1.pdf"));
    EXPECT_EQ(notice, QStringLiteral("3 copies du bilan enregistrées dans ") +
                          QDir::toNativeSeparators(folder.path()));
    for (const QString& f : files) {
        const QString path = folder.filePath(f);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // pdfinfo checks one page and a landscape size of 841 or 842 by 595 points; without
        // pdfinfo, the raw file is searched for a single page object, with either line ending.
        if (!QStandardPaths::findExecutable("pdfinfo").isEmpty()) {
            const QString info = test::pdfinfo(path);
            EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
            EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595")))
                << info.toStdString();
        } else {
            EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page\r"), 1);
        }
    }
    // A second print does not overwrite the first one's files.
    session().NbCopies = 1;
    const QStringList second = mnuFilePrint_Click(&cardWindow);
    ASSERT_EQ(second.size(), 1);
    // The name that is already taken gets " (2)" before ".pdf".
    EXPECT_EQ(QFileInfo(second[0]).fileName(),
              QStringLiteral("Bilan DUPONT Julie - Trimestre 1 1999-2000 - copie 1 (2).pdf"));
    // For a single file, the notice names the file itself instead of a copy count and a folder.
    EXPECT_EQ(pdfFilesNotice(second),
              QStringLiteral("Bilan enregistré dans ") + QDir::toNativeSeparators(second[0]));
    // The format goes back to native for later tests; the PDF folder is left for the fixture's
    // reset.
    chosenPrinter().setOutputFormat(QPrinter::NativeFormat);
}

TEST(PrintFileNames, NamesCannotLeaveTheFolder) {
    ReportCardPage page;
    page.card.familyName = QStringLiteral("../../etc/x");
    page.card.firstName = QStringLiteral("A\\B:C");
    page.period = QStringLiteral("Du 01/10/1999 au 15/12/1999");
    // '/', '\' and ':' become '-' in the names and in the period alike, so "../../etc/x" turns
    // into the plain name "..-..-etc-x".
    const QString name = pdfFileName(page, 2);
    EXPECT_FALSE(name.contains(QLatin1Char('/')));
    EXPECT_FALSE(name.contains(QLatin1Char('\\')));
    EXPECT_EQ(name, QStringLiteral(
                        "Bilan ..-..-etc-x A-B-C - Du 01-10-1999 au 15-12-1999 - copie 2.pdf"));
    // With no pupil the name falls back to "sans élève", and an empty period leaves out its part
    // and its dash.
    EXPECT_EQ(pdfFileName(ReportCardPage{}, 1), QStringLiteral("Bilan sans élève - copie 1.pdf"));
}

TEST_F(PrintCommand, TheMainWindowsStatusBarTellsWhereThePdfWent) {
    setTestPrinter(nullptr);
    QTemporaryDir folder;
    setPdfFolder(folder.path());
    chosenPrinter().setOutputFormat(QPrinter::PdfFormat);
    QWidget mainWindow;
    // The status bar belongs to the window set as FenetrePrincipale and is destroyed with it; the
    // test reads the print's message from it.
    auto* statusBar = new QStatusBar(&mainWindow);
    session().FenetrePrincipale = &mainWindow;
    installPrintCommands();

    frmDocument cardWindow;
    test::fillCard(cardWindow);
    reportCardCommands().print(&cardWindow);
    const QString file =
        folder.filePath(QStringLiteral("Bilan DUPONT Julie - Trimestre 1 1999-2000 - copie 1.pdf"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(statusBar->currentMessage(),
              QStringLiteral("Bilan enregistré dans ") + QDir::toNativeSeparators(file));
    chosenPrinter().setOutputFormat(QPrinter::NativeFormat);
}
