#include "options_fixture.h"

#include "options/dialog/options_layout.h"

using namespace ovane;
using ovane::test::OptionsTest;

namespace {

void attendRect(const QRectF& r, double l, double t, double w, double h, const char* quoi) {
    EXPECT_NEAR(r.x(), l, 0.1) << quoi;
    EXPECT_NEAR(r.y(), t, 0.1) << quoi;
    if (w >= 0) {
        EXPECT_NEAR(r.width(), w, 0.1) << quoi;
    }
    if (h >= 0) {
        EXPECT_NEAR(r.height(), h, 0.1) << quoi;
    }
}

const PlaceControle& at(const DispositionOptions& d, const char* nom, int index = -1) {
    const PlaceControle* p = d.trouver(QString::fromLatin1(nom), index);
    if (!p)
        throw std::runtime_error(nom);
    return *p;
}

} // namespace

// A window of 7485 x 6600 twips with a client area of 7365 x 6210.
TEST(DispositionOptions, TabControlAndButtons) {
    const DispositionOptions d = calculerDisposition(7485, 6600, 7365, 6210, 2);
    EXPECT_EQ(d.cw, 74);
    EXPECT_EQ(d.ch, 62);
    attendRect(d.onglets, 981.66, 452.1, 5521.68, 4084.34, "SSTab1");
    attendRect(d.ok.rect, 1721.66, 5032.44, 1077.84, 353.1, "cmdOK");
    EXPECT_NEAR(d.annuler.rect.x(), 3201.66, 0.1);
    EXPECT_NEAR(d.appliquer.rect.x(), 4681.66, 0.1);
    EXPECT_EQ(d.annuler.rect.y(), d.ok.rect.y());
    EXPECT_EQ(d.appliquer.rect.size(), d.ok.rect.size());
    for (const PlaceControle* b : {&d.ok, &d.annuler, &d.appliquer})
        EXPECT_NEAR(b->police, 7.87, 0.01);
    // A half hundredth goes to the even neighbour.
    EXPECT_EQ(calculerDisposition(7450, 6650, 7450, 6650, 0).cw, 74);
    EXPECT_EQ(calculerDisposition(7450, 6650, 7450, 6650, 0).ch, 66);
}

TEST(DispositionOptions, PageZeroTheTwoSliders) {
    const DispositionOptions d = calculerDisposition(7485, 6600, 7365, 6210, 0);
    attendRect(at(d, "Slider1").rect, 1203.66, 762.1, 620.1, 1879.6, "Slider1");
    attendRect(at(d, "TxtMoy").rect, 1943.66, 1196.1, -1, -1, "TxtMoy");
    attendRect(at(d, "Slider2").rect, 3793.66, 762.1, 620.1, 1879.6, "Slider2");
    attendRect(at(d, "TxtMin").rect, 4533.66, 1196.1, -1, -1, "TxtMin");
    attendRect(at(d, "Label1").rect, 611.66, 2932.1, 1822.15, -1, "Label1");
    EXPECT_NEAR(at(d, "Label1").police, 6.02, 0.01);
    EXPECT_NEAR(at(d, "Label2").rect.x(), 3201.66, 0.1);
    EXPECT_EQ(at(d, "Label2").police, at(d, "Label1").police);
    EXPECT_EQ(at(d, "TxtMoy").police, 0); // keeps its bold 9.75
    EXPECT_FALSE(d.trouver("LblMax")) << "only the page in front";
}

