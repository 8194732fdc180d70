#include "card_fixture.h"

#include "platform/forms/twips.h"
#include "support/stored_settings.h"

using namespace ovane;
using namespace ovane::test;
using forms::twipsLeft;
using forms::twipsTop;

namespace {

class Layout : public CardTest {
protected:
    // Gives the card a client area of `w` x `h` twips and lays it out.
    void client(float w, float h) {
        card->resize(forms::twipsToPixelsX(w), forms::twipsToPixelsY(h));
        ASSERT_FLOAT_EQ(card->ScaleWidth(), w);
        ASSERT_FLOAT_EQ(card->ScaleHeight(), h);
        card->Form_Resize();
    }
    static void at(const QWidget* w, float left, float top) {
        EXPECT_FLOAT_EQ(twipsLeft(w), left) << w->objectName().toStdString();
        EXPECT_FLOAT_EQ(twipsTop(w), top) << w->objectName().toStdString();
    }
    static void size(const QWidget* w, float width, float height) {
        EXPECT_FLOAT_EQ(forms::twipsWidth(w), width) << w->objectName().toStdString();
        EXPECT_FLOAT_EQ(forms::twipsHeight(w), height) << w->objectName().toStdString();
    }
};

} // namespace

TEST_F(Layout, StaircaseOnTheGridOfTheClientArea) {
    openCard();
    client(11760, 7200); // W = 784, H = 120
    at(card->Gauge[1], 3136, 600);
    at(card->Gauge[10], 10192, 6000);
    at(card->Mat[1], 3136, 350);
    at(card->lblMoy[1], 4136, 630);
    at(card->RichTextBox[1], 96, 1050);
    at(card->RichTextBox[10], 7152, 6450);
    EXPECT_FLOAT_EQ(card->Line0[1]->X1(), 3396);
    EXPECT_FLOAT_EQ(card->Line0[1]->X2(), 3496);
    EXPECT_FLOAT_EQ(card->Line0[1]->Y1(), 1500);
    EXPECT_FLOAT_EQ(card->Line0[1]->Y2(), 1500);
    EXPECT_FLOAT_EQ(card->Line5[1]->X2(), 3446);
    EXPECT_FLOAT_EQ(card->Line20[1]->Y1(), 700);
    at(card->Combo1, 5096, 100);
    at(card->Command1, 7448, 100);
    at(card->TextPrenom, 7840, 100);
    at(card->TextDateNaiss, 9643.2f, 100);
    at(card->TextClasse, 10760, 100);
    at(card->AprGrale, 7526.4f, 720);
    at(card->Gauge11, 1960, 3960);
    at(card->lblMoyGrale, 1960, 3720);
    EXPECT_FLOAT_EQ(card->Grad[0]->X1(), 2340);
    EXPECT_FLOAT_EQ(card->Grad[0]->X2(), 2510);
    EXPECT_FLOAT_EQ(card->Grad[1]->X2(), 2425);
    EXPECT_FLOAT_EQ(card->Grad[0]->Y1(), 6530);
    EXPECT_FLOAT_EQ(card->Grad[20]->Y1(), 4050);
    at(card->Label1[20], 2517, 3990);
    at(card->Label2[1], 3536, 1430);
    at(card->Label6[1], 3536, 630);
    at(card->LabelMax, 50, 3760);
    at(card->AgeMax, 1150, 3985);
    at(card->LabelNiv, 2852, 4460);
    at(card->LblEleve, 2852, 4660);
    at(card->AgeMoy, 1150, 5185);
    at(card->AgeMin, 650, 6580);

    // Sizes are those of the design, whatever the window's size.
    size(card->Gauge[1], 255, 1005);
    size(card->RichTextBox[5], 3000, 555);
    size(card->RichTextBox[6], 3000, 560);
    size(card->Gauge11, 375, 2655);
    size(card->AprGrale, 3975, 1095);
    client(9000, 6000);
    size(card->Gauge[1], 255, 1005);
    size(card->AprGrale, 3975, 1095);
    at(card->Gauge[1], 2400, 500); // W = 600, H = 100
}

TEST_F(Layout, MarkersAndScaleOutOfTwentyAndOutOfTen) {
    openCard();
    client(11760, 7200);
    EXPECT_FALSE(session().NotesSur10);
    EXPECT_EQ(session().ValMinAcq, 8);
    EXPECT_EQ(session().ValMoyenneAcq, 10);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture2[1]), 1160);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture3[1]), 1080);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture1[1]), 680);
    EXPECT_FLOAT_EQ(twipsTop(card->PicMin), 5508);
    EXPECT_FLOAT_EQ(twipsTop(card->PicCapaMoy), 5260);
    EXPECT_FLOAT_EQ(twipsTop(card->PicMax), 4010);
    EXPECT_FLOAT_EQ(twipsLeft(card->PicMax), 1970);
    const QStringList outOf20 = {" 0", "5", "10", "15", "20"};
    EXPECT_EQ(
        (QStringList{card->Label2[4]->text(), card->Label3[4]->text(), card->Label4[4]->text(),
                     card->Label5[4]->text(), card->Label6[4]->text()}),
        outOf20);

    test::storeSetting("FormatNote", "1");
    card->Form_Resize();
    EXPECT_TRUE(session().NotesSur10);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture2[1]), 840);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture3[1]), 680);
    EXPECT_FLOAT_EQ(twipsTop(card->PicMin), 4516);
    EXPECT_FLOAT_EQ(twipsTop(card->PicCapaMoy), 4020);
    const QStringList outOf10 = {" 0", "2.5", "5", "7.5", "10"};
    for (int i : {1, 10})
        EXPECT_EQ(
            (QStringList{card->Label2[i]->text(), card->Label3[i]->text(), card->Label4[i]->text(),
                         card->Label5[i]->text(), card->Label6[i]->text()}),
            outOf10);
    EXPECT_EQ(
        (QStringList{card->Label1[0]->text(), card->Label1[5]->text(), card->Label1[10]->text(),
                     card->Label1[15]->text(), card->Label1[20]->text()}),
        outOf10);

    // Levels 4 and 5 out of 10 stand where 8 and 10 stand out of 20.
    test::storeSetting("MinAcq", "4");
    test::storeSetting("MoyenneAcq", "5");
    card->Form_Resize();
    EXPECT_FLOAT_EQ(twipsTop(card->Picture2[1]), 1160);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture3[1]), 1080);
    EXPECT_FLOAT_EQ(twipsTop(card->PicMin), 5508);

    // And back to twenty: the captions follow.
    test::storeSetting("FormatNote", "0");
    card->Form_Resize();
    EXPECT_EQ(card->Label6[7]->text(), "20");
    EXPECT_EQ(card->Label1[15]->text(), "15");
}

