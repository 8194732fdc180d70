#include "page_support.h"

#include <gtest/gtest.h>

using namespace ovane;
using ovane::test::dansCetOrdre;
using ovane::test::decrire;
using ovane::test::imprimerUneFois;
using ovane::test::pageExemple;
using printer::DrawCall;

namespace {

QString t(double v) {
    return QString::number(v, 'g', 12);
}

QString box(double x, double y, double w, double h, int32_t c = 0) {
    return QStringLiteral("box %1 %2 %3 %4 #%5").arg(t(x), t(y), t(w), t(h)).arg(c);
}
QString fill(double x, double y, double w, double h, int32_t c) {
    return QStringLiteral("fill %1 %2 %3 %4 #%5").arg(t(x), t(y), t(w), t(h)).arg(c);
}
QString line(double x1, double y1, double x2, double y2) {
    return QStringLiteral("line %1 %2 %3 %4 #0").arg(t(x1), t(y1), t(x2), t(y2));
}
QString text(double x, double y, const QString& s, const char* font, double size, bool bold,
             int32_t c = 0) {
    return QStringLiteral("text %1 %2 '%3' %4 %5%6 #%7")
        .arg(t(x), t(y), s, QString::fromLatin1(font), t(size),
             bold ? QStringLiteral(" b") : QString())
        .arg(c);
}

// Everything a subject row draws, in the order of the page, with the row offset (dx, dy).
struct Rangee {
    QStringList cadres, marqueurs, barre, graduations, echelle;
};

Rangee rangee(double dx, double dy, const QString& caption, const QString& texteMoyenne,
              double hauteurBarre, double lmin, double lmoy, const QString& matiere,
              const QStringList& etiquettes) {
    Rangee r;
    r.cadres << box(50 + dx, 10 + dy, 5, 22) << box(4 + dx, 16 + dy, 45, 16)
             << box(45 + dx, 4 + dy, 27, 5);
    r.marqueurs << fill(50 + dx, 10 + dy, 5, 1, 65280) << fill(50 + dx, 30 - lmin + dy, 5, 1, 39423)
                << fill(50 + dx, 30 - lmoy + dy, 5, 1, 0xFF0000);
    if (caption != QLatin1String("N/A"))
        r.barre << fill(51 + dx, 31 + dy, 3, -hauteurBarre, 255);
    r.barre << text(66 + dx, 12 + dy, texteMoyenne, "Arial", 6, true, 255)
            << text(46 + dx, 5 + dy, matiere, "Arial", 6, true);
    r.graduations << line(55 + dx, 31 + dy, 57 + dx, 31 + dy)
                  << line(55 + dx, 26 + dy, 56 + dx, 26 + dy)
                  << line(55 + dx, 21 + dy, 57 + dx, 21 + dy)
                  << line(55 + dx, 16 + dy, 56 + dx, 16 + dy)
                  << line(55 + dx, 11 + dy, 57 + dx, 11 + dy) << box(65 + dx, 11 + dy, 7, 4);
    for (int k = 0; k < 5; ++k)
        r.echelle << text(58 + dx, 30 - 5 * k + dy, etiquettes[k], "Arial", 5, true);
    return r;
}

const QStringList sur20 = {" 0", " 5", "10", "15", "20"};
const QStringList sur10 = {" 0", "2.5", " 5", "7.5", "10"};

} // namespace

