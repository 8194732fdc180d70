// Where the printed report card goes: a CUPS queue through the system's print service, or
// the file the teacher named in the print dialog.

#include "page_support.h"
#include "print_dialog_driver.h"

#include "platform/printer/job_colour.h"

#include "platform/forms/msgbox.h"
#include "report_card/print/print_commands.h"
#include "report_card/window/frmDocument.h"
#include "report_card/window/register.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"
#include "shell/windows/frmMain.h"
#include "support/file_helpers.h"
#include "support/poppler_tools.h"
#include "support/temp_home.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace ovane;

namespace {

QString pdfText(const QString& path) {
    return test::popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
}

// Pages and page size (points) of a PDF file, as pdfinfo gives them.
struct PdfInfo {
    int pages = 0;
    double width = 0, height = 0;
};

PdfInfo pdfInfo(const QString& path) {
    const QString info = test::pdfinfo(path);
    PdfInfo r;
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    const auto size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    if (pages.hasMatch())
        r.pages = pages.captured(1).toInt();
    if (size.hasMatch()) {
        r.width = size.captured(1).toDouble();
        r.height = size.captured(2).toDouble();
    }
    return r;
}

// The texts of the page that the printed PDF must hold.
void waitForPageTexts(const QString& text) {
    for (const char* expected : {"DUPONT", "Julie", "CM1", "Trimestre 1 1999-2000", "FRANCAIS",
                                 "ART PLASTIQUE", "SIGNATURES", "PARENTS", "ENFANT",
                                 "Lycée Valmorin Paris 19°", "Lecture fluide.", "Bon trimestre."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " missing from:\n"
                                                                << text.toStdString();
}

// The page of a printed PDF holds the card's red (value bars, averages) and blue (average
// markers, appreciations) as they are, not greys.
void expectCardColours(const QString& pdf) {
    const QImage page = test::pdfPageImage(pdf, 50).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull()) << "pdftoppm cannot render " << pdf.toStdString();
    int red = 0, blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            red += pixel == qRgb(255, 0, 0);
            blue += pixel == qRgb(0, 0, 255);
        }
    // At 50 dots per inch the general gauge's bar alone is about a thousand red pixels, its
    // average marker (10 by 2 mm) about 75 blue ones.
    EXPECT_GT(red, 500) << pdf.toStdString();
    EXPECT_GT(blue, 50) << pdf.toStdString();
}

// The page of a printed PDF is in greys only, with the card drawn on it.
void expectGreys(const QString& pdf) {
    const QImage page = test::pdfPageImage(pdf, 50).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull()) << "pdftoppm cannot render " << pdf.toStdString();
    int coloured = 0, dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            coloured += qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
            dark += qGray(pixel) < 200;
        }
    EXPECT_EQ(coloured, 0) << pdf.toStdString();
    EXPECT_GT(dark, 1000) << pdf.toStdString();
}

// The options a job of the test queues carried, from its ticket (job-N.txt).
QStringList jobTicketOptions(const QString& ticketFile) {
    QFile ticket(ticketFile);
    if (!ticket.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no ticket %1)").arg(ticketFile)};
    for (const QString& line : QString::fromUtf8(ticket.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("options=")))
            return line.mid(8).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {};
}

// Why the tests' CUPS server is not there; empty when it is.
QString noPrintServer() {
    if (!qEnvironmentVariable("OVANE_TEST_QUEUE").isEmpty())
        return QString();
    const QString why = qEnvironmentVariable("OVANE_TEST_QUEUE_SKIP");
    return QStringLiteral("No CUPS server of the tests: ") +
           (why.isEmpty() ? QStringLiteral("./test.sh starts one") : why);
}

