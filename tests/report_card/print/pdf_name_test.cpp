#include "platform/forms/msgbox.h"
#include "report_card/print/print_commands.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/session.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A PDF file name fits the 255 bytes a file system takes, however long and accented the
// pupil's names are.

using namespace ovane;

namespace {

constexpr int kOctetsMax = 255;

int octets(const QString& nom) {
    return static_cast<int>(nom.toUtf8().size());
}

} // namespace

TEST(PdfName, ALongAccentedNameIsCutToFitAndThePdfIsWritten) {
    test::TempHome home;
    forms::MsgBoxResponder messages;
    resetSession();
    session().DebutPeriode = QDate(1999, 10, 4);
    session().NbCopies = 1;
    QTemporaryDir dossier;
    setDossierImpressionsPdf(dossier.path());
    imprimanteChoisie().setOutputFormat(QPrinter::PdfFormat);

    // 150 characters, 300 bytes in UTF-8, each name; an emoji sits on the cut.
    const QString nom = QString(120, QChar(u'É')) + QString(30, QChar(u'è'));
    const QString prenom = QStringLiteral("Zoé") + QString(60, QChar(u'ï')) +
                           QString::fromUtf8("\xF0\x9F\x98\x80") + QString(80, QChar(u'ô'));
    frmDocument bilan;
    bilan.Combo1->AddItem(nom);
    bilan.Combo1->setText(nom);
    bilan.TextPrenom->setText(prenom);

    QStringList fichiers = mnuFilePrint_Click(&bilan);
    fichiers += mnuFilePrint_Click(&bilan); // the second one gets " (2)"
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join("|").toStdString();
    ASSERT_EQ(fichiers.size(), 2);
    for (const QString& chemin : fichiers) {
        const QFileInfo info(chemin);
        EXPECT_TRUE(info.exists() && info.size() > 0) << chemin.toStdString();
        EXPECT_LE(octets(info.fileName()), kOctetsMax) << chemin.toStdString();
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("Bilan ") + nom.left(100)));
        EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".pdf")));
        EXPECT_FALSE(info.fileName().contains(QChar(QChar::ReplacementCharacter)));
    }
    EXPECT_TRUE(fichiers[1].endsWith(QStringLiteral(" (2).pdf")));
    EXPECT_EQ(QDir(dossier.path()).entryList({"*.pdf"}, QDir::Files).size(), 2);

    setDossierImpressionsPdf(QString());
    imprimanteChoisie().setOutputFormat(QPrinter::NativeFormat);
    resetSession();
}

// The cut falls between characters: a pair of UTF-16 halves is never split.
TEST(PdfName, TheCutNeverSplitsACharacter) {
    for (int decalage = 0; decalage < 4; ++decalage) {
        ReportCardPage page;
        page.card.familyName = QString(decalage, QLatin1Char('a')) +
                               QString::fromUtf8("\xF0\x9F\x98\x80").repeated(100);
        const QString fichier = nomFichierPdf(page, 1);
        EXPECT_LE(octets(fichier), kOctetsMax) << decalage;
        EXPECT_TRUE(fichier.endsWith(QStringLiteral(".pdf")));
        EXPECT_EQ(QString::fromUtf8(fichier.toUtf8()), fichier) << decalage;
        EXPECT_FALSE(fichier.at(fichier.size() - 5).isHighSurrogate()) << decalage;
    }
}
