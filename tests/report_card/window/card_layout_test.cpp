#include "card_fixture.h"

#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"
#include "support/recorded_faults.h"
#include "support/stored_settings.h"

#include <QApplication>
#include <QTest>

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
    // The control named `name` (index `index` of its array) stands at (left, top).
    void at(const char* name, int index, float left, float top) const {
        const QWidget* w = control(*card, name, index);
        EXPECT_FLOAT_EQ(twipsLeft(w), left) << forms::controlKey(w).toStdString();
        EXPECT_FLOAT_EQ(twipsTop(w), top) << forms::controlKey(w).toStdString();
    }
    void at(const char* name, float left, float top) const { at(name, -1, left, top); }
    forms::Line* line(const char* name, int index) const {
        return control<forms::Line>(*card, name, index);
    }
    // The captions of gauge i's scale, bottom to top.
    QStringList gaugeScale(int i) const {
        return {control<forms::Label>(*card, "Label2", i)->text(),
                control<forms::Label>(*card, "Label3", i)->text(),
                control<forms::Label>(*card, "Label4", i)->text(),
                control<forms::Label>(*card, "Label5", i)->text(),
                control<forms::Label>(*card, "Label6", i)->text()};
    }
    // The captions of the legend's scale, bottom to top.
    QStringList legendScale() const {
        return {control<forms::Label>(*card, "Label1", 0)->text(),
                control<forms::Label>(*card, "Label1", 5)->text(),
                control<forms::Label>(*card, "Label1", 10)->text(),
                control<forms::Label>(*card, "Label1", 15)->text(),
                control<forms::Label>(*card, "Label1", 20)->text()};
    }
};

} // namespace

TEST_F(Layout, StaircaseOnTheGridOfTheClientArea) {
    openCard();
    client(11760, 7200); // W = 784, H = 120
    at("Gauge1", 3136, 600);
    at("Gauge10", 10192, 6000);
    at("Mat1", 3136, 350);
    at("lblMoy", 1, 4136, 630);
    at("RichTextBox", 1, 96, 1050);
    at("RichTextBox", 10, 7152, 6450);
    EXPECT_FLOAT_EQ(line("Line0", 1)->X1(), 3396);
    EXPECT_FLOAT_EQ(line("Line0", 1)->X2(), 3496);
    EXPECT_FLOAT_EQ(line("Line0", 1)->Y1(), 1500);
    EXPECT_FLOAT_EQ(line("Line0", 1)->Y2(), 1500);
    EXPECT_FLOAT_EQ(line("Line5", 1)->X2(), 3446);
    EXPECT_FLOAT_EQ(line("Line20", 1)->Y1(), 700);
    at("Combo1", 5096, 100);
    at("Command1", 7448, 100);
    at("TextPrenom", 7840, 100);
    at("TextDateNaiss", 9643.2f, 100);
    at("TextClasse", 10760, 100);
    at("AprGrale", 7526.4f, 720);
    at("Gauge11", 1960, 3960);
    at("lblMoyGrale", 1960, 3720);
    EXPECT_FLOAT_EQ(line("Grad", 0)->X1(), 2340);
    EXPECT_FLOAT_EQ(line("Grad", 0)->X2(), 2510);
    EXPECT_FLOAT_EQ(line("Grad", 1)->X2(), 2425);
    EXPECT_FLOAT_EQ(line("Grad", 0)->Y1(), 6530);
    EXPECT_FLOAT_EQ(line("Grad", 20)->Y1(), 4050);
    at("Label1", 20, 2517, 3990);
    at("Label2", 1, 3536, 1430);
    at("Label6", 1, 3536, 630);
    at("LabelMax", 50, 3760);
    at("AgeMax", 1150, 3985);
    at("LabelNiv", 2852, 4460);
    at("LblEleve", 2852, 4660);
    at("AgeMoy", 1150, 5185);
    at("AgeMin", 650, 6580);

    client(9000, 6000);
    at("Gauge1", 2400, 500); // W = 600, H = 100
}