// A teacher's session with the main window shown and one report card open in it ("Bilan 1",
// opened by Ctrl+N and filled with pupil DUPONT Julie).
class PrintDestination : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty())
            << "pdftotext is missing (poppler-utils, installed by tools/install-deps.sh)";
        test::openPrintSession();
        registerCardWindow();
        installPrintCommands();
        setPrintNotice([this](const QString& text) { notice = text; });
        setPdfFolder(defaultFolder.path());

        main = std::make_unique<frmMain>();
        session().FenetrePrincipale = main.get();
        main->Show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);
        QMdiSubWindow* active = main->findChild<QMdiArea*>()->activeSubWindow();
        ASSERT_NE(active, nullptr);
        cardWindow = qobject_cast<frmDocument*>(active->widget());
        ASSERT_NE(cardWindow, nullptr);
        test::fillCard(*cardWindow);
    }

    void TearDown() override {
        main.reset();
        session().FenetrePrincipale = nullptr;
        test::resetPrinting();
        QPrinter& chosen = chosenPrinter();
        chosen.setOutputFileName(QString());
        chosen.setOutputFormat(QPrinter::NativeFormat);
        chosen.setCopyCount(1);
        chosen.setColorMode(QPrinter::Color);
        printer::setJobOptions(chosen, {}); // what the real dialog chose
    }

    // "&Mise en page..." opened with the keys, in the system dialog: the queue picked in its
    // list, `inDialog` done, then "Imprimer".
    void pageSetupInDialog(const QString& queue, std::function<void(QDialog&)> inDialog = {}) {
        test::whenDialogShows("QPrintDialog", [=](QDialog& dialog) {
            test::chooseInList(dialog.findChild<QComboBox*>(QStringLiteral("printers")), queue);
            if (inDialog)
                inDialog(dialog);
            test::clickButton(dialog, QStringLiteral("Imprimer"));
        });
        test::pageSetUpByKeys(main.get());
        // The window manager gives the main window back its activation; offscreen, the test.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    // "&Mise en page..." with a dialog that does to the printer what the teacher's choices
    // in the system dialog do, then confirms.
    void pageSetup(std::function<void(QPrinter&)> choice) {
        setPrintDialog([choice](QPrinter& p) {
            choice(p);
            return true;
        });
        QAction* action = main->findChild<QAction*>(QStringLiteral("mnuFilePageSetup"));
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    void print() { QTest::keyClick(main.get(), Qt::Key_P, Qt::ControlModifier); }

    test::TempHome home;
    forms::MsgBoxResponder messages;
    QTemporaryDir defaultFolder; // stands for ~/Documents/Ovane
    std::unique_ptr<frmMain> main;
    frmDocument* cardWindow = nullptr;
    QString notice;
};

// The job files the test queue's backend wrote that are not in `before`, once `count` of
// them are there (or after a few seconds).
QStringList waitForJobs(const QDir& folder, const QStringList& before, int count) {
    QElapsedTimer shown;
    shown.start();
    QStringList added;
    do {
        added.clear();
        for (const QString& f : folder.entryList({"job-*.pdf"}, QDir::Files, QDir::Name))
            if (!before.contains(f))
                added << f;
        if (added.size() >= count)
            break;
        QTest::qWait(50);
    } while (shown.elapsed() < 15000);
    return added;
}

} // namespace

