#include "report_card/print/report_card_page.h"

#include "shell/core/formats.h"
#include "shell/core/settings_catalogue.h"

#include <algorithm>
#include <cmath>

namespace ovane {

using printer::Printer;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A print setting in millimetres or percent; a value no page could use is taken as missing.
float pageValue(const FloatSetting& setting) {
    const float value = readSetting(setting);
    return std::abs(value) > 1e30f ? setting.defaultValue : value;
}

// A line length of at least 2 characters.
int16_t lineLength(const Int16Setting& setting) {
    return std::max(readSetting(setting), int16_t(2));
}

// Rounded half to even; values beyond what a page can hold are kept within +-1e9.
int arrondi(double valeur) {
    return int(std::clamp(formats::roundHalfEven(valeur, 0), -1e9, 1e9));
}

// The average caption as the print shows it: " N/A", a blank before an average below 10.
QString texteMoyenne(const QString& caption) {
    if (caption == QLatin1String("N/A"))
        return QStringLiteral(" N/A");
    const auto valeur = formats::parseNumber(caption);
    if (!valeur)
        return caption;
    const QString texte = formats::formatOneDecimal(*valeur);
    return *valeur < 10 ? QLatin1Char(' ') + texte : texte;
}

const std::array<QString, 5>& etiquettesEchelle(bool notesSur10) {
    static const std::array<QString, 5> sur20 = {QStringLiteral(" 0"), QStringLiteral(" 5"),
                                                 QStringLiteral("10"), QStringLiteral("15"),
                                                 QStringLiteral("20")};
    static const std::array<QString, 5> sur10 = {QStringLiteral(" 0"), QStringLiteral("2.5"),
                                                 QStringLiteral(" 5"), QStringLiteral("7.5"),
                                                 QStringLiteral("10")};
    return notesSur10 ? sur10 : sur20;
}

void police(Printer& p, const char* nom, double taille, bool gras) {
    p.setFontName(QString::fromLatin1(nom));
    p.setFontSize(taille);
    p.setFontBold(gras);
}

void texteA(Printer& p, double x, double y, const QString& texte) {
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.print(texte);
}

// The geometry shared by the drawing steps.
struct Geometrie {
    float s = 23; // across step
    float v = 19; // down step
    double dx(int i) const { return double(s * float(i)); }
    double dy(int i) const { return double(v * float(i)); }
};

class Dessin {
public:
    Dessin(const ReportCardPage& page, Printer& p) : page_(page), p_(p) {
        g_.s = 23 - page.reglages.margeL;
        g_.v = 19 - page.reglages.margeH;
        facteur_ = page.reglages.notesSur10 ? 2 : 1;
        lmin_ = int(page.valMinAcq) * facteur_;
        lmoy_ = int(page.valMoyenneAcq) * facteur_;
    }

    void toutDessiner() {
        cadres();
        marqueurs();
        for (int i = 0; i < 10; ++i)
            barreMatiere(i);
        p_.box(59, 186, 8, -3.0 * facteur_ * page_.moyenneGenerale, printer::kRed, true);
        for (int i = 0; i < 10; ++i)
            graduationsMatiere(i);
        for (int j = 0; j <= 20; ++j)
            p_.line(68, 186 - 3 * j, j % 5 == 0 ? 73 : 70, 186 - 3 * j, printer::kBlack);
        moyenneGenerale();
        for (int i = 0; i < 10; ++i)
            echelleMatiere(i);
        echelleGenerale();
        entete();
        legende();
        p_.box(168, 38, 110, 40, printer::kBlack, false);
        signatures();
        police(p_, "MS Serif", 8, false);
        p_.setForeColor(printer::kBlack);
        texteA(p_, 5, 199 - 5 * double(page_.reglages.margeH), page_.reglages.etablissement);
        appreciations();
    }

private:
    void cadres() {
        for (int i = 0; i < 10; ++i) {
            const double x = g_.dx(i), y = g_.dy(i);
            p_.box(50 + x, 10 + y, 5, 22, printer::kBlack, false);
            p_.box(4 + x, 16 + y, 45, 16, printer::kBlack, false);
            p_.box(45 + x, 4 + y, 27, 5, printer::kBlack, false);
        }
        p_.box(58, 125, 10, 62, printer::kBlack, false);
    }