TEST_F(Layout, SettingThatIsNotANumberKeepsThePreviousValueOrDefault) {
    openCard();
    client(11760, 7200);
    test::storeSetting("MinAcq", "beaucoup");
    test::storeSetting("JaugeMin", "?");
    test::storeSetting("FormatNote", "vrai"); // not a number: marks out of 20
    card->Form_Resize();
    EXPECT_FALSE(session().NotesSur10);
    EXPECT_EQ(card->Label6[1]->text(), "20");
    EXPECT_EQ(session().ValMinAcq, 8);
    EXPECT_FALSE(session().MasqueJaugeMin);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture2[1]), 1160);
}

TEST_F(Layout, HideFlagsHideTheirMarkersAndLegendBothWays) {
    openCard();
    client(11760, 7200);
    auto hidden = [&](int i) {
        return std::array<bool, 3>{card->Picture1[i]->isHidden(), card->Picture2[i]->isHidden(),
                                   card->Picture3[i]->isHidden()};
    };
    test::storeSetting("JaugeMin", "1");
    card->Form_Resize();
    EXPECT_TRUE(session().MasqueJaugeMin);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(hidden(i), (std::array<bool, 3>{false, true, false}));
    EXPECT_TRUE(card->LabelMin->isHidden());
    EXPECT_TRUE(card->AgeMin->isHidden());
    EXPECT_TRUE(card->PicMin->isHidden());
    EXPECT_FALSE(card->LabelMax->isHidden());
    EXPECT_FALSE(card->PicCapaMoy->isHidden());

    test::storeSetting("JaugeMin", "2"); // only 1 hides
    test::storeSetting("JaugeMax", "1");
    test::storeSetting("JaugeMoy", "1");
    card->Form_Resize();
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(hidden(i), (std::array<bool, 3>{true, false, true}));
    EXPECT_TRUE(card->LabelMax->isHidden());
    EXPECT_TRUE(card->AgeMax->isHidden());
    EXPECT_TRUE(card->PicMax->isHidden());
    EXPECT_TRUE(card->LabelCapa->isHidden());
    EXPECT_TRUE(card->AgeMoy->isHidden());
    EXPECT_TRUE(card->PicCapaMoy->isHidden());
    EXPECT_FALSE(card->LabelMin->isHidden());
    EXPECT_FALSE(card->PicMin->isHidden());
    EXPECT_FALSE(card->LabelNiv->isHidden());
    EXPECT_FALSE(card->LblEleve->isHidden());

    test::storeSetting("JaugeMax", "0");
    test::storeSetting("JaugeMoy", "0");
    card->Form_Resize();
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(hidden(i), (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(card->PicMax->isHidden());
}

TEST_F(Layout, TinyAndHugeWindowsDoNotFail) {
    openCard();
    client(11760, 7200);
    card->resize(1, 1);
    card->Form_Resize(); // W and H near 0: controls pile up at their fixed offsets
    EXPECT_FLOAT_EQ(twipsLeft(card->TextClasse), card->ScaleWidth() - 1000);
    EXPECT_FLOAT_EQ(twipsTop(card->Combo1), 100);

    // 40005 twips high: H = 667, so 5·H·10 leaves the 16-bit range and only block 10 of the
    // staircase is skipped.
    client(11760, 40005);
    EXPECT_FLOAT_EQ(twipsTop(card->Gauge[1]), 3335);
    EXPECT_FLOAT_EQ(twipsTop(card->Gauge[9]), 30015);
    EXPECT_FLOAT_EQ(twipsTop(card->Gauge[10]), 0); // kept from the tiny layout
    EXPECT_FLOAT_EQ(twipsTop(card->Gauge11), 22011);
}

TEST_F(Layout, OpensAtTheSharedPlacementAndSavesItOnClose) {
    test::storeSetting("LargBilan", "9000");
    openCard();
    EXPECT_FLOAT_EQ(card->Width(), 9000);
    EXPECT_FLOAT_EQ(card->Height(), 7000);
    card->Move(300, 450, 10005, 6510);
    responder.answer(forms::MsgResult::No);
    ASSERT_TRUE(card->Unload());
    EXPECT_EQ(test::storedSetting("bilanGche", ""), "300");
    EXPECT_EQ(test::storedSetting("bilanHaut", ""), "450");
    EXPECT_EQ(test::storedSetting("LargBilan", ""), "10005");
    EXPECT_EQ(test::storedSetting("HautBilan", ""), "6510");
}