TEST(PrintGauges, RowsZeroAndNineWithCorrectionsInTheOrderOfThePage) {
    ReportCardPage page = pageExemple();
    page.reglages.margeL = 1; // across step 22
    page.reglages.margeH = 2; // down step 17
    const QStringList obtenus = decrire(imprimerUneFois(page));

    const Rangee r0 = rangee(0, 0, "12.5", "12.5", 12.5, 8, 10, "FRANCAIS", sur20);
    const Rangee r9 = rangee(198, 153, "14.8", "14.8", 14.8, 8, 10, "ART PLASTIQUE", sur20);
    // Row 9's gauge frame has its corner at (248, 163).
    EXPECT_EQ(r9.cadres[0], QStringLiteral("box 248 163 5 22 #0"));

    QStringList ordre;
    ordre << r0.cadres << r9.cadres << box(58, 125, 10, 62) << r0.marqueurs << r9.marqueurs
          << fill(58, 125, 10, 2, 65280) << fill(58, 185 - 24, 10, 2, 39423)
          << fill(58, 185 - 30, 10, 2, 0xFF0000) << r0.barre << r9.barre
          << fill(59, 186, 8, -36.75, 255) << r0.graduations << r9.graduations;
    for (int j = 0; j <= 20; ++j)
        ordre << line(68, 186 - 3 * j, j % 5 == 0 ? 73 : 70, 186 - 3 * j);
    ordre << box(58, 114, 10, 6) << text(59, 115, "12.3", "Arial", 9, true, 255) << r0.echelle
          << r9.echelle;
    for (int k = 0; k < 5; ++k)
        ordre << text(74, 185 - 15 * k, sur20[k], "Arial", 7, true);
    // Then the texts of the page: header, legend, appreciation frame, signatures,
    // establishment, subject appreciations, general appreciation.
    ordre << box(91, 4 + 6, 46, 10) << text(92, 7 + 6, "DUPONT", "MS Serif", 12, true)
          << text(5, 120, "Maximum de réussite possible", "Small Fonts", 9, false, 65280)
          << text(84, 161, "Niveau atteint par", "Small Fonts", 9, false, 255)
          << box(168, 38, 110, 40) << text(114, 170, "SIGNATURES", "MS Serif", 10, false)
          << text(5, 199 - 10, "Lycée Valmorin Paris 19°", "MS Serif", 8, false)
          << text(5, 17, "Bon travail.", "Small Fonts", 5, false, 0xFF0000)
          << text(5 + 198, 17 + 153, "Bon travail.", "Small Fonts", 5, false, 0xFF0000)
          << text(169, 39, "Bon trimestre.", "Small Fonts", 8, false, 255);
    EXPECT_TRUE(dansCetOrdre(obtenus, ordre));

    // Every element of every row is drawn exactly once.
    EXPECT_EQ(obtenus.count(r9.cadres[0]), 1);
    EXPECT_EQ(obtenus.filter(QStringLiteral("#65280")).size(), 11 + 2); // markers + legend
}

TEST(PrintGauges, MarksOutOfTenDoubleBarsAndLevelsAndRelabelTheScales) {
    ReportCardPage page = pageExemple();
    page.reglages.notesSur10 = true;
    page.card.subjects[0].caption = QStringLiteral("7.5");
    page.valMinAcq = 4;
    page.valMoyenneAcq = 5;
    page.moyenneGenerale = 7.5;
    const QStringList obtenus = decrire(imprimerUneFois(page));

    const Rangee r0 = rangee(0, 0, "7.5", " 7.5", 15, 8, 10, "FRANCAIS", sur10);
    QStringList ordre;
    ordre << r0.marqueurs << fill(58, 161, 10, 2, 39423) << fill(58, 155, 10, 2, 0xFF0000)
          << r0.barre << fill(59, 186, 8, -45, 255) << text(59, 115, " 7.5", "Arial", 9, true, 255)
          << r0.echelle;
    for (int k = 0; k < 5; ++k)
        ordre << text(74, 185 - 15 * k, sur10[k], "Arial", 7, true);
    EXPECT_TRUE(dansCetOrdre(obtenus, ordre));
    // The minimum marker's lower edge is on level 8: y 23.
    EXPECT_TRUE(obtenus.contains(fill(50, 22, 5, 1, 39423)));
}

