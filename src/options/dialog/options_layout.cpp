/*
 * Computes, from the form's size, where the options dialog puts its tab control, its three buttons
 * and the controls of one tab page, with font sizes that grow with each control's width. cw and
 * ch, a hundredth of the client width and height, serve as offset steps. The buttons and tab
 * rectangle are fractions of the form, and one page helper, chosen by the page index, appends that
 * page's ControlPlace entries for lookup with find.
 */
#include "options/dialog/options_layout.h"

#include "shell/core/formats.h"

namespace ovane {

namespace {

// A hundredth of a client length, rounded half to even into a 16-bit value.
int16_t hundredth(float length) {
    // With a client width of 9000, cw is 90. When toInt16 gives no value the step falls back to 0,
    // and every cw or ch offset collapses.
    return formats::toInt16(static_cast<double>(length) / 100.0).value_or(0);
}

// 8 points at the width `referenceWidth`, in proportion to `width`.
double scaledFont(double width, double referenceWidth) {
    // The reference width is the control width at which the font is 8 points: scaledFont(1210,
    // 2420) gives 4, and scaledFont(4840, 2420) gives 16.
    return 8.0 * width / referenceWidth;
}

// An index of -1 marks a control outside any array, and find compares it as well as the name.
ControlPlace place(const QString& name, double l, double t, double w, double h, double f = 0,
                   int index = -1) {
    return ControlPlace{name, index, QRectF(l, t, w, h), static_cast<float>(f)};
}

void layLevelsPage(OptionsLayout& d, double tabL, double tabT, double tabW, double tabH) {
    const double cw = d.cw, ch = d.ch;
    // The levels page adds tabL, tabT and cw/ch steps to its positions, whereas the misc and
    // trimester pages use fractions of the tab size alone.
    const double sw = 0.1123 * tabW, sh = 0.4602 * tabH;
    const double bw = 0.0713 * tabW, bh = 0.08304 * tabH;
    const double lw = 0.33 * tabW, lh = 0.055 * tabH;
    const double s1L = tabL + 3 * cw, s1T = tabT + 5 * ch;
    const double moyL = s1L + 10 * cw, moyT = tabT + 12 * ch;
    const double s2L = moyL + 25 * cw;
    const double minL = s2L + 10 * cw;
    const double l1T = tabT + 40 * ch;
    const double f = scaledFont(lw, 2420);
    d.page = {
        place(QStringLiteral("Slider1"), s1L, s1T, sw, sh),
        place(QStringLiteral("TxtMoy"), moyL, moyT, bw, bh),
        place(QStringLiteral("Slider2"), s2L, s1T, sw, sh),
        place(QStringLiteral("TxtMin"), minL, moyT, bw, bh),
        place(QStringLiteral("Label1"), tabL - 5 * cw, l1T, lw, lh, f),
        place(QStringLiteral("Label2"), tabL + 30 * cw, l1T, lw, lh, f),
    };
}

void layMiscPage(OptionsLayout& d, double tabW, double tabH) {
    const double left = 0.043 * tabW;
    const double lblW = 0.6774 * tabW, h1 = 0.0588 * tabH, h2 = 0.0657 * tabH;
    const double chkL = 0.7487 * tabW, chkW = 0.0588 * tabW;
    const double fMarkers = scaledFont(lblW, 3800);
    const double nbW = 0.773 * tabW, nbL = 0.8556 * tabW, boxW = 0.0668 * tabW;
    const double fNb = scaledFont(nbW, 4335), fBox = scaledFont(boxW, 495);
    const double hW = 0.3449 * tabW, corrL = 0.5561 * tabW;
    const double fCorr = scaledFont(hW, 1935), fCorrBox = scaledFont(boxW, 375);
    const double zoomW = 0.4733 * tabW;
    // Rows go from top to bottom in the order Max, Min, Moy, then the two line lengths, the two
    // corrections and the zoom.
    const double yMax = 0.1938 * tabH, yMin = 0.3045 * tabH, yMoy = 0.4152 * tabH;
    const double yNb = 0.5536 * tabH, yNbG = 0.6367 * tabH;
    const double yH = 0.7197 * tabH, yV = 0.8027 * tabH, yZoom = 0.8858 * tabH;
    d.page = {
        place(QStringLiteral("LblMax"), left, yMax, lblW, h1, fMarkers),
        place(QStringLiteral("ChkMax"), chkL, yMax, chkW, h1),
        place(QStringLiteral("LblMin"), left, yMin, lblW, h1, fMarkers),
        place(QStringLiteral("ChkMin"), chkL, yMin, chkW, h1),
        place(QStringLiteral("LblMoy"), left, yMoy, lblW, h1, fMarkers),
        place(QStringLiteral("ChkMoy"), chkL, yMoy, chkW, h1),
        place(QStringLiteral("Label3"), left, yZoom, zoomW, h2, scaledFont(zoomW, 2655)),
        place(QStringLiteral("TxtZoom"), corrL, yZoom, boxW, h2, fBox),
        place(QStringLiteral("LblNbCar"), left, yNb, nbW, h2, fNb),
        place(QStringLiteral("LblNbCarG"), left, yNbG, nbW, h2, fNb),
        place(QStringLiteral("TxtNbCar"), nbL, yNb, boxW, h2, fBox),
        place(QStringLiteral("TxtNbCarG"), nbL, yNbG, boxW, h2, fBox),
        place(QStringLiteral("LblH"), left, yH, hW, h1, fCorr),
        place(QStringLiteral("LblV"), left, yV, hW, h1, fCorr),
        place(QStringLiteral("TxtH"), corrL, yH, boxW, h2, fCorrBox),
        place(QStringLiteral("TxtV"), corrL, yV, boxW, h2, fCorrBox),
    };
    d.hasLine = true;
    // The line is horizontal at 0.5259 of the tab height, between the Moy row (0.4152) and the
    // first line-length row (0.5536), and ends at the checkboxes' left edge.
    d.line1 = QLineF(0.2567 * tabW, 0.5259 * tabH, 0.7487 * tabW, 0.5259 * tabH);
}

void layCoefficientsPage(OptionsLayout& d, double tabL, double tabT, double tabW, double tabH) {
    const double cw = d.cw, ch = d.ch;
    const double nameW = 0.32353 * tabW, valW = 0.08913 * tabW, h = 0.0657 * tabH;
    const double nameL = tabL + 10 * cw;
    for (int i = 1; i <= 10; ++i) {
        // Row i is 5*i steps below the tab top: with ch = 60, subject 1 is 300 below and subject
        // 10 is 3000 below.
        const double t = tabT + 5.0 * i * ch;
        d.page.push_back(
            place(QStringLiteral("CoefMat"), nameL, t, nameW, h, scaledFont(nameW, 1815), i));
        d.page.push_back(place(QStringLiteral("ValCoefMat"), nameL + 20 * cw, t, valW, h,
                               scaledFont(valW, 500), i));
    }
    const double chkW = 0.2166 * tabW;
    d.page.push_back(place(QStringLiteral("ChkFormatNote"), tabL - 10 * cw, tabT + 20 * ch, chkW,
                           0.0588 * tabH, scaledFont(chkW, 1215)));
}

void layTrimestersPage(OptionsLayout& d, double tabW, double tabH) {
    const double h = 0.0657 * tabH;
    const double trimW = 0.281 * tabW, startW = 0.1096 * tabW, boxW = 0.1952 * tabW;
    const double finW = 0.0668 * tabW;
    const double fTrim = scaledFont(trimW, 1575), fStart = scaledFont(startW, 615);
    const double fBox = scaledFont(boxW, 1095), fFin = scaledFont(finW, 375);
    const double yTrim[] = {0.1384, 0.4152, 0.6644};
    const double yRow[] = {0.249, 0.5259, 0.7751};
    for (int k = 1; k <= 3; ++k) {
        const double y = yRow[k - 1] * tabH;
        const QString n = QString::number(k);
        // Trimester controls are named with their number appended ("TxtDebut2") and keep index -1,
        // so find must be asked for the suffixed name, not for an index.
        d.page.push_back(
            place(QStringLiteral("LblDebut") + n, 0.1283 * tabW, y, startW, h, fStart));
        d.page.push_back(place(QStringLiteral("TxtDebut") + n, 0.2567 * tabW, y, boxW, h, fBox));
        // Each trimester title sits above its row: for trimester 2 the title is at 0.4152 of the
        // tab height and the boxes at 0.5259.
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

// Returns the first entry whose name and index both match. The pointer is into page, so it stays
// valid only while the layout lives and its page vector is unchanged.
const ControlPlace* OptionsLayout::find(const QString& name, int index) const {
    for (const ControlPlace& p : page)
        if (p.name == name && p.index == index)
            return &p;
    return nullptr;
}

OptionsLayout optionsLayout(float width, float height, float clientWidth, float clientHeight,
                            int page) {
    OptionsLayout d;
    d.cw = hundredth(clientWidth);
    d.ch = hundredth(clientHeight);
    const double W = width, H = height;
    const double tabW = 0.7377 * W, tabH = 0.61884 * H, tabT = 0.0685 * H;
    // The tab control is centred horizontally: with W = 10000, tabW is 7377 and tabL is 1311.5.
    const double tabL = (W - tabW) / 2;
    d.tabs = QRectF(tabL, tabT, tabW, tabH);

    const double bw = 0.144 * W, bh = 0.0535 * H;
    const double f = scaledFont(bw, 1095);
    // The buttons stand 8 steps below the tab control and 20 steps apart: OK first, then Cancel,
    // then Apply.
    const double okT = tabT + tabH + 8.0 * d.ch, okL = tabL + 10.0 * d.cw;
    d.ok = place(QStringLiteral("cmdOK"), okL, okT, bw, bh, f);
    d.cancel = place(QStringLiteral("cmdCancel"), okL + 20.0 * d.cw, okT, bw, bh, f);
    d.apply = place(QStringLiteral("cmdApply"), okL + 40.0 * d.cw, okT, bw, bh, f);

    // An index outside 0 to 3 leaves page empty. Only the misc page sets hasLine and line1.
    switch (page) {
    case 0:
        layLevelsPage(d, tabL, tabT, tabW, tabH);
        break;
    case 1:
        layMiscPage(d, tabW, tabH);
        break;
    case 2:
        layCoefficientsPage(d, tabL, tabT, tabW, tabH);
        break;
    case 3:
        layTrimestersPage(d, tabW, tabH);
        break;
    default:
        break;
    }
    return d;
}

} // namespace ovane