    void marqueurs() {
        for (int i = 0; i < 10; ++i) {
            const double x = g_.dx(i), y = g_.dy(i);
            if (!page_.masqueJaugeMax)
                p_.box(50 + x, 10 + y, 5, 1, printer::kGreen, true);
            if (!page_.masqueJaugeMin)
                p_.box(50 + x, 30 - lmin_ + y, 5, 1, printer::kOrange, true);
            if (!page_.masqueJaugeMoy)
                p_.box(50 + x, 30 - lmoy_ + y, 5, 1, printer::kBlue, true);
        }
        if (!page_.masqueJaugeMax)
            p_.box(58, 125, 10, 2, printer::kGreen, true);
        if (!page_.masqueJaugeMin)
            p_.box(58, 185 - 3 * lmin_, 10, 2, printer::kOrange, true);
        if (!page_.masqueJaugeMoy)
            p_.box(58, 185 - 3 * lmoy_, 10, 2, printer::kBlue, true);
    }

    void barreMatiere(int i) {
        const double x = g_.dx(i), y = g_.dy(i);
        police(p_, "Arial", 6, true);
        const QString& caption = page_.card.subjects[size_t(i)].caption;
        // A card with no pupil has empty captions: no bar, like "N/A".
        if (const auto a = formats::parseNumber(caption); a && caption != QLatin1String("N/A"))
            p_.box(51 + x, 31 + y, 3, -*a * facteur_, printer::kRed, true);
        p_.setForeColor(printer::kRed);
        texteA(p_, 66 + x, 12 + y, texteMoyenne(caption));
        p_.setForeColor(printer::kBlack);
        texteA(p_, 46 + x, 5 + y, kSubjectTitles[size_t(i)]);
    }

    void graduationsMatiere(int i) {
        const double x = g_.dx(i), y = g_.dy(i);
        p_.line(55 + x, 31 + y, 57 + x, 31 + y, printer::kBlack);
        p_.line(55 + x, 26 + y, 56 + x, 26 + y, printer::kBlack);
        p_.line(55 + x, 21 + y, 57 + x, 21 + y, printer::kBlack);
        p_.line(55 + x, 16 + y, 56 + x, 16 + y, printer::kBlack);
        p_.line(55 + x, 11 + y, 57 + x, 11 + y, printer::kBlack);
        p_.box(65 + x, 11 + y, 7, 4, printer::kBlack, false);
    }

    void moyenneGenerale() {
        p_.box(58, 114, 10, 6, printer::kBlack, false);
        police(p_, "Arial", 9, true);
        p_.setForeColor(printer::kRed);
        const double g = page_.moyenneGenerale;
        const QString texte = formats::formatOneDecimal(g);
        texteA(p_, 59, 115, g < 10 ? QLatin1Char(' ') + texte : texte);
        p_.setForeColor(printer::kBlack);
        p_.setFontSize(7);
    }

    void echelleMatiere(int i) {
        const double x = g_.dx(i), y = g_.dy(i);
        const auto& textes = etiquettesEchelle(page_.reglages.notesSur10);
        police(p_, "Arial", 5, true);
        p_.setForeColor(printer::kBlack);
        for (int k = 0; k < 5; ++k) {
            p_.setFontSize(5);
            texteA(p_, 58 + x, 30 - 5 * k + y, textes[size_t(k)]);
        }
    }

    void echelleGenerale() {
        const auto& textes = etiquettesEchelle(page_.reglages.notesSur10);
        police(p_, "Arial", 7, true);
        p_.setForeColor(printer::kBlack);
        for (int k = 0; k < 5; ++k)
            texteA(p_, 74, 185 - 15 * k, textes[size_t(k)]);
    }

