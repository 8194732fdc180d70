#include "options/dialog/options_layout.h"

#include "shell/core/formats.h"

namespace ovane {

namespace {

// A hundredth of a client length, rounded half to even into a 16-bit value.
int16_t centieme(float longueur) {
    return formats::toInt16(static_cast<double>(longueur) / 100.0).value_or(0);
}

// 8 points for the reference width `reference`, in proportion to `largeur`.
double police(double largeur, double reference) {
    return 8.0 * largeur / reference;
}

PlaceControle place(const QString& nom, double l, double t, double w, double h, double f = 0,
                    int index = -1) {
    return PlaceControle{nom, index, QRectF(l, t, w, h), static_cast<float>(f)};
}

void pageBalises(DispositionOptions& d, double tabL, double tabT, double tabW, double tabH) {
    const double cw = d.cw, ch = d.ch;
    const double sw = 0.1123 * tabW, sh = 0.4602 * tabH;
    const double bw = 0.0713 * tabW, bh = 0.08304 * tabH;
    const double lw = 0.33 * tabW, lh = 0.055 * tabH;
    const double s1L = tabL + 3 * cw, s1T = tabT + 5 * ch;
    const double moyL = s1L + 10 * cw, moyT = tabT + 12 * ch;
    const double s2L = moyL + 25 * cw;
    const double minL = s2L + 10 * cw;
    const double l1T = tabT + 40 * ch;
    const double f = police(lw, 2420);
    d.page = {
        place(QStringLiteral("Slider1"), s1L, s1T, sw, sh),
        place(QStringLiteral("TxtMoy"), moyL, moyT, bw, bh),
        place(QStringLiteral("Slider2"), s2L, s1T, sw, sh),
        place(QStringLiteral("TxtMin"), minL, moyT, bw, bh),
        place(QStringLiteral("Label1"), tabL - 5 * cw, l1T, lw, lh, f),
        place(QStringLiteral("Label2"), tabL + 30 * cw, l1T, lw, lh, f),
    };
}

void pageDivers(DispositionOptions& d, double tabW, double tabH) {
    const double gauche = 0.043 * tabW;
    const double lblW = 0.6774 * tabW, h1 = 0.0588 * tabH, h2 = 0.0657 * tabH;
    const double chkL = 0.7487 * tabW, chkW = 0.0588 * tabW;
    const double fMarque = police(lblW, 3800);
    const double nbW = 0.773 * tabW, nbL = 0.8556 * tabW, boxW = 0.0668 * tabW;
    const double fNb = police(nbW, 4335), fBox = police(boxW, 495);
    const double hW = 0.3449 * tabW, corrL = 0.5561 * tabW;
    const double fCorr = police(hW, 1935), fCorrBox = police(boxW, 375);
    const double zoomW = 0.4733 * tabW;
    const double yMax = 0.1938 * tabH, yMin = 0.3045 * tabH, yMoy = 0.4152 * tabH;
    const double yNb = 0.5536 * tabH, yNbG = 0.6367 * tabH;
    const double yH = 0.7197 * tabH, yV = 0.8027 * tabH, yZoom = 0.8858 * tabH;
    d.page = {
        place(QStringLiteral("LblMax"), gauche, yMax, lblW, h1, fMarque),
        place(QStringLiteral("ChkMax"), chkL, yMax, chkW, h1),
        place(QStringLiteral("LblMin"), gauche, yMin, lblW, h1, fMarque),
        place(QStringLiteral("ChkMin"), chkL, yMin, chkW, h1),
        place(QStringLiteral("LblMoy"), gauche, yMoy, lblW, h1, fMarque),
        place(QStringLiteral("ChkMoy"), chkL, yMoy, chkW, h1),
        place(QStringLiteral("Label3"), gauche, yZoom, zoomW, h2, police(zoomW, 2655)),
        place(QStringLiteral("TxtZoom"), corrL, yZoom, boxW, h2, fBox),
        place(QStringLiteral("LblNbCar"), gauche, yNb, nbW, h2, fNb),
        place(QStringLiteral("LblNbCarG"), gauche, yNbG, nbW, h2, fNb),
        place(QStringLiteral("TxtNbCar"), nbL, yNb, boxW, h2, fBox),
        place(QStringLiteral("TxtNbCarG"), nbL, yNbG, boxW, h2, fBox),
        place(QStringLiteral("LblH"), gauche, yH, hW, h1, fCorr),
        place(QStringLiteral("LblV"), gauche, yV, hW, h1, fCorr),
        place(QStringLiteral("TxtH"), corrL, yH, boxW, h2, fCorrBox),
        place(QStringLiteral("TxtV"), corrL, yV, boxW, h2, fCorrBox),
    };
    d.aLigne = true;
    d.ligne1 = QLineF(0.2567 * tabW, 0.5259 * tabH, 0.7487 * tabW, 0.5259 * tabH);
}

void pageCoefficients(DispositionOptions& d, double tabL, double tabT, double tabW, double tabH) {
    const double cw = d.cw, ch = d.ch;
    const double nomW = 0.32353 * tabW, valW = 0.08913 * tabW, h = 0.0657 * tabH;
    const double nomL = tabL + 10 * cw;
    for (int i = 1; i <= 10; ++i) {
        const double t = tabT + 5.0 * i * ch;
        d.page.push_back(place(QStringLiteral("CoefMat"), nomL, t, nomW, h, police(nomW, 1815), i));
        d.page.push_back(
            place(QStringLiteral("ValCoefMat"), nomL + 20 * cw, t, valW, h, police(valW, 500), i));
    }
    const double chkW = 0.2166 * tabW;
    d.page.push_back(place(QStringLiteral("ChkFormatNote"), tabL - 10 * cw, tabT + 20 * ch, chkW,
                           0.0588 * tabH, police(chkW, 1215)));
}

void pageTrimestres(DispositionOptions& d, double tabW, double tabH) {
    const double h = 0.0657 * tabH;
    const double trimW = 0.281 * tabW, debW = 0.1096 * tabW, boxW = 0.1952 * tabW;
    const double finW = 0.0668 * tabW;
    const double fTrim = police(trimW, 1575), fDeb = police(debW, 615);
    const double fBox = police(boxW, 1095), fFin = police(finW, 375);
    const double yTrim[] = {0.1384, 0.4152, 0.6644};
    const double yLigne[] = {0.249, 0.5259, 0.7751};
    for (int k = 1; k <= 3; ++k) {
        const double y = yLigne[k - 1] * tabH;
        const QString n = QString::number(k);
        d.page.push_back(place(QStringLiteral("LblDebut") + n, 0.1283 * tabW, y, debW, h, fDeb));
        d.page.push_back(place(QStringLiteral("TxtDebut") + n, 0.2567 * tabW, y, boxW, h, fBox));
        d.page.push_back(place(QStringLiteral("LblTrim") + n, 0.4064 * tabW, yTrim[k - 1] * tabH,
                               trimW, h, fTrim));
        d.page.push_back(place(QStringLiteral("LblFin") + n, 0.5775 * tabW, y, finW, h, fFin));
        d.page.push_back(place(QStringLiteral("TxtFin") + n, 0.6631 * tabW, y, boxW, h, fBox));
    }
    const double exT = 0.8858 * tabH, exH = 0.0588 * tabH;
    d.page.push_back(place(QStringLiteral("LblEx1"), 0.1711 * tabW, exT, trimW, exH, fTrim));
    d.page.push_back(place(QStringLiteral("LblEx2"), 0.5989 * tabW, exT, trimW, exH, fTrim));
}

} // namespace

const PlaceControle* DispositionOptions::trouver(const QString& nom, int index) const {
    for (const PlaceControle& p : page)
        if (p.nom == nom && p.index == index)
            return &p;
    return nullptr;
}

DispositionOptions calculerDisposition(float largeur, float hauteur, float largeurClient,
                                       float hauteurClient, int page) {
    DispositionOptions d;
    d.cw = centieme(largeurClient);
    d.ch = centieme(hauteurClient);
    const double W = largeur, H = hauteur;
    const double tabW = 0.7377 * W, tabH = 0.61884 * H, tabT = 0.0685 * H;
    const double tabL = (W - tabW) / 2;
    d.onglets = QRectF(tabL, tabT, tabW, tabH);

    const double bw = 0.144 * W, bh = 0.0535 * H;
    const double f = police(bw, 1095);
    const double okT = tabT + tabH + 8.0 * d.ch, okL = tabL + 10.0 * d.cw;
    d.ok = place(QStringLiteral("cmdOK"), okL, okT, bw, bh, f);
    d.annuler = place(QStringLiteral("cmdCancel"), okL + 20.0 * d.cw, okT, bw, bh, f);
    d.appliquer = place(QStringLiteral("cmdApply"), okL + 40.0 * d.cw, okT, bw, bh, f);

    switch (page) {
    case 0:
        pageBalises(d, tabL, tabT, tabW, tabH);
        break;
    case 1:
        pageDivers(d, tabW, tabH);
        break;
    case 2:
        pageCoefficients(d, tabL, tabT, tabW, tabH);
        break;
    case 3:
        pageTrimestres(d, tabW, tabH);
        break;
    default:
        break;
    }
    return d;
}

} // namespace ovane