TEST(PrintGauges, AverageTextsAndBarsFollowTheCaption) {
    struct Cas {
        const char* caption;
        const char* texte;
        bool barre;
        double hauteur;
    };
    const Cas cas[] = {
        {"9.5", " 9.5", true, 9.5},
        {"12.0", "12.0", true, 12},
        {"0.0", " 0.0", true, 0},
        {"20.0", "20.0", true, 20},
        {"N/A", " N/A", false, 0},
        {"", "", false, 0}, // no pupil loaded: empty caption, empty frames
    };
    for (const Cas& c : cas) {
        ReportCardPage page = pageExemple();
        page.card.subjects[2].caption = QString::fromUtf8(c.caption);
        const std::vector<DrawCall> calls = imprimerUneFois(page);
        const QStringList obtenus = decrire(calls);
        const double dx = 46, dy = 38; // row 2
        SCOPED_TRACE(c.caption);
        EXPECT_TRUE(obtenus.contains(
            text(66 + dx, 12 + dy, QString::fromUtf8(c.texte), "Arial", 6, true, 255)));
        const auto barre =
            obtenus.filter(QStringLiteral("fill %1 %2 3 ").arg(51 + dx).arg(31 + dy));
        if (c.barre) {
            ASSERT_EQ(barre.size(), 1);
            EXPECT_EQ(barre[0], fill(51 + dx, 31 + dy, 3, -c.hauteur, 255));
        } else {
            EXPECT_TRUE(barre.isEmpty());
        }
        // Frames, markers, ticks and labels are drawn whatever the caption.
        EXPECT_TRUE(obtenus.contains(box(50 + dx, 10 + dy, 5, 22)));
        EXPECT_TRUE(obtenus.contains(box(65 + dx, 11 + dy, 7, 4)));
        EXPECT_TRUE(obtenus.contains(text(58 + dx, 10 + dy, "20", "Arial", 5, true)));
    }
}

TEST(PrintGauges, GeneralGaugeAtZeroStillDrawsItsBarAndText) {
    ReportCardPage page = pageExemple();
    for (AverageResult& m : page.card.subjects)
        m.caption = QStringLiteral("N/A");
    page.moyenneGenerale = 0;
    const QStringList obtenus = decrire(imprimerUneFois(page));
    EXPECT_TRUE(dansCetOrdre(obtenus, {fill(59, 186, 8, 0, 255), box(58, 114, 10, 6),
                                       text(59, 115, " 0.0", "Arial", 9, true, 255)}));
    EXPECT_EQ(obtenus.filter(QStringLiteral("fill 51 ")).size(), 0);
}

TEST(PrintGauges, HiddenMarkersAndTheirLegends) {
    for (int masque = 0; masque < 3; ++masque) {
        ReportCardPage page = pageExemple();
        (masque == 0   ? page.masqueJaugeMax
         : masque == 1 ? page.masqueJaugeMin
                       : page.masqueJaugeMoy) = true;
        const std::vector<DrawCall> calls = imprimerUneFois(page);
        const QStringList obtenus = decrire(calls);
        const int32_t couleurs[3] = {65280, 39423, 0xFF0000};
        const char* legendes[3] = {"Maximum de réussite possible",
                                   "Minimum d'acquisition acceptable",
                                   "Capacité moyenne d'acquisition"};
        const double xy[3][2] = {{5, 120}, {5, 163}, {5, 148}};
        SCOPED_TRACE(masque);
        for (int k = 0; k < 3; ++k) {
            const int marqueurs = int(obtenus.filter(QStringLiteral("fill "))
                                          .filter(QStringLiteral("#%1").arg(couleurs[k]))
                                          .size());
            const bool legende =
                obtenus.contains(text(xy[k][0], xy[k][1], QString::fromUtf8(legendes[k]),
                                      "Small Fonts", 9, false, couleurs[k]));
            if (k == masque) {
                EXPECT_EQ(marqueurs, 0);
                EXPECT_FALSE(legende);
                EXPECT_EQ(
                    obtenus.filter(QStringLiteral("Small Fonts 9 #%1").arg(couleurs[k])).size(), 0);
            } else {
                EXPECT_EQ(marqueurs, 11);
                EXPECT_TRUE(legende);
            }
        }
        EXPECT_TRUE(
            obtenus.contains(text(84, 161, "Niveau atteint par", "Small Fonts", 9, false, 255)));
    }
}