// Each copy goes through the system's print service as a landscape job of its own; what the
// queue receives is the whole page, in colour: the test queue, like a queue without a colour
// driver file, would take grey by default.
TEST_F(PrintDestination, EachCopyIsALandscapeJobOfTheQueue) {
    const QString file = qEnvironmentVariable("OVANE_TEST_QUEUE");
    const QDir output(qEnvironmentVariable("OVANE_TEST_QUEUE_OUT"));
    if (file.isEmpty()) {
        const QString why = qEnvironmentVariable("OVANE_TEST_QUEUE_SKIP");
        GTEST_SKIP()
            << "No CUPS server of the tests: "
            << (why.isEmpty() ? QStringLiteral("./test.sh starts one") : why).toStdString();
    }
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(file))
        << "CUPS_SERVER=" << qgetenv("CUPS_SERVER").toStdString();
    const QStringList before = output.entryList({"job-*.pdf"}, QDir::Files);

    pageSetup([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::NativeFormat);
        p.setPrinterName(file);
        p.setCopyCount(2);
    });
    EXPECT_EQ(session().NbCopies, 2);
    ASSERT_FALSE(printsToPdf());
    print();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(notice.isEmpty()) << notice.toStdString(); // no PDF file of our own
    EXPECT_TRUE(QDir(defaultFolder.path()).isEmpty());

    const QStringList jobs = waitForJobs(output, before, 2);
    ASSERT_EQ(jobs.size(), 2) << jobs.join(", ").toStdString();
    for (const QString& job : jobs) {
        const QString pdf = output.filePath(job);
        const PdfInfo info = pdfInfo(pdf);
        EXPECT_EQ(info.pages, 1) << job.toStdString();
        EXPECT_GT(info.width, info.height) << job.toStdString(); // landscape
        waitForPageTexts(pdfText(pdf));
        expectCardColours(pdf);
        QFile details(output.filePath(QFileInfo(job).completeBaseName() + ".txt"));
        ASSERT_TRUE(details.open(QIODevice::ReadOnly));
        const QString ticket = QString::fromUtf8(details.readAll());
        EXPECT_TRUE(ticket.contains("copies=1\n")) << ticket.toStdString();
        EXPECT_TRUE(ticket.contains("title=Bilan DUPONT Julie\n")) << ticket.toStdString();
        EXPECT_TRUE(ticket.contains(" print-color-mode=color ")) << ticket.toStdString();
    }
}

