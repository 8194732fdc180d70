/*
 * Loads a pupil whose surname and first name are markup into a card, then checks that the name
 * label shows them as literal characters and that the age and average labels use plain text.
 */
#include "card_fixture.h"

#include "support/literal_label.h"

// A pupil's name shows on the card as it was typed, tags and all.

using namespace ovane;
using namespace ovane::test;

namespace {

class CardPlainText : public CardTest {};

} // namespace

TEST_F(CardPlainText, APupilsNameWithTagsShowsLiterally) {
    database.addPupil("<i>LEROY</i>", "<b>x</b>", makeDate(1, 1, 1991), true, "CM1");
    openCard();
    card->show();
    loadPupilNamed("<i>LEROY</i>");
    EXPECT_EQ(control<forms::Label>(*card, "LblEleve")->text(), "<b>x</b> <i>LEROY</i>");
    EXPECT_TRUE(showsLiterally(control<forms::Label>(*card, "LblEleve")));
    // Plain text format keeps these labels from rendering markup that reaches them.
    for (const forms::Label* label : {control<forms::Label>(*card, "AgeMin"),
                                      control<forms::Label>(*card, "lblMoyGrale"), lblMoy(1)})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}