TEST(PrintLegend, EachEntryGoesOnTwoLinesOneLinePlusOneMillimetreApart) {
    const ReportCardPage page = pageExemple();
    const std::vector<DrawCall> calls = imprimerUneFois(page);
    printer::RecordingPrinter mesure;
    mesure.setFontName(QStringLiteral("Small Fonts"));
    mesure.setFontSize(9);
    const double ligne = mesure.textHeight();
    struct Entree {
        const char* premiere;
        const char* seconde;
        double x, y;
        int32_t couleur;
    };
    const Entree entrees[] = {
        {"Maximum de réussite possible", " pour un enfant de 9 ans", 5, 120, 65280},
        {"Minimum d'acquisition acceptable", " pour un enfant de 9 ans", 5, 163, 39423},
        {"Capacité moyenne d'acquisition", " pour un enfant de 9 ans", 5, 148, 0xFF0000},
        {"Niveau atteint par", " Julie DUPONT", 84, 161, 255},
    };
    for (const Entree& e : entrees) {
        const auto premiere = test::textes(calls, QString::fromUtf8(e.premiere));
        ASSERT_EQ(premiere.size(), 1u) << e.premiere;
        EXPECT_DOUBLE_EQ(premiere[0].x, e.x);
        EXPECT_DOUBLE_EQ(premiere[0].y, e.y);
        const auto seconde = test::textes(calls, QString::fromUtf8(e.seconde));
        bool trouvee = false;
        for (const DrawCall& c : seconde) {
            if (c.x == e.x && std::abs(c.y - (e.y + ligne + 1)) < 1e-9 && c.color == e.couleur)
                trouvee = true;
        }
        EXPECT_TRUE(trouvee) << e.seconde;
    }
}

TEST(PrintHeader, LayoutFollowsTheSumOfTheNameWidths) {
    struct Cas {
        int lenNom, lenPrenom;
        float f;
        int wN, wP; // expected widths
        const char* layout;
    };
    const Cas cas[] = {
        {8, 6, 2.5f, 27, 15, "fixed"},     {18, 14, 2.5f, 60, 35, "fitted"},
        {22, 16, 2.5f, 73, 40, "two-row"}, {30, 49, 1, 40, 49, "fixed"},  // sum 89
        {30, 50, 1, 40, 50, "fitted"},     {30, 70, 1, 40, 70, "fitted"}, // 90, 110
        {30, 71, 1, 40, 71, "two-row"},    {0, 0, 2.5f, 0, 0, "fixed"},   // 111, empty
    };
    for (const Cas& c : cas) {
        ReportCardPage page = pageExemple();
        page.card.familyName = QString(c.lenNom, QLatin1Char('N'));
        page.card.firstName = QString(c.lenPrenom, QLatin1Char('p'));
        page.reglages.facLgeurCar = c.f;
        page.reglages.margeH = 1; // header 3 mm lower
        const QStringList obtenus = decrire(imprimerUneFois(page));
        const QString layout = QString::fromLatin1(c.layout);
        SCOPED_TRACE(
            QStringLiteral("%1+%2 %3").arg(c.lenNom).arg(c.lenPrenom).arg(layout).toStdString());
        const double y0 = 7, yT = 10;
        QStringList attendu;
        if (layout == QLatin1String("fixed")) {
            attendu << box(91, y0, 46, 10) << box(140, y0, 46, 10) << box(209, y0, 23, 10)
                    << box(239, y0, 40, 10)
                    << text(92, yT, page.card.familyName, "MS Serif", 12, true)
                    << text(141, yT, page.card.firstName, "MS Serif", 12, false)
                    << text(210, yT, "CM1", "MS Serif", 12, false)
                    << text(240, 10, "   Trimestre 1 1999-2000", "MS Serif", 9, false);
        } else if (layout == QLatin1String("fitted")) {
            attendu << box(91, y0, c.wN, 10) << box(c.wN + 96, y0, c.wP, 10) << box(209, y0, 23, 10)
                    << box(239, y0, 40, 10)
                    << text(92, yT, page.card.familyName, "MS Serif", 12, true)
                    << text(c.wN + 97, yT, page.card.firstName, "MS Serif", 12, false)
                    << text(210, yT, "CM1", "MS Serif", 12, false)
                    << text(240, 10, "   Trimestre 1 1999-2000", "MS Serif", 9, false);
        } else {
            attendu << box(91, y0, c.wN, 10) << box(c.wN + 96, y0, c.wP, 10)
                    << box(c.wN + c.wP + 101, y0, 23, 10) << box(239, 16 + 3, 40, 10)
                    << text(92, yT, page.card.familyName, "MS Serif", 12, true)
                    << text(c.wN + 97, yT, page.card.firstName, "MS Serif", 12, false)
                    << text(c.wN + c.wP + 102, yT, "CM1", "MS Serif", 12, false)
                    << text(240, 19 + 3, "   Trimestre 1 1999-2000", "MS Serif", 9, false);
        }
        EXPECT_TRUE(dansCetOrdre(obtenus, attendu));
    }
}