TEST(DispositionOptions, PageOneMarkersAndPrintSettings) {
    const DispositionOptions d = calculerDisposition(7485, 6600, 7365, 6210, 1);
    attendRect(at(d, "LblMax").rect, 237.43, 791.54, 3740.4, 240.2, "LblMax");
    EXPECT_NEAR(at(d, "LblMax").police, 7.87, 0.01);
    EXPECT_NEAR(at(d, "TxtZoom").rect.width(), 368.85, 0.1);
    EXPECT_NEAR(at(d, "TxtZoom").police, 5.96, 0.01);
    EXPECT_EQ(at(d, "ChkMin").rect.x(), at(d, "ChkMax").rect.x());
    EXPECT_EQ(at(d, "ChkMoy").rect.y(), at(d, "LblMoy").rect.y());
    EXPECT_EQ(at(d, "ChkMax").police, 0);
    EXPECT_EQ(at(d, "LblNbCarG").police, at(d, "LblNbCar").police);
    EXPECT_EQ(at(d, "TxtNbCarG").police, at(d, "TxtNbCar").police);
    EXPECT_EQ(at(d, "LblH").police, at(d, "LblV").police);
    EXPECT_NEAR(at(d, "LblV").police, 8.0 * 0.3449 * 5521.68 / 1935, 1e-3);
    EXPECT_EQ(at(d, "TxtH").police, at(d, "TxtV").police);
    EXPECT_NEAR(at(d, "TxtV").police, 8.0 * 0.0668 * 5521.68 / 375, 1e-3);
    ASSERT_TRUE(d.aLigne);
    EXPECT_NEAR(d.ligne1.x1(), 0.2567 * 5521.68, 0.1);
    EXPECT_NEAR(d.ligne1.x2(), 0.7487 * 5521.68, 0.1);
    EXPECT_EQ(d.ligne1.y1(), d.ligne1.y2());
}

TEST(DispositionOptions, PageTwoOneColumnOfSubjects) {
    const DispositionOptions d = calculerDisposition(7485, 6600, 7365, 6210, 2);
    attendRect(at(d, "CoefMat", 1).rect, 1721.66, 762.1, 1786.4, -1, "CoefMat(1)");
    EXPECT_NEAR(at(d, "CoefMat", 10).rect.y(), 3552.1, 0.1);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_NEAR(at(d, "ValCoefMat", i).rect.x(), 3201.66, 0.1);
        EXPECT_NEAR(at(d, "ValCoefMat", i).rect.width(), 492.15, 0.1);
        EXPECT_NEAR(at(d, "CoefMat", i).rect.y() - at(d, "CoefMat", 1).rect.y(), (i - 1) * 310,
                    0.1);
        EXPECT_NEAR(at(d, "CoefMat", i).police, 7.87, 0.01);
        EXPECT_NEAR(at(d, "ValCoefMat", i).police, 7.87, 0.01);
    }
    attendRect(at(d, "ChkFormatNote").rect, 241.66, 1692.1, 1196.0, -1, "ChkFormatNote");
    EXPECT_NEAR(at(d, "ChkFormatNote").police, 7.87, 0.01);
}

TEST(DispositionOptions, PageThreeTrimesterRowsAndOutOfRangeIndex) {
    const DispositionOptions d = calculerDisposition(7485, 6600, 7365, 6210, 3);
    const double tabW = 5521.68, tabH = 4084.34;
    const double rows[] = {0.249, 0.5259, 0.7751}, trims[] = {0.1384, 0.4152, 0.6644};
    for (int k = 1; k <= 3; ++k) {
        const QByteArray n = QByteArray::number(k);
        const double y = rows[k - 1] * tabH;
        attendRect(at(d, "LblDebut" + n).rect, 0.1283 * tabW, y, 0.1096 * tabW, 0.0657 * tabH,
                   "LblDebut");
        attendRect(at(d, "TxtDebut" + n).rect, 0.2567 * tabW, y, 0.1952 * tabW, -1, "TxtDebut");
        attendRect(at(d, "LblFin" + n).rect, 0.5775 * tabW, y, -1, -1, "LblFin");
        attendRect(at(d, "TxtFin" + n).rect, 0.6631 * tabW, y, -1, -1, "TxtFin");
        attendRect(at(d, "LblTrim" + n).rect, 0.4064 * tabW, trims[k - 1] * tabH, 0.281 * tabW,
                   0.0657 * tabH, "LblTrim");
        EXPECT_EQ(at(d, "TxtFin" + n).police, at(d, "TxtDebut1").police);
        EXPECT_EQ(at(d, "LblTrim" + n).police, at(d, "LblTrim1").police);
    }
    EXPECT_NEAR(at(d, "TxtDebut1").police, 8.0 * 0.1952 * tabW / 1095, 1e-3);
    EXPECT_EQ(at(d, "LblEx2").police, at(d, "LblTrim1").police);
    EXPECT_EQ(at(d, "LblEx2").rect.y(), at(d, "LblEx1").rect.y());

    const DispositionOptions autre = calculerDisposition(7485, 6600, 7365, 6210, 7);
    EXPECT_TRUE(autre.page.empty());
    EXPECT_FALSE(autre.aLigne);
    EXPECT_EQ(autre.ok.rect, d.ok.rect);
}