    void entete() {
        const double mh = page_.reglages.margeH;
        const double y0 = 4 + 3 * mh;
        const double yT = 7 + 3 * mh;
        const double f = page_.reglages.facLgeurCar;
        const double lenN = page_.card.familyName.size();
        const double lenP = page_.card.firstName.size();
        const int wN = arrondi(lenN * f + 0.33 * lenN * f);
        const int wP = arrondi(lenP * f);
        const long long somme = static_cast<long long>(wN) + wP;

        double xPrenom = 140, lPrenom = 46, xClasse = 209, lNom = 46, yPeriode = y0;
        double xTextePrenom = 141, xTexteClasse = 210;
        const bool deuxRangs = somme > 110;
        if (somme >= 90) {
            lNom = wN;
            xPrenom = wN + 96;
            lPrenom = wP;
            xTextePrenom = wN + 97;
        }
        if (deuxRangs) {
            xClasse = double(wN) + wP + 101;
            xTexteClasse = double(wN) + wP + 102;
            yPeriode = 16 + 3 * mh;
        }
        p_.box(91, y0, lNom, 10, printer::kBlack, false);
        p_.box(xPrenom, y0, lPrenom, 10, printer::kBlack, false);
        p_.box(xClasse, y0, 23, 10, printer::kBlack, false);
        p_.box(239, yPeriode, 40, 10, printer::kBlack, false);

        p_.setForeColor(printer::kBlack);
        police(p_, "MS Serif", 12, true);
        texteA(p_, 92, yT, page_.card.familyName);
        p_.setFontBold(false);
        texteA(p_, xTextePrenom, yT, page_.card.firstName);
        texteA(p_, xTexteClasse, yT, page_.card.className);
        double yTextePeriode;
        if (page_.periodePerso) {
            p_.setFontSize(7);
            yTextePeriode = (deuxRangs ? 20 : 8) + 3 * mh;
        } else {
            p_.setFontSize(9);
            yTextePeriode = (deuxRangs ? 19 : 7) + 3 * mh;
        }
        texteA(p_, 240, yTextePeriode, QStringLiteral("   ") + page_.periode);
    }

    void entreeLegende(const QString& texte, int coupure, int32_t couleur, double x, double y) {
        p_.setForeColor(couleur);
        texteA(p_, x, y, texte.left(coupure));
        p_.setCurrentX(x);
        p_.setCurrentY(p_.currentY() + 1);
        p_.print(texte.mid(coupure));
    }

    void legende() {
        police(p_, "Small Fonts", 9, false);
        const QChar blanc = QLatin1Char(' ');
        if (!page_.masqueJaugeMax)
            entreeLegende(kLegendMaximum + blanc + page_.card.ages, 28, printer::kGreen, 5, 120);
        if (!page_.masqueJaugeMin)
            entreeLegende(kLegendMinimum + blanc + page_.card.ages, 32, printer::kOrange, 5, 163);
        if (!page_.masqueJaugeMoy)
            entreeLegende(kLegendAverage + blanc + page_.card.ages, 30, printer::kBlue, 5, 148);
        entreeLegende(kLegendLevel + blanc + page_.card.legendName, 18, printer::kRed, 84, 161);
    }

    void signatures() {
        police(p_, "MS Serif", 10, false);
        p_.setForeColor(printer::kBlack);
        texteA(p_, 114, 170, QStringLiteral("SIGNATURES"));
        texteA(p_, 99, 178, QStringLiteral("PARENTS"));
        texteA(p_, 135, 178, QStringLiteral("ENFANT"));
        p_.line(114, 174, 137, 174, printer::kBlack);
        p_.line(99, 182, 116, 182, printer::kBlack);
        p_.line(135, 182, 149, 182, printer::kBlack);
    }