TEST(PrintHeader, CustomPeriodInSizeSevenAndTheEstablishmentLine) {
    ReportCardPage page = pageExemple();
    page.periodePerso = true;
    page.periode = QStringLiteral("Du 01/10/1999 au 15/12/1999");
    page.reglages.margeH = 1;
    page.reglages.etablissement = QStringLiteral("École Jules Ferry");
    QStringList obtenus = decrire(imprimerUneFois(page));
    EXPECT_TRUE(
        obtenus.contains(text(240, 8 + 3, "   Du 01/10/1999 au 15/12/1999", "MS Serif", 7, false)));
    EXPECT_TRUE(obtenus.contains(text(5, 194, "École Jules Ferry", "MS Serif", 8, false)));

    // Two-row layout: the custom period text on the second row.
    page.card.familyName = QString(22, QLatin1Char('N'));
    page.card.firstName = QString(16, QLatin1Char('p'));
    obtenus = decrire(imprimerUneFois(page));
    EXPECT_TRUE(obtenus.contains(
        text(240, 20 + 3, "   Du 01/10/1999 au 15/12/1999", "MS Serif", 7, false)));
}

TEST(PrintSignatures, BlockAndGeneralAppreciationFrame) {
    const QStringList obtenus = decrire(imprimerUneFois(pageExemple()));
    EXPECT_TRUE(dansCetOrdre(
        obtenus, {box(168, 38, 110, 40), text(114, 170, "SIGNATURES", "MS Serif", 10, false),
                  text(99, 178, "PARENTS", "MS Serif", 10, false),
                  text(135, 178, "ENFANT", "MS Serif", 10, false), line(114, 174, 137, 174),
                  line(99, 182, 116, 182), line(135, 182, 149, 182)}));
}

TEST(PrintSetUp, LandscapeHighQualityZoomRoundedHalfToEven) {
    for (const auto& [zoom, attendu] : {std::pair{85.5f, 86}, {86.5f, 86}, {100.f, 100}}) {
        ReportCardPage page = pageExemple();
        page.reglages.zoom = zoom;
        printer::RecordingPrinter imprimante;
        EXPECT_EQ(ImprimerCopies(page, imprimante, 3), 3);
        ASSERT_EQ(imprimante.jobs().size(), 3u);
        for (const auto& job : imprimante.jobs()) {
            EXPECT_EQ(job.zoom, attendu);
            EXPECT_EQ(job.orientation, printer::Orientation::Landscape);
            EXPECT_EQ(job.quality, printer::kQualityHigh);
            EXPECT_EQ(decrire(job.calls), decrire(imprimante.jobs()[0].calls));
        }
    }
}

TEST(PrintHeader, AnOutlandishWidthFactorStillPrintsTheTwoRowLayout) {
    ReportCardPage page = pageExemple();
    page.reglages.facLgeurCar = 1e20f;
    const QStringList obtenus = decrire(imprimerUneFois(page));
    EXPECT_TRUE(obtenus.contains(box(239, 16, 40, 10)));
    EXPECT_TRUE(obtenus.contains(text(240, 19, "   Trimestre 1 1999-2000", "MS Serif", 9, false)));
}
