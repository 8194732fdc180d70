#include <gtest/gtest.h>

#include "page_support.h"

#include "report_card/print/print_commands.h"
#include "report_card/window/frmDocument.h"
#include "shell/core/commands.h"
#include "shell/core/session.h"

namespace ovane::test {

using printer::DrawCall;

ReportCardPage pageExemple() {
    ReportCardPage page;
    ReportCard& card = page.card;
    card.familyName = QStringLiteral("DUPONT");
    card.firstName = QStringLiteral("Julie");
    card.className = QStringLiteral("CM1");
    page.periode = QStringLiteral("Trimestre 1 1999-2000");
    card.ages = QStringLiteral("9 ans");
    card.legendName = QStringLiteral("Julie DUPONT");
    const char* moyennes[10] = {"12.5", "9.5",  "15.0", "N/A",  "10.0",
                                "8.0",  "20.0", "0.5",  "11.2", "14.8"};
    for (size_t i = 0; i < 10; ++i) {
        card.subjects[i].caption = QString::fromLatin1(moyennes[i]);
        card.appreciations[i] =
            ColouredText::inColor(QStringLiteral("Bon travail.\r\n"), printer::kBlue);
    }
    card.generalAppreciation =
        ColouredText::inColor(QStringLiteral("Bon trimestre.\r\n"), printer::kRed);
    page.moyenneGenerale = 12.25;
    page.valMinAcq = 8;
    page.valMoyenneAcq = 10;
    return page;
}

void ouvrirSessionDImpression() {
    resetSession();
    session().NomProfConnecte = QStringLiteral("DUPONT");
    session().IdProfConnecte = 3;
    session().DebutPeriode = QDate(1999, 10, 4);
    session().ValMinAcq = 8;
    session().ValMoyenneAcq = 10;
}

void retablirImpression() {
    setImprimanteDeTest(nullptr);
    setDialogueImpression(nullptr);
    setDossierImpressionsPdf(QString());
    setAvisImpression(nullptr);
    reportCardCommands() = ReportCardCommands{};
}

void remplirBilan(frmDocument& bilan) {
    bilan.Combo1->AddItem(QStringLiteral("DUPONT"));
    bilan.Combo1->setText(QStringLiteral("DUPONT"));
    bilan.TextPrenom->setText(QStringLiteral("Julie"));
    bilan.TextClasse->setText(QStringLiteral("CM1"));
    bilan.AgeMax->setText(QStringLiteral("9 ans"));
    bilan.AgeMin->setText(QStringLiteral("9 ans"));
    bilan.AgeMoy->setText(QStringLiteral("9 ans"));
    bilan.LblEleve->setText(QStringLiteral("Julie DUPONT"));
    for (int i = 1; i <= 10; ++i) {
        bilan.lblMoy[size_t(i)]->setText(i == 4 ? QStringLiteral("N/A")
                                                : QStringLiteral("1%1.0").arg(i % 10));
        bilan.RichTextBox[size_t(i)]->setText(QStringLiteral("Bien.\r\n"), forms::kColorBlue);
    }
    auto* boite = bilan.RichTextBox[1];
    boite->setText(QStringLiteral("Lecture fluide.\r\nDictées à revoir.\r\n"), forms::kColorBlue);
    boite->setSelStart(17);
    boite->setSelLength(17);
    boite->setSelColor(forms::kColorRed);
    bilan.AprGrale->setText(QStringLiteral("Bon trimestre.\r\n"), forms::kColorRed);
}

namespace {
QString n(double v) {
    return QString::number(v, 'g', 12);
}
} // namespace

QString decrire(const DrawCall& c) {
    const QString couleur = QStringLiteral("#%1").arg(c.color);
    switch (c.kind) {
    case DrawCall::Box:
        return QStringLiteral("box %1 %2 %3 %4 %5")
            .arg(n(c.x), n(c.y), n(c.width), n(c.height), couleur);
    case DrawCall::FilledBox:
        return QStringLiteral("fill %1 %2 %3 %4 %5")
            .arg(n(c.x), n(c.y), n(c.width), n(c.height), couleur);
    case DrawCall::Line:
        return QStringLiteral("line %1 %2 %3 %4 %5").arg(n(c.x), n(c.y), n(c.x2), n(c.y2), couleur);
    case DrawCall::Text:
        return QStringLiteral("text %1 %2 '%3' %4 %5%6 %7")
            .arg(n(c.x), n(c.y), c.text, c.font.name, n(c.font.size),
                 c.font.bold ? QStringLiteral(" b") : QString(), couleur);
    }
    return QString();
}

QStringList decrire(const std::vector<DrawCall>& calls) {
    QStringList liste;
    for (const DrawCall& c : calls)
        liste << decrire(c);
    return liste;
}

std::vector<DrawCall> textes(const std::vector<DrawCall>& calls, const QString& texte) {
    std::vector<DrawCall> trouves;
    for (const DrawCall& c : calls) {
        if (c.kind == DrawCall::Text && c.text == texte)
            trouves.push_back(c);
    }
    return trouves;
}

std::vector<DrawCall> imprimerUneFois(const ReportCardPage& page) {
    printer::RecordingPrinter imprimante;
    EXPECT_EQ(ImprimerCopies(page, imprimante, 1), 1);
    if (imprimante.jobs().size() != 1)
        return {};
    return imprimante.jobs()[0].calls;
}

::testing::AssertionResult dansCetOrdre(const QStringList& obtenus, const QStringList& attendus) {
    qsizetype depuis = 0;
    for (const QString& a : attendus) {
        const qsizetype i = obtenus.indexOf(a, depuis);
        if (i < 0) {
            const bool ailleurs = obtenus.contains(a);
            return ::testing::AssertionFailure()
                   << "\"" << a.toStdString() << "\" "
                   << (ailleurs ? "is drawn, but too early" : "is not drawn");
        }
        depuis = i + 1;
    }
    return ::testing::AssertionSuccess();
}

} // namespace ovane::test
