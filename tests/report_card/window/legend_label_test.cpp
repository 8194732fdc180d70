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
struct Bande {
    int haut, bas;
    int droite; // the rightmost inked column, in the card's coordinates
};

// The bands of text a label shows, top to bottom, as it paints itself.
std::vector<Bande> bandes(QWidget* label) {
    const QImage image = label->grab().toImage();
    const QPoint origine = label->geometry().topLeft();
    const QRgb fond = image.pixel(image.width() - 1, image.height() - 1);
    std::vector<Bande> resultat;
    bool dansBande = false;
    for (int y = 0; y < image.height(); ++y) {
        int droite = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(fond) - 60)
                droite = x;
        if (droite >= 0 && !dansBande)
            resultat.push_back({origine.y() + y, origine.y() + y, origine.x() + droite});
        if (droite >= 0) {
            resultat.back().bas = origine.y() + y;
            resultat.back().droite = std::max(resultat.back().droite, origine.x() + droite);
        }
        dansBande = droite >= 0;
    }
    return resultat;
}

class Legend : public CardTest {};

} // namespace

// Each legend ends in "pour un enfant de" and its age completes the sentence on the same
// line, right after it: the legend shows all of its lines inside its rectangle, the age sits
// on the last of them and the legend's text stops before the age begins.
TEST_F(Legend, EachAgeStandsOnTheLastLineOfItsLegend) {
    ouvrir();
    card->resize(forms::twipsToPixelsX(11760), forms::twipsToPixelsY(7200));
    card->Form_Resize();
    charger(QStringLiteral("MARTIN"));
    ASSERT_FALSE(card->AgeMax->text().isEmpty());

    const struct {
        forms::Label* legende;
        forms::Label* age;
        size_t lignes;
    } paires[] = {
        {card->LabelMax, card->AgeMax, 2},
        {card->LabelCapa, card->AgeMoy, 2},
        {card->LabelMin, card->AgeMin, 3},
    };
    for (const auto& p : paires) {
        SCOPED_TRACE(p.legende->objectName().toStdString());
        const std::vector<Bande> legende = bandes(p.legende);
        const std::vector<Bande> age = bandes(p.age);
        ASSERT_EQ(legende.size(), p.lignes) << "every line of the legend shows";
        ASSERT_EQ(age.size(), 1u);
        const Bande& derniere = legende.back();
        const int milieuAge = (age[0].haut + age[0].bas) / 2;
        EXPECT_GE(milieuAge, derniere.haut) << "the age is on the legend's last line";
        EXPECT_LE(milieuAge, derniere.bas) << "the age is on the legend's last line";
        EXPECT_LT(derniere.droite,
                  p.age->geometry().left() + p.age->fontMetrics().leftBearing(p.age->text()[0]) + 1)
            << "the legend stops before the age";
        // The age text fits its own label.
        EXPECT_LE(p.age->fontMetrics().horizontalAdvance(p.age->text()),
                  p.age->contentsRect().width());
    }
}
