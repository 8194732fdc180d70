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
    // The captions of gauge i's scale, bottom to top.
    QStringList gaugeScale(int i) const {
        return {card->Label2[i]->text(), card->Label3[i]->text(), card->Label4[i]->text(),
                card->Label5[i]->text(), card->Label6[i]->text()};
    }
    // The captions of the legend's scale, bottom to top.
    QStringList legendScale() const {
        return {card->Label1[0]->text(), card->Label1[5]->text(), card->Label1[10]->text(),
                card->Label1[15]->text(), card->Label1[20]->text()};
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
    EXPECT_EQ(gaugeScale(4), (QStringList{" 0", "5", "10", "15", "20"}));

    test::storeSetting("FormatNote", "1");
    card->Form_Resize();
    EXPECT_TRUE(session().NotesSur10);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture2[1]), 840);
    EXPECT_FLOAT_EQ(twipsTop(card->Picture3[1]), 680);
    EXPECT_FLOAT_EQ(twipsTop(card->PicMin), 4516);
    EXPECT_FLOAT_EQ(twipsTop(card->PicCapaMoy), 4020);
    const QStringList outOf10 = {" 0", "2.5", "5", "7.5", "10"};
    for (int i : {1, 10})
        EXPECT_EQ(gaugeScale(i), outOf10);
    EXPECT_EQ(legendScale(), outOf10);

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
    // Each step stores its flags over those of the steps before and lays the card out again.
    struct Step {
        const char* name;
        std::vector<std::pair<QString, QString>> settings;
        bool minimumHidden;                // the session's MasqueJaugeMin
        std::array<bool, 3> markersHidden; // Picture1, Picture2 and Picture3 of every gauge
        std::vector<const QWidget*> hidden;
        std::vector<const QWidget*> shown;
    };
    const Step steps[] = {
        {"the minimum hidden",
         {{"JaugeMin", "1"}},
         true,
         {false, true, false},
         {card->LabelMin, card->AgeMin, card->PicMin},
         {card->LabelMax, card->PicCapaMoy}},
        {"the maximum and average hidden, the minimum shown again",
         {{"JaugeMin", "2"}, {"JaugeMax", "1"}, {"JaugeMoy", "1"}}, // only 1 hides
         false,
         {true, false, true},
         {card->LabelMax, card->AgeMax, card->PicMax, card->LabelCapa, card->AgeMoy,
          card->PicCapaMoy},
         {card->LabelMin, card->PicMin, card->LabelNiv, card->LblEleve}},
        {"all shown",
         {{"JaugeMax", "0"}, {"JaugeMoy", "0"}},
         false,
         {false, false, false},
         {},
         {card->PicMax}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (const auto& [key, text] : step.settings)
            test::storeSetting(key, text);
        card->Form_Resize();
        EXPECT_EQ(session().MasqueJaugeMin, step.minimumHidden);
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(
                (std::array<bool, 3>{card->Picture1[i]->isHidden(), card->Picture2[i]->isHidden(),
                                     card->Picture3[i]->isHidden()}),
                step.markersHidden)
                << i;
        for (const QWidget* w : step.hidden)
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        for (const QWidget* w : step.shown)
            EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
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