    void imprimerLignes(const ColouredText& appreciation, int largeur, double x) {
        for (const LigneImprimee& ligne : DecouperTexte(appreciation.text, largeur)) {
            p_.setForeColor(appreciation.colorAt(ligne.debut));
            p_.print(ligne.texte);
            p_.setCurrentY(p_.currentY() + 1);
            p_.setCurrentX(x);
        }
    }

    void appreciations() {
        for (int i = 0; i < 10; ++i) {
            police(p_, "Small Fonts", 5, false);
            const double x = 5 + g_.dx(i);
            p_.setCurrentX(x);
            p_.setCurrentY(17 + g_.dy(i));
            imprimerLignes(page_.card.appreciations[size_t(i)], page_.reglages.nbreCarAprecs, x);
        }
        police(p_, "Small Fonts", 8, false);
        p_.setCurrentX(169);
        p_.setCurrentY(39);
        imprimerLignes(page_.card.generalAppreciation, page_.reglages.nbreCarAprecGrale, 169);
    }

    const ReportCardPage& page_;
    Printer& p_;
    Geometrie g_;
    int facteur_ = 1;
    int lmin_ = 0;
    int lmoy_ = 0;
};

} // namespace

ReglagesImpression lireReglagesImpression() {
    ReglagesImpression r;
    r.notesSur10 = readSetting(kFormatNote);
    r.zoom = pageValue(kZoom);
    if (const double z = formats::roundHalfEven(r.zoom, 0); z < 1 || z > 32767)
        r.zoom = kZoom.defaultValue;
    r.margeL = pageValue(kMargeL);
    r.margeH = pageValue(kMargeH);
    r.facLgeurCar = pageValue(kFacLgeurCar);
    r.etablissement = readSetting(kEtablissement);
    r.nbreCarAprecs = lineLength(kNbreCarAprecs);
    r.nbreCarAprecGrale = lineLength(kNbreCarAprecGrale);
    return r;
}

QString CouperAuMot(const QString& piece, const QString& suivant) {
    const QChar blanc = QLatin1Char(' ');
    if (suivant == QString(blanc) || !piece.contains(blanc))
        return piece;
    return piece.left(piece.lastIndexOf(blanc) + 1);
}

std::vector<LigneImprimee> DecouperTexte(const QString& texte, int largeur) {
    const int w = std::max(largeur, 2);
    std::vector<LigneImprimee> lignes;
    int debut = 0;
    const int fin = int(texte.size());
    while (debut < fin) {
        const int saut = int(texte.indexOf(kCrLf, debut));
        // A last line without CR LF is printed as it stands.
        const int longueur = (saut < 0 ? fin : saut) - debut;
        if (longueur < w) {
            lignes.push_back({texte.mid(debut, longueur), debut});
            debut += longueur + (saut < 0 ? 0 : 2);
        } else {
            const QString piece = CouperAuMot(texte.mid(debut, w - 1), texte.mid(debut + w - 1, 1));
            lignes.push_back({piece, debut});
            debut += int(piece.size());
        }
    }
    return lignes;
}

void PreparerImprimante(Printer& imprimante, const ReglagesImpression& reglages) {
    imprimante.setPrintQuality(printer::kQualityHigh);
    imprimante.setOrientation(printer::Orientation::Landscape);
    imprimante.setZoom(arrondi(reglages.zoom));
}

void ImprimerBilan(const ReportCardPage& page, Printer& imprimante) {
    Dessin(page, imprimante).toutDessiner();
}

int ImprimerCopies(const ReportCardPage& page, Printer& imprimante, int copies) {
    PreparerImprimante(imprimante, page.reglages);
    const int avant = imprimante.jobsEnded();
    const int n = std::max(copies, 1);
    for (int copie = 1; copie <= n && !imprimante.failed(); ++copie) {
        ImprimerBilan(page, imprimante);
        imprimante.endDoc();
    }
    return imprimante.jobsEnded() - avant;
}

} // namespace ovane