// A colour printer whose queue defaults to grey, in its driver file or in the queue itself:
// the print dialog left as it opens, the job asks for colour (the mode and the driver's colour
// choice), and the page it sends is in colour.
TEST_F(PrintDestination, AJobAsksForColourWhateverTheQueuesDefault) {
    if (const QString why = noPrintServer(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QDir output(qEnvironmentVariable("OVANE_TEST_QUEUE_OUT"));
    for (const char* variable : {"OVANE_TEST_GREY_PPD_QUEUE", "OVANE_TEST_GREY_DEFAULT_QUEUE"}) {
        const QString queue = qEnvironmentVariable(variable);
        ASSERT_FALSE(queue.isEmpty()) << variable;
        const QStringList before = output.entryList({"job-*.pdf"}, QDir::Files);
        pageSetupInDialog(queue);
        print();
        EXPECT_TRUE(messages.messages().empty()) << messages.texts().join("|").toStdString();
        const QStringList jobs = waitForJobs(output, before, 1);
        ASSERT_EQ(jobs.size(), 1) << queue.toStdString();
        const QStringList options =
            jobTicketOptions(output.filePath(QFileInfo(jobs[0]).completeBaseName() + ".txt"));
        const std::string shown = queue.toStdString() + ": " + options.join(' ').toStdString();
        EXPECT_TRUE(options.contains("print-color-mode=color")) << shown;
        EXPECT_TRUE(options.contains("ColorModel=RGB")) << shown;
        EXPECT_FALSE(options.contains("print-color-mode=monochrome")) << shown;
        EXPECT_FALSE(options.contains("ColorModel=Gray")) << shown;
        expectCardColours(output.filePath(jobs[0]));
    }
}

// Grey chosen by the teacher for the job prints grey: in the printer's properties ("Avancé",
// the driver's "Mode de couleur") where the queue defaults to colour, or for a file
// ("Dégradé de gris"). The next page set-up left as it opens prints colour again.
TEST_F(PrintDestination, AGreyChosenInTheDialogPrintsGrey) {
    if (const QString why = noPrintServer(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QDir output(qEnvironmentVariable("OVANE_TEST_QUEUE_OUT"));
    const QString queue = qEnvironmentVariable("OVANE_TEST_COLOUR_QUEUE");
    ASSERT_FALSE(queue.isEmpty());
    const auto printOneJob = [&] {
        const QStringList before = output.entryList({"job-*.pdf"}, QDir::Files);
        print();
        const QStringList jobs = waitForJobs(output, before, 1);
        return jobs.size() == 1 ? output.filePath(jobs[0]) : QString();
    };
    const auto optionsOf = [&](const QString& job) {
        return jobTicketOptions(output.filePath(QFileInfo(job).completeBaseName() + ".txt"));
    };

    pageSetupInDialog(queue, [](QDialog& dialog) {
        test::whenDialogShows("QPrintPropertiesDialog", [](QDialog& properties) {
            test::clickTab(properties, QStringLiteral("Avancé"));
            const QString grey = QStringLiteral("Niveaux de gris");
            test::chooseInList(test::listOffering(properties, grey), grey);
            test::clickButton(properties, QStringLiteral("OK"));
        });
        test::clickButton(dialog, QStringLiteral("Propriétés"));
    });
    const QString greyJob = printOneJob();
    ASSERT_FALSE(greyJob.isEmpty());
    const QStringList options = optionsOf(greyJob);
    EXPECT_TRUE(options.contains("print-color-mode=monochrome")) << options.join(' ').toStdString();
    EXPECT_TRUE(options.contains("ColorModel=Gray")) << options.join(' ').toStdString();
    expectGreys(greyJob);

    QTemporaryDir chosen;
    const QString named = chosen.filePath(QStringLiteral("bilan de Julie.pdf"));
    pageSetupInDialog(QStringLiteral("Imprimer dans un fichier (PDF)"), [&](QDialog& dialog) {
        test::typeInto(dialog, "filename", named);
        test::clickButton(dialog, QStringLiteral("Options >>"));
        test::clickTab(dialog, QStringLiteral("Options"));
        test::clickButton(dialog, QStringLiteral("Dégradé de gris"));
    });
    print();
    ASSERT_TRUE(QFileInfo::exists(named)) << notice.toStdString();
    expectGreys(named);

    pageSetupInDialog(queue);
    const QString colourJob = printOneJob();
    ASSERT_FALSE(colourJob.isEmpty());
    EXPECT_TRUE(optionsOf(colourJob).contains("print-color-mode=color"));
    expectCardColours(colourJob);
}

// "Print to file" in the dialog: the file the teacher named is written, not one in the
// default folder; further copies go beside it, and a later print never overwrites a file.
TEST_F(PrintDestination, PrintToFileWritesTheFileNamedInTheDialog) {
    QTemporaryDir chosen;
    const QString named = chosen.filePath(QStringLiteral("bilan de Julie.pdf"));
    ASSERT_TRUE(test::writeFileBytes(named, "old")); // the dialog asked before replacing it
    pageSetup([&](QPrinter& p) {
        p.setCopyCount(2);
        p.setOutputFileName(named); // what the dialog leaves when printing to a file
    });
    ASSERT_TRUE(printsToPdf());
    print();
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join("|").toStdString();
    EXPECT_TRUE(QDir(defaultFolder.path()).isEmpty());

    const QString secondCopy = chosen.filePath(QStringLiteral("bilan de Julie - copie 2.pdf"));
    EXPECT_EQ(QDir(chosen.path()).entryList(QDir::Files, QDir::Name).join(" | ").toStdString(),
              "bilan de Julie - copie 2.pdf | bilan de Julie.pdf");
    for (const QString& pdf : {named, secondCopy}) {
        const PdfInfo info = pdfInfo(pdf);
        EXPECT_EQ(info.pages, 1);
        EXPECT_GT(info.width, info.height);
        waitForPageTexts(pdfText(pdf));
        expectCardColours(pdf);
    }
    EXPECT_EQ(notice.toStdString(), (QStringLiteral("2 copies du bilan enregistrées dans ") +
                                     QDir::toNativeSeparators(chosen.path()))
                                        .toStdString());

    // The next print, without a new choice in the dialog, keeps what is there.
    session().NbCopies = 1;
    const QByteArray first = test::fileBytes(named);
    print();
    EXPECT_EQ(notice.toStdString(),
              (QStringLiteral("Bilan enregistré dans ") +
               QDir::toNativeSeparators(chosen.filePath("bilan de Julie (2).pdf")))
                  .toStdString());
    QFile f(named);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
}
