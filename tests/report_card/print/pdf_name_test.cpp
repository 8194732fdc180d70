/*
 * Checks that a PDF file name built from a pupil's names stays within 255 UTF-8 bytes and cuts
 * only between characters. The first test prints a card with two 300-byte names twice through the
 * real chosen printer in PDF format, then inspects the written files. It changes shared state
 * (session, PDF folder, printer format) and restores it at its end. The second test calls
 * pdfFileName directly on names made of four-byte characters.
 */
#include "platform/forms/msgbox.h"
#include "report_card/print/print_commands.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/session.h"
#include "support/temp_home.h"
#include "support/window_controls.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A PDF file name fits the 255 bytes a file system takes, however long and accented the
// pupil's names are.

using namespace ovane;
using test::control;

namespace {

constexpr int kMaxBytes = 255;

// Counts UTF-8 bytes, not QChar units: 'É' is one QChar but two bytes, so 150 such letters make
// 300 bytes.
int bytes(const QString& name) {
    return static_cast<int>(name.toUtf8().size());
}

} // namespace

TEST(PdfName, ALongAccentedNameIsCutToFitAndThePdfIsWritten) {
    test::TempHome home;
    forms::MsgBoxResponder messages;
    resetSession();
    session().DebutPeriode = QDate(1999, 10, 4);
    session().NbCopies = 1;
    QTemporaryDir folder;
    setPdfFolder(folder.path());
    chosenPrinter().setOutputFormat(QPrinter::PdfFormat);

    // 150 characters, 300 bytes in UTF-8, each name; an emoji sits on the cut.
    const QString name = QString(120, QChar(u'É')) + QString(30, QChar(u'è'));
    // The first name is 4 + 120 + 4 + 160 = 288 bytes, so the first name alone is already over the
    // limit.
    const QString firstName = QStringLiteral("Zoé") + QString(60, QChar(u'ï')) +
                              QString::fromUtf8("\xF0\x9F\x98\x80") + QString(80, QChar(u'ô'));
    frmDocument cardWindow;
    control<forms::ComboBox>(cardWindow, "Combo1")->AddItem(name);
    control<forms::ComboBox>(cardWindow, "Combo1")->setText(name);
    control<forms::TextBox>(cardWindow, "TextPrenom")->setText(firstName);

    QStringList files = mnuFilePrint_Click(&cardWindow);
    files += mnuFilePrint_Click(&cardWindow); // the second one gets " (2)"
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join("|").toStdString();
    ASSERT_EQ(files.size(), 2);
    for (const QString& path : files) {
        const QFileInfo info(path);
        EXPECT_TRUE(info.exists() && info.size() > 0) << path.toStdString();
        EXPECT_LE(bytes(info.fileName()), kMaxBytes) << path.toStdString();
        // Whatever is trimmed, the family name's first 100 characters (200 bytes) must still
        // follow "Bilan ".
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("Bilan ") + name.left(100)));
        EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".pdf")));
        // A surrogate pair split by the cut would become U+FFFD once converted, so its absence
        // shows the cut fell between characters.
        EXPECT_FALSE(info.fileName().contains(QChar(QChar::ReplacementCharacter)));
    }
    EXPECT_TRUE(files[1].endsWith(QStringLiteral(" (2).pdf")));
    EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files).size(), 2);

    // The PDF folder and printer format are shared by later tests, so they are set back to their
    // starting values.
    setPdfFolder(QString());
    chosenPrinter().setOutputFormat(QPrinter::NativeFormat);
    resetSession();
}

// The cut falls between characters: a pair of UTF-16 halves is never split.
TEST(PdfName, TheCutNeverSplitsACharacter) {
    // A prefix of 0 to 3 ASCII letters moves the byte limit across the four bytes of each
    // character, so at some offset the limit falls inside one.
    for (int offset = 0; offset < 4; ++offset) {
        ReportCardPage page;
        page.card.familyName =
            QString(offset, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(100);
        const QString file = pdfFileName(page, 1);
        EXPECT_LE(bytes(file), kMaxBytes) << offset;
        EXPECT_TRUE(file.endsWith(QStringLiteral(".pdf")));
        // A lone surrogate does not survive the round trip through UTF-8, so equality proves no
        // pair was split.
        EXPECT_EQ(QString::fromUtf8(file.toUtf8()), file) << offset;
        // size() - 5 is the last QChar before ".pdf"; a high surrogate there would be half a
        // character left by the cut.
        EXPECT_FALSE(file.at(file.size() - 5).isHighSurrogate()) << offset;
    }
}
