#include "options_fixture.h"

#include "options/dialog/options_layout.h"

using namespace ovane;
using ovane::test::OptionsTest;

namespace {

// The ten subject rows of the page "Coefficients" stand where the layout puts them in the
// tab control, all inside the visible page.
void verifierCoefficients(frmOptions* f) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    ASSERT_EQ(f->SSTab1->currentIndex(), frmOptions::Coefficients);
    const DispositionOptions d = calculerDisposition(f->Width(), f->Height(), f->ScaleWidth(),
                                                     f->ScaleHeight(), frmOptions::Coefficients);
    const QWidget* page = f->SSTab1->currentWidget();
    for (int i = 1; i <= 10; ++i) {
        const QRectF attendu = d.trouver(QStringLiteral("CoefMat"), i)->rect;
        const QPoint dansOnglets = f->CoefMat[i]->mapTo(f->SSTab1, QPoint(0, 0));
        EXPECT_NEAR(dansOnglets.y(), forms::twipsToPixelsY(float(attendu.y())), 1)
            << "CoefMat(" << i << ")";
        EXPECT_TRUE(page->rect().contains(f->CoefMat[i]->geometry())) << "CoefMat(" << i << ")";
        EXPECT_TRUE(page->rect().contains(f->ValCoefMat[i]->geometry()))
            << "ValCoefMat(" << i << ")";
    }
}

} // namespace

// At every opening the dialog lays out its front page, "Coefficients", so that the last row
// ("Art plastique") shows without another page being brought to the front first.
TEST_F(OptionsTest, TheFrontPageIsLaidOutInTheTabControlAtEveryOpening) {
    for (int ouverture = 1; ouverture <= 3; ++ouverture) {
        SCOPED_TRACE(ouverture);
        verifierCoefficients(ouvrir());
        forms::unloadAllForms(forms::UnloadMode::FromCode);
    }
}
