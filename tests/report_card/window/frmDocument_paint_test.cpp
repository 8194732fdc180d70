#include "card_fixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace ovane;
using namespace ovane::test;

namespace {

// Pixels of `image` close to `color`, in the rows from `top` to `bottom` (fractions of height).
int pixels(const QImage& image, QColor color, double top = 0, double bottom = 1) {
    int n = 0;
    for (int y = static_cast<int>(top * image.height()); y < bottom * image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) < 60 && std::abs(c.green() - color.green()) < 60 &&
                std::abs(c.blue() - color.blue()) < 60)
                ++n;
        }
    return n;
}

} // namespace

// What the teacher sees on the shown card once a pupil is loaded.
TEST_F(CardTest, ShownCardPaintsGaugesAndPlaceholders) {
    addMark(martin, makeDate(1, 10, 1999), 1, 12.5);
    openCard();
    card->Show();
    QApplication::processEvents();
    loadPupilNamed("MARTIN");
    QApplication::processEvents();

    // Gauge 1 at 12.5 / 20 is red from the bottom up to about 62 %, white above.
    const QImage gauge = Gauge(1)->grab().toImage();
    EXPECT_GT(pixels(gauge, Qt::red, 0.5, 0.95), 0);
    EXPECT_EQ(pixels(gauge, Qt::red, 0.05, 0.3), 0);

    // The blue placeholder of a subject without marks is painted, not only stored.
    const QImage box = RichTextBox(3)->grab().toImage();
    EXPECT_GT(pixels(box, Qt::blue), 10);
    const QImage empty = RichTextBox(1)->grab().toImage();
    EXPECT_EQ(pixels(empty, Qt::blue), 0);
}

// The list and the OK button reach their handlers as the teacher uses them.
TEST_F(CardTest, ButtonAndListReachTheirHandlers) {
    addMark(durand, makeDate(1, 10, 1999), 2, 14);
    openCard();
    card->Show();
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card.get()));
    // The teacher's first click on the list fills it.
    QTest::mouseClick(Combo1(), Qt::LeftButton);
    QApplication::processEvents();
    Combo1()->hidePopup();
    // filled by Combo1_GotFocus
    ASSERT_EQ(Combo1()->ListCount(), 2);
    Combo1()->setText("DURAND");
    QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);
    EXPECT_EQ(control<forms::TextBox>(*card, "TextPrenom")->text(), "Léa");
    EXPECT_EQ(lblMoy(2)->text(), "14.0");
}
