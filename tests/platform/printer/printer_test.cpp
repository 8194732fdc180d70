/*
 * Tests the printer layer in three parts. installedFamily maps font names used by the program to
 * installed families. RecordingPrinter keeps each drawing call with the font, colour and position
 * current at that moment, and at endDoc turns them into a RecordedJob with the job's orientation,
 * quality and zoom. PainterPrinter draws the same calls on a QPrinter and writes each document to
 * the file that a callback names. Once a document fails, its drawing is dropped until clearError,
 * and the failed document is not counted as ended.
 */
#include "platform/printer/painter_printer.h"
#include "platform/printer/printer.h"
#include "support/poppler_tools.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ovane::printer;

using ovane::test::pdfinfo;

// Case is ignored, as "ms sans serif" shows, and Courier comes back unchanged.
TEST(PrinterFonts, ProgramNamesMapToInstalledFamilies) {
    EXPECT_EQ(installedFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(installedFamily(QStringLiteral("MS Serif")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(installedFamily(QStringLiteral("ms sans serif")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(installedFamily(QStringLiteral("Small Fonts")),
              QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(installedFamily(QStringLiteral("Courier")), QStringLiteral("Courier"));
}

TEST(PrinterModel, TextGoesDownOneLineAndBackToTheLeftEdge) {
    RecordingPrinter p;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    const double line10 = p.textHeight();
    // A 10-point line is a little over 10/72 inch (3.53 mm).
    EXPECT_GT(line10, 3.5);
    EXPECT_LT(line10, 5.0);
    // The print below starts at (40, 20), then moves X back to 0 and Y down by one line of the
    // current font.
    p.setCurrentX(40);
    p.setCurrentY(20);
    p.print(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(p.currentX(), 0);
    EXPECT_DOUBLE_EQ(p.currentY(), 20 + line10);

    p.setFontSize(5);
    // Line height scales with the point size: halving 10 points to 5 halves the line, within 0.3.
    EXPECT_NEAR(p.textHeight(), line10 / 2, 0.3);
    EXPECT_GT(p.textWidth(QStringLiteral("MMMM")), p.textWidth(QStringLiteral("iiii")));
    // Widths add up with no fixed extra per string, so "abab" measures twice "ab".
    EXPECT_NEAR(p.textWidth(QStringLiteral("abab")), 2 * p.textWidth(QStringLiteral("ab")), 0.01);
}

TEST(PrinterModel, RecordsCallsWithFontColourAndSetUpPerJob) {
    RecordingPrinter p;
    // Orientation, quality and zoom are stored on the job at endDoc, not on each call.
    p.setOrientation(Orientation::Landscape);
    p.setPrintQuality(kQualityHigh);
    p.setZoom(86);
    p.setFontName(QStringLiteral("MS Serif"));
    p.setFontSize(12);
    p.setFontBold(true);
    // Font name, size, bold and colour are captured on each call when it is drawn, as the Text
    // call checked below shows.
    p.setForeColor(kRed);
    p.setCurrentX(92);
    p.setCurrentY(7);
    p.print(QStringLiteral("DUPONT"));
    p.line(55, 31, 57, 31, kBlack);
    // The negative height is recorded as given (-9.5), not turned into a positive box.
    p.box(51, 31, 3, -9.5, kRed, true);
    p.box(50, 10, 5, 22, kBlack, false);
    // Calls pile up in pending until endDoc; until then no job exists.
    EXPECT_TRUE(p.jobs().empty());
    ASSERT_EQ(p.pending().size(), 4u);
    p.endDoc();

    ASSERT_EQ(p.jobs().size(), 1u);
    const RecordedJob& job = p.jobs()[0];
    EXPECT_EQ(job.orientation, Orientation::Landscape);
    EXPECT_EQ(job.quality, kQualityHigh);
    EXPECT_EQ(job.zoom, 86);
    ASSERT_EQ(job.calls.size(), 4u);
    const DrawCall& t = job.calls[0];
    EXPECT_EQ(t.kind, DrawCall::Text);
    EXPECT_EQ(t.text, QStringLiteral("DUPONT"));
    EXPECT_EQ(t.font, (Font{QStringLiteral("MS Serif"), 12, true}));
    EXPECT_EQ(t.color, kRed);
    EXPECT_DOUBLE_EQ(t.x, 92);
    EXPECT_DOUBLE_EQ(t.y, 7);
    EXPECT_EQ(job.calls[1].kind, DrawCall::Line);
    EXPECT_DOUBLE_EQ(job.calls[1].x2, 57);
    EXPECT_EQ(job.calls[2].kind, DrawCall::FilledBox);
    EXPECT_DOUBLE_EQ(job.calls[2].height, -9.5);
    EXPECT_EQ(job.calls[3].kind, DrawCall::Box);

    // Ending with nothing drawn makes no job; drawing again opens the next one.
    p.endDoc();
    // The empty endDoc above added no job, so only one has ended.
    EXPECT_EQ(p.jobsEnded(), 1);
    p.setZoom(0);
    p.line(0, 0, 1, 1, kBlue);
    p.endDoc();
    ASSERT_EQ(p.jobs().size(), 2u);
    // The zoom of 0 set above is recorded as 1 in the next job.
    EXPECT_EQ(p.jobs()[1].zoom, 1);
    EXPECT_EQ(p.jobs()[1].calls.size(), 1u);
}

TEST(PrinterModel, AFailedJobIgnoresDrawingAndKeepsItsMessage) {
    RecordingPrinter p;
    // The next document fails with this message, and the box and print after it are dropped.
    p.failNextDocument(QStringLiteral("Plus de papier"));
    p.box(0, 0, 10, 10, kBlack, false);
    p.print(QStringLiteral("x"));
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(p.errorString(), QStringLiteral("Plus de papier"));
    p.endDoc();
    // The failed document gives no job and does not count as ended.
    EXPECT_TRUE(p.jobs().empty());
    EXPECT_EQ(p.jobsEnded(), 0);
    // Once the error is cleared, drawing starts a fresh job that ends normally.
    p.clearError();
    p.box(0, 0, 10, 10, kBlack, false);
    p.endDoc();
    EXPECT_EQ(p.jobs().size(), 1u);
}

TEST(PrinterColours, NumbersAreBlueGreenRed) {
    EXPECT_EQ(toQColor(kRed), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(kBlue), QColor(0, 0, 255));
    // kOrange is checked too, so a mix of channels, not only a pure one, must come out in the
    // right order.
    EXPECT_EQ(toQColor(kOrange), QColor(255, 153, 0));
    EXPECT_EQ(toQColor(kGreen), QColor(0, 255, 0));
}

TEST(PainterPrinter, EachDocumentIsALandscapePdfOfItsOwn) {
    QTemporaryDir dir;
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setPageSize(QPageSize(QPageSize::A4));
    PainterPrinter p(device);
    // The callback gets the job number, which counts from 1 here (job1.pdf, job2.pdf), and returns
    // that document's file.
    p.setOutputFileForJob([&](int n) { return dir.filePath(QStringLiteral("job%1.pdf").arg(n)); });
    p.setOrientation(Orientation::Landscape);
    p.setPrintQuality(kQualityHigh);
    // Metrics come from the printer's own resolution and match the recorder's.
    RecordingPrinter r;
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(9);
    r.setFontName(QStringLiteral("Arial"));
    r.setFontSize(9);
    // PainterPrinter works out text metrics from the device's resolution, and they must agree with
    // the recorder's to within 0.05.
    EXPECT_NEAR(p.textHeight(), r.textHeight(), 0.05);
    // Each pass ends one document, so two one-page files are expected.
    for (int copy = 0; copy < 2; ++copy) {
        p.box(10, 10, 50, 20, kBlack, false);
        p.box(20, 40, 5, -10, kRed, true);
        p.setCurrentX(12);
        p.setCurrentY(12);
        p.print(QStringLiteral("Réussite"));
        p.endDoc();
    }
    EXPECT_FALSE(p.failed()) << p.errorString().toStdString();
    EXPECT_EQ(p.jobsEnded(), 2);
    for (int n = 1; n <= 2; ++n) {
        const QString path = dir.filePath(QStringLiteral("job%1.pdf").arg(n));
        ASSERT_TRUE(QFile::exists(path));
        const QString info = pdfinfo(path);
        // When pdfinfo gives nothing, the page checks are skipped and only the file's existence is
        // tested.
        if (info.isEmpty())
            continue;
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        // A4 landscape: 842 x 595 points.
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.[0-9]+)? x 595"))))
            << info.toStdString();
    }
}

TEST(PainterPrinter, AnUnwritableFileIsAnErrorWithItsPath) {
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    PainterPrinter p(device);
    // The folder does not exist, so the file cannot be written.
    p.setOutputFileForJob([](int) { return QStringLiteral("/nonexistent-folder/x/bilan.pdf"); });
    p.box(10, 10, 5, 5, kBlack, false);
    p.endDoc();
    EXPECT_TRUE(p.failed());
    EXPECT_TRUE(p.errorString().contains(QStringLiteral("/nonexistent-folder/x/bilan.pdf")))
        << p.errorString().toStdString();
    // Because the document failed, it is not counted as ended.
    EXPECT_EQ(p.jobsEnded(), 0);
}