// On a window too small for the design's sizes, a control the grid brings over its neighbour
// ends where the neighbour begins, to the pixel: each appreciation box above the next one, the
// pupil list before "OK", the first heading before the list, the last one inside the window.
// A roomy window gives them their design sizes back.
TEST_F(Layout, NeighboursTheGridBringsTooCloseEndWhereTheNextBegins) {
    openCard();
    client(10995, 6000); // W = 733, H = 100: the staircase's rows are 500 twips apart
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(RichTextBox(i)->geometry().bottom() + 1, RichTextBox(i + 1)->geometry().top())
            << i;
    const QRect list = Combo1()->geometry();
    EXPECT_EQ(list.right() + 1, control<forms::CommandButton>(*card, "Command1")->x());
    EXPECT_EQ(control<forms::TextBox>(*card, "Mat1")->geometry().right() + 1, list.left());
    EXPECT_EQ(control<forms::TextBox>(*card, "Mat10")->geometry().right() + 1, card->width());

    client(16005, 9000);
    for (int i : {1, 6})
        EXPECT_FLOAT_EQ(forms::twipsHeight(RichTextBox(i)), i <= 5 ? 555 : 560) << i;
    EXPECT_FLOAT_EQ(forms::twipsWidth(Combo1()), 2400);
    for (const char* heading : {"Mat1", "Mat10"})
        EXPECT_FLOAT_EQ(forms::twipsWidth(control<forms::TextBox>(*card, heading)), 2000)
            << heading;
}

// The legend's captions keep their design widths, and on a narrow window the boxes of the
// staircase come over their blank ends: a click there goes to the box, as anywhere in it.
TEST_F(Layout, ABoxOverTheLegendTakesItsOwnClicks) {
    openCard();
    card->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    client(11880, 6585); // the client area of the card as it opens
    for (const char* legend : {"LabelNiv", "LblEleve"}) {
        const QRect under = RichTextBox(7)->geometry() & control(*card, legend)->geometry();
        ASSERT_FALSE(under.isEmpty()) << legend;
        card->activateWindow();
        control<forms::CommandButton>(*card, "Command1")->setFocus();
        QTest::mouseClick(card->windowHandle(), Qt::LeftButton, {}, under.center());
        EXPECT_EQ(QApplication::focusWidget(), RichTextBox(7)) << legend;
    }
}

// A control added to the card without a place in its layout is a fault as soon as the card
// is laid out.
TEST_F(Layout, AControlWithoutAPlaceIsALayoutFault) {
    openCard();
    card->Show();
    auto* added = new forms::Label(card.get(), QStringLiteral("lblNouveau"), QStringLiteral("?"));
    added->show();
    test::RecordedFaults recorded;
    card->resize(card->width() + 30, card->height()); // the teacher widens the card
    QApplication::processEvents();
    recorded.stop();
    EXPECT_EQ(recorded.faults, QStringList{"frmDocument: the layout gives no place to lblNouveau"});
}

TEST_F(Layout, MarkersAndScaleOutOfTwentyAndOutOfTen) {
    openCard();
    client(11760, 7200);
    EXPECT_FALSE(session().NotesSur10);
    EXPECT_EQ(session().ValMinAcq, 8);
    EXPECT_EQ(session().ValMoyenneAcq, 10);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "Picture2", 1)), 1160);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "Picture3", 1)), 1080);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "Picture1", 1)), 680);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "PicMin")), 5508);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "PicCapaMoy")), 5260);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "PicMax")), 4010);
    EXPECT_FLOAT_EQ(twipsLeft(control<forms::PictureBox>(*card, "PicMax")), 1970);
    EXPECT_EQ(gaugeScale(4), (QStringList{" 0", "5", "10", "15", "20"}));

    test::storeSetting("FormatNote", "1");
    card->Form_Resize();
    EXPECT_TRUE(session().NotesSur10);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "Picture2", 1)), 840);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "Picture3", 1)), 680);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "PicMin")), 4516);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "PicCapaMoy")), 4020);
    const QStringList outOf10 = {" 0", "2.5", "5", "7.5", "10"};
    for (int i : {1, 10})
        EXPECT_EQ(gaugeScale(i), outOf10);
    EXPECT_EQ(legendScale(), outOf10);

    // Levels 4 and 5 out of 10 stand where 8 and 10 stand out of 20.
    test::storeSetting("MinAcq", "4");
    test::storeSetting("MoyenneAcq", "5");
    card->Form_Resize();
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "Picture2", 1)), 1160);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "Picture3", 1)), 1080);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "PicMin")), 5508);

    // And back to twenty: the captions follow.
    test::storeSetting("FormatNote", "0");
    card->Form_Resize();
    EXPECT_EQ(control<forms::Label>(*card, "Label6", 7)->text(), "20");
    EXPECT_EQ(control<forms::Label>(*card, "Label1", 15)->text(), "15");
}

