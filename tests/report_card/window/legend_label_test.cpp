#include "card_fixture.h"

#include "platform/forms/twips.h"

#include <QFontMetrics>
#include <QImage>
#include <QStyle>
#include <vector>

using namespace ovane;
using namespace ovane::test;

namespace {

// A run of rows holding ink, in the card's coordinates.
struct Band {
    int top, bottom;
    int right; // the rightmost inked column, in the card's coordinates
};

// The bands of text a label shows, top to bottom, as it paints itself.
std::vector<Band> bands(QWidget* label) {
    const QImage image = label->grab().toImage();
    const QPoint origin = label->geometry().topLeft();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    std::vector<Band> result;
    bool inBand = false;
    for (int y = 0; y < image.height(); ++y) {
        int right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(background) - 60)
                right = x;
        if (right >= 0 && !inBand)
            result.push_back({origin.y() + y, origin.y() + y, origin.x() + right});
        if (right >= 0) {
            result.back().bottom = origin.y() + y;
            result.back().right = std::max(result.back().right, origin.x() + right);
        }
        inBand = right >= 0;
    }
    return result;
}

class Legend : public CardTest {};

} // namespace

// Each legend ends in "pour un enfant de" and its age completes the sentence on the same
// line, right after it: the legend shows all of its lines inside its rectangle, the age sits
// on the last of them and the legend's text stops before the age begins.
TEST_F(Legend, EachAgeStandsOnTheLastLineOfItsLegend) {
    openCard();
    card->resize(forms::twipsToPixelsX(11760), forms::twipsToPixelsY(7200));
    card->Form_Resize();
    loadPupilNamed(QStringLiteral("MARTIN"));
    ASSERT_FALSE(control<forms::Label>(*card, "AgeMax")->text().isEmpty());

    const struct {
        forms::Label* legend;
        forms::Label* age;
        size_t lines;
    } pairs[] = {
        {control<forms::Label>(*card, "LabelMax"), control<forms::Label>(*card, "AgeMax"), 2},
        {control<forms::Label>(*card, "LabelCapa"), control<forms::Label>(*card, "AgeMoy"), 2},
        {control<forms::Label>(*card, "LabelMin"), control<forms::Label>(*card, "AgeMin"), 3},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.legend->objectName().toStdString());
        const std::vector<Band> legend = bands(p.legend);
        const std::vector<Band> age = bands(p.age);
        ASSERT_EQ(legend.size(), p.lines) << "every line of the legend shows";
        ASSERT_EQ(age.size(), 1u);
        const Band& last = legend.back();
        const int ageMiddle = (age[0].top + age[0].bottom) / 2;
        EXPECT_GE(ageMiddle, last.top) << "the age is on the legend's last line";
        EXPECT_LE(ageMiddle, last.bottom) << "the age is on the legend's last line";
        EXPECT_LT(last.right,
                  p.age->geometry().left() + p.age->fontMetrics().leftBearing(p.age->text()[0]) + 1)
            << "the legend stops before the age";
        // The age text fits its own label.
        EXPECT_LE(p.age->fontMetrics().horizontalAdvance(p.age->text()),
                  p.age->contentsRect().width());
    }
}