// The window applies the layout: the tab control and buttons in its client area, the
// page controls relative to the tab control, fonts as computed.
TEST_F(OptionsTest, WindowPlacesThePageInFrontAndOnlyIt) {
    frmOptions* f = ouvrir();
    f->SSTab1->setCurrentIndex(frmOptions::Divers);
    f->Move(1000, 1000, 9000, 7500);
    QApplication::processEvents();
    const DispositionOptions d1 =
        calculerDisposition(f->Width(), f->Height(), f->ScaleWidth(), f->ScaleHeight(), 1);
    attendRect(QRectF(forms::twipsLeft(f->SSTab1), forms::twipsTop(f->SSTab1),
                      forms::twipsWidth(f->SSTab1), forms::twipsHeight(f->SSTab1)),
               d1.onglets.x(), d1.onglets.y(), d1.onglets.width(), d1.onglets.height(), "SSTab1");
    attendRect(QRectF(forms::twipsLeft(f->cmdApply), forms::twipsTop(f->cmdApply), 0, 0),
               d1.appliquer.rect.x(), d1.appliquer.rect.y(), -1, -1, "cmdApply");
    const QRectF zoom = f->rectDansOnglets(f->TxtZoom);
    attendRect(zoom, at(d1, "TxtZoom").rect.x(), at(d1, "TxtZoom").rect.y(),
               at(d1, "TxtZoom").rect.width(), at(d1, "TxtZoom").rect.height(), "TxtZoom");
    EXPECT_NEAR(forms::fontSize(f->TxtZoom), at(d1, "TxtZoom").police, 1e-3);
    EXPECT_NEAR(forms::fontSize(f->cmdCancel), forms::fontSize(f->cmdOK), 1e-6);
    EXPECT_NEAR(forms::fontSize(f->cmdApply), forms::fontSize(f->cmdOK), 1e-6);

    // Resized while "Divers" is in front, then "Trimestres" brought forward: page 3 is laid
    // out at the new size and page 1 keeps the layout it had.
    f->Move(1000, 1000, 7500, 6600);
    QApplication::processEvents();
    const QRectF zoomAvant = f->rectDansOnglets(f->TxtZoom);
    const float fontLblMax = forms::fontSize(f->LblMax);
    f->Move(1000, 1000, 10000, 8000);
    QApplication::processEvents();
    const QRectF debutAvant = f->rectDansOnglets(f->TxtDebut[1]);
    f->SSTab1->setCurrentIndex(frmOptions::Trimestres); // as the user's click does
    const DispositionOptions d3 =
        calculerDisposition(f->Width(), f->Height(), f->ScaleWidth(), f->ScaleHeight(), 3);
    const QRectF debut = f->rectDansOnglets(f->TxtDebut[1]);
    EXPECT_NE(debut, debutAvant);
    attendRect(debut, at(d3, "TxtDebut1").rect.x(), at(d3, "TxtDebut1").rect.y(),
               at(d3, "TxtDebut1").rect.width(), -1, "TxtDebut1");
    EXPECT_NEAR(forms::fontSize(f->LblEx1), at(d3, "LblTrim1").police, 1e-3);
    f->SSTab1->setCurrentIndex(frmOptions::Balises);
    f->Move(1000, 1000, 7500, 6600); // page 1 is not in front: it keeps its 10000 layout
    QApplication::processEvents();
    EXPECT_NE(f->rectDansOnglets(f->TxtZoom), zoomAvant);
    EXPECT_NE(forms::fontSize(f->LblMax), fontLblMax);
}

TEST_F(OptionsTest, MinimisedWindowIsNotLaidOut) {
    frmOptions* f = ouvrir();
    f->setWindowStateTo(forms::FormWindowState::Minimized);
    QApplication::processEvents();
    ASSERT_TRUE(f->isMinimized());
    forms::setTwipsWidth(f->SSTab1, 600);
    f->Form_Resize();
    EXPECT_EQ(forms::twipsWidth(f->SSTab1), 600);
    f->setWindowStateTo(forms::FormWindowState::Normal);
    QApplication::processEvents();
    f->Form_Resize();
    EXPECT_NE(forms::twipsWidth(f->SSTab1), 600);
}