TEST_F(Layout, SettingThatIsNotANumberKeepsThePreviousValueOrDefault) {
    openCard();
    client(11760, 7200);
    test::storeSetting("MinAcq", "beaucoup");
    test::storeSetting("JaugeMin", "?");
    test::storeSetting("FormatNote", "vrai"); // not a number: marks out of 20
    card->Form_Resize();
    EXPECT_FALSE(session().NotesSur10);
    EXPECT_EQ(control<forms::Label>(*card, "Label6", 1)->text(), "20");
    EXPECT_EQ(session().ValMinAcq, 8);
    EXPECT_FALSE(session().MasqueJaugeMin);
    EXPECT_FLOAT_EQ(twipsTop(control<forms::PictureBox>(*card, "Picture2", 1)), 1160);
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
         {control<forms::Label>(*card, "LabelMin"), control<forms::Label>(*card, "AgeMin"),
          control<forms::PictureBox>(*card, "PicMin")},
         {control<forms::Label>(*card, "LabelMax"),
          control<forms::PictureBox>(*card, "PicCapaMoy")}},
        {"the maximum and average hidden, the minimum shown again",
         {{"JaugeMin", "2"}, {"JaugeMax", "1"}, {"JaugeMoy", "1"}}, // only 1 hides
         false,
         {true, false, true},
         {control<forms::Label>(*card, "LabelMax"), control<forms::Label>(*card, "AgeMax"),
          control<forms::PictureBox>(*card, "PicMax"), control<forms::Label>(*card, "LabelCapa"),
          control<forms::Label>(*card, "AgeMoy"), control<forms::PictureBox>(*card, "PicCapaMoy")},
         {control<forms::Label>(*card, "LabelMin"), control<forms::PictureBox>(*card, "PicMin"),
          control<forms::Label>(*card, "LabelNiv"), control<forms::Label>(*card, "LblEleve")}},
        {"all shown",
         {{"JaugeMax", "0"}, {"JaugeMoy", "0"}},
         false,
         {false, false, false},
         {},
         {control<forms::PictureBox>(*card, "PicMax")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (const auto& [key, text] : step.settings)
            test::storeSetting(key, text);
        card->Form_Resize();
        EXPECT_EQ(session().MasqueJaugeMin, step.minimumHidden);
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(
                (std::array<bool, 3>{control<forms::PictureBox>(*card, "Picture1", i)->isHidden(),
                                     control<forms::PictureBox>(*card, "Picture2", i)->isHidden(),
                                     control<forms::PictureBox>(*card, "Picture3", i)->isHidden()}),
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
    EXPECT_FLOAT_EQ(twipsLeft(control<forms::TextBox>(*card, "TextClasse")),
                    card->ScaleWidth() - 1000);
    EXPECT_FLOAT_EQ(twipsTop(Combo1()), 100);

    // 40005 twips high: H = 667, so 5·H·10 leaves the 16-bit range and only block 10 of the
    // staircase is skipped.
    client(11760, 40005);
    EXPECT_FLOAT_EQ(twipsTop(Gauge(1)), 3335);
    EXPECT_FLOAT_EQ(twipsTop(Gauge(9)), 30015);
    // kept from the tiny layout
    EXPECT_FLOAT_EQ(twipsTop(Gauge(10)), 0);
    EXPECT_FLOAT_EQ(twipsTop(Gauge(11)), 22011);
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
