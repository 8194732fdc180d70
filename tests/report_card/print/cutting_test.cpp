#include "page_support.h"

#include <gtest/gtest.h>

using namespace ovane;

namespace {

QStringList lignes(const QString& texte, int largeur) {
    QStringList l;
    for (const LigneImprimee& ligne : DecouperTexte(texte, largeur))
        l << ligne.texte;
    return l;
}

// `n` characters of words of four letters and a blank ("abc abc ...").
QString mots(int n) {
    QString s;
    while (s.size() < n)
        s += (s.size() % 4 == 3) ? QLatin1Char(' ') : QLatin1Char('a' + s.size() % 4);
    return s;
}

} // namespace

TEST(CouperAuMot, KeepsThePieceUpToItsLastBlankUnlessTheCutFallsOnABlank) {
    struct Cas {
        const char *piece, *suivant, *attendu;
    };
    const Cas cas[] = {
        {"le chat dort", " ", "le chat dort"},         // next character is a blank
        {"le chat dort", "x", "le chat "},             // cut back to the last blank
        {"anticonstitution", "n", "anticonstitution"}, // no blank: cut inside the word
        {"bien ", "v", "bien "},                       // ends with a blank already
        {" mot", "s", " "},
        {"", "a", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CouperAuMot(QString::fromUtf8(c.piece), QString::fromUtf8(c.suivant)),
                  QString::fromUtf8(c.attendu))
            << c.piece << "|" << c.suivant;
}

TEST(DecouperTexte, LinesAtWidthFiftyThree) {
    // 52 characters print whole.
    const QString l52 = mots(52);
    EXPECT_EQ(lignes(l52 + "\r\n", 53), QStringList{l52});
    // 53 characters are cut to at most 52.
    const QStringList l53 = lignes(mots(53) + "\r\n", 53);
    ASSERT_EQ(l53.size(), 2);
    EXPECT_LE(l53[0].size(), 52);
    EXPECT_EQ(l53.join(QString()), mots(53));

    // 60 characters whose last blank among the first 52 is the 47th: 1-47, then 48 on.
    QString l60 = QString(46, QLatin1Char('x')) + QLatin1Char(' ') + QString(13, QLatin1Char('y'));
    ASSERT_EQ(l60.size(), 60);
    EXPECT_EQ(lignes(l60 + "\r\n", 53), (QStringList{l60.left(47), l60.mid(47)}));

    // A word of 60 letters: 52 letters, then 8.
    const QString mot(60, QLatin1Char('m'));
    EXPECT_EQ(lignes(mot + "\r\n", 53), (QStringList{mot.left(52), mot.mid(52)}));

    // The cut just before a blank: the next line begins with that blank.
    const QString avantBlanc = QString(52, QLatin1Char('z')) + QStringLiteral(" fin");
    EXPECT_EQ(lignes(avantBlanc + "\r\n", 53),
              (QStringList{avantBlanc.left(52), QStringLiteral(" fin")}));
}

TEST(DecouperTexte, LineBreaksEmptyLinesAndTextWithoutFinalBreak) {
    EXPECT_EQ(lignes("un\r\n\r\ndeux\r\n", 53), (QStringList{"un", "", "deux"}));
    // A last line without CR LF is printed too.
    EXPECT_EQ(lignes("un\r\ndeux", 53), (QStringList{"un", "deux"}));
    EXPECT_EQ(lignes("", 53), QStringList{});
    // The no-marks sentence (31 characters) on one line, or cut when the width is 31 or less.
    const QString phrase = QStringLiteral("Pas de notes pour ce trimestre.");
    EXPECT_EQ(lignes(phrase, 53), QStringList{phrase});
    EXPECT_EQ(lignes(phrase, 31), (QStringList{"Pas de notes pour ce ", "trimestre."}));
    // Widths below 2 are 2: every piece advances by one character.
    EXPECT_EQ(lignes("abc", 1), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(lignes("abc", -5), (QStringList{"a", "b", "c"}));
}

TEST(DecouperTexte, EachLineKnowsWhereItStarts) {
    const QString texte = QString(60, QLatin1Char('r')) + "\r\nbleu\r\n";
    const auto l = DecouperTexte(texte, 53);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].debut, 0);
    EXPECT_EQ(l[1].debut, 52);
    EXPECT_EQ(l[2].debut, 62);
}

TEST(PrintAppreciations, EachPrintedLineTakesTheColourOfItsFirstCharacter) {
    ReportCardPage page = test::pageExemple();
    page.reglages.margeL = 1;
    page.reglages.margeH = 2;
    // Box 10: a long red line that wraps, then a short blue one.
    ColouredText& a = page.card.appreciations[9];
    const QString rouge = mots(70);
    a.text = rouge + "\r\nbleu\r\n";
    a.colors.assign(size_t(rouge.size() + 2), printer::kRed);
    a.colors.resize(size_t(a.text.size()), printer::kBlue);
    // The general box: a blue line then a red one, at width 10.
    page.reglages.nbreCarAprecGrale = 10;
    page.card.generalAppreciation.text = QStringLiteral("Très bien travaillé\r\nSuite");
    page.card.generalAppreciation.colors.assign(21, printer::kBlue);
    page.card.generalAppreciation.colors.resize(26, printer::kRed);

    const auto calls = test::imprimerUneFois(page);
    printer::RecordingPrinter mesure;
    mesure.setFontName(QStringLiteral("Small Fonts"));
    mesure.setFontSize(5);
    const double pas5 = mesure.textHeight() + 1;
    mesure.setFontSize(8);
    const double pas8 = mesure.textHeight() + 1;

    std::vector<printer::DrawCall> boite10, generale;
    for (const auto& c : calls) {
        if (c.kind == printer::DrawCall::Text && c.font.name == QLatin1String("Small Fonts") &&
            c.font.size == 5 && c.x == 5 + 9 * 22)
            boite10.push_back(c);
        if (c.kind == printer::DrawCall::Text && c.font.size == 8 && c.x == 169)
            generale.push_back(c);
    }
    const auto attendu = DecouperTexte(a.text, 53);
    ASSERT_EQ(boite10.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(boite10[k].text, attendu[k].texte);
        EXPECT_NEAR(boite10[k].y, 17 + 9 * 17 + pas5 * double(k), 1e-9);
    }
    EXPECT_EQ(boite10[0].color, printer::kRed);
    EXPECT_EQ(boite10[1].color, printer::kRed);
    EXPECT_EQ(boite10[2].color, printer::kBlue);

    ASSERT_EQ(generale.size(), 4u);
    // The cut falls on the blank after "bien": the next piece is that blank alone.
    EXPECT_EQ(generale[0].text, QStringLiteral("Très bien"));
    EXPECT_EQ(generale[1].text, QStringLiteral(" "));
    EXPECT_EQ(generale[2].text, QStringLiteral("travaillé"));
    EXPECT_EQ(generale[3].text, QStringLiteral("Suite"));
    EXPECT_EQ(generale[3].color, printer::kRed);
    EXPECT_EQ(generale[0].color, printer::kBlue);
    EXPECT_NEAR(generale[0].y, 39, 1e-9);
    EXPECT_NEAR(generale[3].y, 39 + 3 * pas8, 1e-9);
}
