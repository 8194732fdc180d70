#include "options_fixture.h"

#include "options/dialog/options_layout.h"

using namespace ovane;
using namespace ovane::test;

namespace {

// The ten subject rows of the page "Coefficients" stand where the layout puts them in the
// tab control, all inside the visible page.
void checkCoefficients(frmOptions* f) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    ASSERT_EQ(tabs(f)->currentIndex(), frmOptions::CoefficientsTab);
    const OptionsLayout d = optionsLayout(f->Width(), f->Height(), f->ScaleWidth(),
                                          f->ScaleHeight(), frmOptions::CoefficientsTab);
    const QWidget* page = tabs(f)->currentWidget();
    for (int i = 1; i <= 10; ++i) {
        const QRectF expected = d.find(QStringLiteral("CoefMat"), i)->rect;
        const QPoint inTabControl =
            control<forms::Label>(*f, "CoefMat", i)->mapTo(tabs(f), QPoint(0, 0));
        EXPECT_NEAR(inTabControl.y(), forms::twipsToPixelsY(float(expected.y())), 1)
            << "CoefMat(" << i << ")";
        EXPECT_TRUE(page->rect().contains(control<forms::Label>(*f, "CoefMat", i)->geometry()))
            << "CoefMat(" << i << ")";
        EXPECT_TRUE(page->rect().contains(box(f, "ValCoefMat", i)->geometry()))
            << "ValCoefMat(" << i << ")";
    }
}

} // namespace

// At every opening the dialog lays out its front page, "Coefficients", so that the last row
// ("Art plastique") shows without another page being brought to the front first.
TEST_F(OptionsTest, TheFrontPageIsLaidOutInTheTabControlAtEveryOpening) {
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        checkCoefficients(openDialog());
        forms::unloadAllForms(forms::UnloadMode::FromCode);
    }
}

// The dialog is a window of its own: what it saves at its close ("Options_Width"...) is what
// it restores at the next opening, its outer frame, whatever the frame the platform draws.
TEST_F(OptionsTest, ItsPlacementIsTheSameOverOpeningsAndMoves) {
    QStringList placements;
    for (int opening = 1; opening <= 4; ++opening) {
        frmOptions* f = openDialog();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        f->move(f->pos() + QPoint(8, 4)); // the teacher moves it a little
        QCoreApplication::processEvents();
        responder_.answer(forms::MsgResult::No); // closed by its close box, nothing to save
        f->close();
        ASSERT_FALSE(f->isLoaded());
        placements << test::storedSetting(QStringLiteral("Options_Width"), {}) + "x" +
                          test::storedSetting(QStringLiteral("Options_Height"), {});
    }
    placements.removeDuplicates();
    EXPECT_EQ(placements.size(), 1) << placements.join(", ").toStdString();
    EXPECT_EQ(placements.first(), "8400x7200"); // 0.7 and 0.6 of the 12000 twips main window
}
