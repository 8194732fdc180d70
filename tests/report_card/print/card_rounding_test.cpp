#include "page_support.h"

#include "report_card/print/page_from_card.h"
#include "report_card/window/card_fixture.h"
#include "support/stored_settings.h"

#include <QTest>

// A card whose averages fall on halves shows them as a teacher rounds by hand, and weighs
// the general average from those captions, on screen and on paper.

using namespace ovane;
using namespace ovane::test;

namespace {

class CardRounding : public CardTest {};

} // namespace

TEST_F(CardRounding, AveragesOnAHalfRoundAwayFromZeroOnScreenAndOnPaper) {
    addMark(martin, makeDate(1, 9, 1999), 1, 12);
    addMark(martin, makeDate(2, 9, 1999), 1, 12.5); // 12.25
    addMark(martin, makeDate(1, 9, 1999), 2, 12.2);
    addMark(martin, makeDate(2, 9, 1999), 2, 12.5); // 12.35, held as 12.3499... before the float
    addMark(martin, makeDate(1, 9, 1999), 3, 12.4);
    addMark(martin, makeDate(2, 9, 1999), 3, 12.5); // 12.45, a float of 12.4499998...
    test::storeSetting("Transversal", "0");         // subject 3 shows but does not weigh

    openCard();
    card->show();
    card->Combo1_GotFocus();
    Combo1()->setText("MARTIN");
    QTest::mouseClick(control<forms::CommandButton>(*card, "Command1"), Qt::LeftButton);

    EXPECT_EQ(lblMoy(1)->text(), "12.3");
    EXPECT_EQ(lblMoy(2)->text(), "12.4");
    EXPECT_EQ(lblMoy(3)->text(), "12.5");
    // Gauges keep halves to the even tenth: 122.5 -> 122, 123.5 -> 124, 124.5 -> 124.
    EXPECT_EQ(Gauge(1)->Value(), 122);
    EXPECT_EQ(Gauge(2)->Value(), 124);
    EXPECT_EQ(Gauge(3)->Value(), 124);
    // From the captions: (12.3 + 12.4) / 2 = 12.35 -> "12.4" (the exact averages would give
    // 12.30); its gauge 123.5 -> 124.
    EXPECT_EQ(control<forms::Label>(*card, "lblMoyGrale")->text(), "12.4");
    EXPECT_EQ(Gauge(11)->Value(), 124);
    EXPECT_TRUE(responder.messages().empty()) << responder.texts().join("|").toStdString();

    const auto calls = printOnce(pageFromCard(card->reportCard()));
    EXPECT_EQ(texts(calls, "12.3").size(), 1u);
    EXPECT_EQ(texts(calls, "12.5").size(), 1u);
    // The general average and subject 2 both print as 12.4.
    const auto twelvePointFour = texts(calls, "12.4");
    ASSERT_EQ(twelvePointFour.size(), 2u);
    EXPECT_TRUE(describe(twelvePointFour.back()).startsWith("text 59 115 '12.4'"))
        << describe(twelvePointFour.back()).toStdString();
}
