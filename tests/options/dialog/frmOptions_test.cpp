/*
 * Drives the options dialog through its fixture and checks what reaches the settings store and the
 * session. The tests cover opening with defaults or stored values, the level sliders and the scale
 * of marks out of 10, and each way the dialog closes. Apply saves only the tab in front, OK saves
 * every tab and closes, and Cancel and the program's own unload store nothing but the placement
 * keys. A refused value stops the whole save: a message is shown, and the box is emptied, focused
 * and on the tab in front. Tests that loop over cases take a fresh TempHome each time, so the
 * stored keys start empty.
 */
#include "options_fixture.h"
#include "support/real_message_box.h"

#include "options/dialog/register.h"
#include "shell/core/formats.h"
#include "shell/windows/frmMain.h"

using namespace ovane;
using namespace ovane::test;
using forms::MsgResult;

namespace {

// The ten subjects in order. Entry i-1 is the text of CoefMat(i), the settings key of
// ValCoefMat(i) and the slot of CoefMatiere in the session, so ValCoefMat(2) is saved as
// "Mathématiques" and read back as CoefMatiere[1].
const QStringList kSubjects = {"Français",          "Mathématiques", "Transversal",
                               "Histoire",          "Géographie",    "Sciences naturelles",
                               "Education civique", "E.P.S",         "Education musicale",
                               "Art plastique"};
const QString kMsgBound = QStringLiteral("La date doit être au format JJ/MM, par ex: 01/01");
const QString kMsgSaveQuestion =
    QStringLiteral("Voulez vous enregistrer les modifications dans les options ?");

const QString kMsgZoom =
    QStringLiteral("Le facteur de zoom doit être un nombre compris entre 1 et 32767, par ex: 100");
// Ends on "par ex: ", so each case appends the box's own default, "53" or "80".
const QString kMsgLineLength = QStringLiteral(
    "Le nombre de caractères par ligne doit être un nombre entier compris entre 2 et 32767, "
    "par ex: ");
// A coefficient's message is built as start, then subject name, then end.
const QString kMsgCoefficientStart = QStringLiteral("Le coefficient de ");
const QString kMsgCoefficientEnd =
    QStringLiteral(" doit être un nombre entier compris entre 0 et 32767, par ex: 1");

// Drops every key starting with "Options_", which each close writes, so "nothing saved" can be
// checked apart from the placement; the list is taken by value and the caller's copy is left as it
// was.
QStringList withoutPlacement(QStringList keys) {
    keys.removeIf([](const QString& k) { return k.startsWith(QLatin1String("Options_")); });
    return keys;
}

} // namespace

TEST_F(OptionsTest, FirstOpeningShowsEveryDefault) {
    frmOptions* f = openDialog();
    EXPECT_EQ(f->Caption(), "Options");
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(tabs(f)->currentIndex(), frmOptions::CoefficientsTab);
    EXPECT_EQ(tabs(f)->count(), 4);
    EXPECT_EQ(tabs(f)->tabText(0), "Balises d'acquisition");
    EXPECT_EQ(tabs(f)->tabText(3), "Trimestres");
    // 8400 x 7200 at (1800, 1000) from a main window of 12000 x 12000.
    EXPECT_FLOAT_EQ(f->Width(), 8400);
    EXPECT_FLOAT_EQ(f->Height(), 7200);
    EXPECT_FLOAT_EQ(f->Left(), 1800);
    EXPECT_FLOAT_EQ(f->Top(), 1000);

    EXPECT_EQ(box(f, "TxtMoy")->text(), "10");
    EXPECT_EQ(box(f, "TxtMin")->text(), "8");
    // On the 20 scale Slider1 runs from 0 to 20 and the level shown is the maximum minus the
    // value, so a value of 10 shows 10.
    EXPECT_EQ(slider(f, "Slider1")->maximum(), 20);
    EXPECT_EQ(slider(f, "Slider1")->pageStep(), 5);
    EXPECT_EQ(slider(f, "Slider1")->value(), 10);
    EXPECT_EQ(slider(f, "Slider2")->value(), 12); // 12 shows 8 on the 20 scale
    EXPECT_EQ(slider(f, "Slider2")->toolTip(), "8");
    EXPECT_TRUE(box(f, "TxtMoy")->isReadOnly());
    EXPECT_EQ(box(f, "TxtZoom")->text(), "100");
    EXPECT_EQ(box(f, "TxtH")->text(), "0");
    EXPECT_EQ(box(f, "TxtV")->text(), "0");
    EXPECT_EQ(box(f, "TxtNbCar")->text(), "53");
    EXPECT_EQ(box(f, "TxtNbCarG")->text(), "80");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(box(f, "ValCoefMat", i)->text(), "1");
        EXPECT_EQ(control<forms::Label>(*f, "CoefMat", i)->text(), kSubjects[i - 1]);
    }
    for (forms::CheckBox* c : {checkBox(f, "ChkMax"), checkBox(f, "ChkMin"), checkBox(f, "ChkMoy"),
                               checkBox(f, "ChkFormatNote")})
        EXPECT_EQ(c->Value(), 0) << c->objectName().toStdString();
    // Slot 0 is left empty so that k matches the box suffix, 1 to 3.
    const char* starts[] = {"", "01/09", "01/01", "01/04"};
    const char* ends[] = {"", "31/12", "31/03", "30/06"};
    for (size_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(box(f, QStringLiteral("TxtDebut%1").arg(k))->text(), starts[k]);
        EXPECT_EQ(box(f, QStringLiteral("TxtFin%1").arg(k))->text(), ends[k]);
    }
    EXPECT_FALSE(session().NotesSur10);
    // Opening alone must leave the store empty, placement keys included.
    EXPECT_TRUE(storedKeys().isEmpty()) << "opening writes nothing";
    EXPECT_TRUE(responder_.messages().empty());
}

TEST_F(OptionsTest, StoredValuesAreShown) {
    test::storeSetting("FormatNote", "1");
    test::storeSetting("JaugeMin", "1");
    test::storeSetting("JaugeMax", "2"); // only "1" hides a marker
    test::storeSetting("Zoom", "95.5");
    test::storeSetting("Histoire", "3");
    test::storeSetting("Date_fin_trim2", "15/03");
    // Width and Left are stored but Height is not: each placement key falls back to its own
    // default, so Height stays 7200.
    test::storeSetting("Options_Width", "7000");
    test::storeSetting("Options_Left", "50");
    frmOptions* f = openDialog();
    EXPECT_TRUE(session().NotesSur10);
    EXPECT_EQ(checkBox(f, "ChkFormatNote")->Value(), 1);
    // Marks out of 10 and no level stored: 0 to 10, showing 5 and 4.
    EXPECT_EQ(slider(f, "Slider1")->maximum(), 10);
    EXPECT_EQ(slider(f, "Slider1")->pageStep(), 2);
    EXPECT_EQ(box(f, "TxtMoy")->text(), "5");
    EXPECT_EQ(box(f, "TxtMin")->text(), "4");
    EXPECT_EQ(checkBox(f, "ChkMin")->Value(), 1);
    EXPECT_EQ(checkBox(f, "ChkMax")->Value(), 0);
    EXPECT_EQ(box(f, "TxtZoom")->text(), "95.5");
    EXPECT_EQ(box(f, "ValCoefMat", 4)->text(), "3");
    EXPECT_EQ(box(f, "TxtFin2")->text(), "15/03");
    EXPECT_FLOAT_EQ(f->Width(), 7000);
    EXPECT_FLOAT_EQ(f->Left(), 50);
    EXPECT_FLOAT_EQ(f->Height(), 7200);
}

// Both sliders get the same value, and the level is the maximum minus the value: 20 - 12 = 8 on
// the 20 scale and 10 - 3 = 7 on the 10 scale.
TEST_F(OptionsTest, SliderShowsItsLevelFromTheTop) {
    frmOptions* f = openDialog();
    struct Case {
        bool outOf10;
        int sliderValue;
        const char* level;
    } cases[] = {{false, 0, "20"}, {false, 20, "0"}, {false, 12, "8"},
                 {true, 0, "10"},  {true, 10, "0"},  {true, 3, "7"}};
    for (const Case& c : cases) {
        setScaleFromTheKeyboard(f, c.outOf10);
        slider(f, "Slider1")->setValue(c.sliderValue);
        slider(f, "Slider2")->setValue(c.sliderValue);
        EXPECT_EQ(box(f, "TxtMoy")->text(), c.level) << c.sliderValue;
        EXPECT_EQ(slider(f, "Slider1")->toolTip(), c.level);
        EXPECT_EQ(box(f, "TxtMin")->text(), c.level);
        EXPECT_EQ(slider(f, "Slider2")->toolTip(), c.level);
    }
}

TEST_F(OptionsTest, ScaleSwitchOnLeavingTheBoxFromStoredLevels) {
    test::storeSetting("MoyenneAcq", "10");
    test::storeSetting("MinAcq", "8");
    frmOptions* f = openDialog();
    setScaleFromTheKeyboard(f, true);
    EXPECT_TRUE(session().NotesSur10) << "the scale changes before anything is saved";
    EXPECT_EQ(slider(f, "Slider1")->maximum(), 10);
    EXPECT_EQ(box(f, "TxtMoy")->text(), "10");
    EXPECT_EQ(box(f, "TxtMin")->text(), "8");
    // Switching the scale changes the session only, so FormatNote is still not stored.
    EXPECT_EQ(storedTeacherSetting("FormatNote"), "<absent>");

    test::storeSetting("MoyenneAcq", "15");
    setScaleFromTheKeyboard(f, true); // through the box, unchanged
    EXPECT_EQ(box(f, "TxtMoy")->text(), "5");

    // Back on the 20 scale, both boxes show the stored levels again: the 15 written behind the
    // open dialog, and 8.
    setScaleFromTheKeyboard(f, false);
    EXPECT_FALSE(session().NotesSur10);
    EXPECT_EQ(slider(f, "Slider1")->maximum(), 20);
    EXPECT_EQ(box(f, "TxtMoy")->text(), "15");
    EXPECT_EQ(box(f, "TxtMin")->text(), "8");

    // A slider moved, then the focus passing through the box unchanged: back to the stored level.
    slider(f, "Slider2")->setValue(0);
    // A value of 0 on the 20 scale shows 20 - 0 = 20.
    EXPECT_EQ(box(f, "TxtMin")->text(), "20");
    setScaleFromTheKeyboard(f, false);
    EXPECT_EQ(box(f, "TxtMin")->text(), "8");
}

TEST_F(OptionsTest, ScaleSwitchFollowsTheRealFocus) {
    frmOptions* f = openDialog();
    activate(f);
    forms::CheckBox* scale = checkBox(f, "ChkFormatNote");
    // Ticked with a click, then left with a click in a coefficient box.
    QTest::mouseClick(scale, Qt::LeftButton);
    ASSERT_TRUE(scale->hasFocus());
    ASSERT_EQ(scale->Value(), 1);
    EXPECT_FALSE(session().NotesSur10) << "not before the box is left";
    QTest::mouseClick(box(f, "ValCoefMat", 1), Qt::LeftButton);
    EXPECT_TRUE(session().NotesSur10);
    EXPECT_EQ(slider(f, "Slider1")->maximum(), 10);

    // Escape with the focus on the ticked box: closing is no scale switch, the stored scale stays.
    QTest::mouseClick(box(f, "ValCoefMat", 10), Qt::LeftButton);
    // Tab from the tenth coefficient box lands on the scale box, as the ASSERT below checks, so
    // Escape is pressed while that box has the focus.
    QTest::keyClick(box(f, "ValCoefMat", 10), Qt::Key_Tab);
    ASSERT_TRUE(scale->hasFocus());
    QTest::keyClick(scale, Qt::Key_Escape);
    // Lets the queued events run before the dialog's state is checked.
    QApplication::processEvents();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_FALSE(session().NotesSur10);
}

TEST_F(OptionsTest, AnnulerSavesNothingAndRestoresTheScale) {
    frmOptions* f = openDialog();
    setScaleFromTheKeyboard(f, true);
    // An edit is made so that Cancel has something it could have saved.
    box(f, "ValCoefMat", 1)->setText("4");
    f->CmdCancel_Click();
    EXPECT_FALSE(session().NotesSur10);
    EXPECT_FALSE(f->isLoaded());
    // The scale is checked back off in the session, and no key other than the placement is stored.
    EXPECT_EQ(withoutPlacement(storedKeys()), QStringList());
    // Every close saves the placement.
    EXPECT_EQ(storedTeacherSetting("Options_Width"), "8400");
    EXPECT_EQ(storedTeacherSetting("Options_Height"), "7200");
    EXPECT_EQ(storedTeacherSetting("Options_Left"), "1800");
    EXPECT_EQ(storedTeacherSetting("Options_Top"), "1000");
    EXPECT_TRUE(responder_.messages().empty()) << "no question when the program closes it";
}

TEST_F(OptionsTest, AppliquerSavesTheTabInFrontOnly) {
    struct Case {
        int tab;
        QStringList keys;
    } cases[] = {
        {frmOptions::LevelsTab, {"MoyenneAcq", "MinAcq"}},
        {frmOptions::MiscTab,
         {"JaugeMax", "JaugeMoy", "JaugeMin", "Zoom", "MargeL", "MargeH", "NbreCarAprecs",
          "NbreCarAprecGrale"}},
        {frmOptions::CoefficientsTab, QStringList{"FormatNote"} + kSubjects},
        {frmOptions::TrimestersTab,
         {"Debut_Trim1", "Debut_Trim2", "Debut_Trim3", "Date_fin_trim1", "Date_fin_trim2",
          "Date_fin_trim3"}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each tab's Apply writes into empty settings and only that
        // tab's keys are compared.
        test::TempHome home; // fresh settings for each tab
        frmOptions* f = openDialog();
        showPage(f, c.tab);
        // No box is edited: Apply still writes every key of the tab in front, with the values
        // shown.
        f->cmdApply_Click();
        // Both lists are sorted, so the order in which keys are written does not matter.
        QStringList expected = c.keys;
        expected.sort();
        QStringList stored = storedKeys();
        stored.sort();
        EXPECT_EQ(stored, expected) << c.tab;
        EXPECT_TRUE(f->isLoaded()) << "the dialog stays open";
        // Unloaded before this iteration's TempHome is destroyed.
        f->Unload();
    }
}

TEST_F(OptionsTest, AppliquerCopiesTheTabIntoTheSession) {
    frmOptions* f = openDialog();
    Session& s = session();

    showPage(f, frmOptions::LevelsTab);
    // 20 - 7 gives a level of 13 and 20 - 15 gives 5: this is what the store and the session must
    // hold.
    slider(f, "Slider1")->setValue(7);
    slider(f, "Slider2")->setValue(15);
    f->cmdApply_Click();
    EXPECT_EQ(storedTeacherSetting("MoyenneAcq"), "13");
    EXPECT_EQ(storedTeacherSetting("MinAcq"), "5");
    EXPECT_EQ(s.ValMoyenneAcq, 13);
    EXPECT_EQ(s.ValMinAcq, 5);

    showPage(f, frmOptions::MiscTab);
    // ChkMin is left unticked, so JaugeMin is stored as "0" while the other two are stored as "1".
    checkBox(f, "ChkMax")->setValue(1);
    checkBox(f, "ChkMoy")->setValue(1);
    box(f, "TxtZoom")->setText("87.5");
    box(f, "TxtNbCar")->setText("60");
    // A fractional line length is accepted: the store keeps the text and the session gets the
    // whole number, 90.5 becoming 90.
    box(f, "TxtNbCarG")->setText("90.5");
    box(f, "TxtH")->setText("-1.5");
    box(f, "TxtV")->setText("2");
    box(f, "ValCoefMat", 2)->setText("5"); // another tab: stays unsaved
    f->cmdApply_Click();
    EXPECT_EQ(storedTeacherSetting("JaugeMax"), "1");
    EXPECT_EQ(storedTeacherSetting("JaugeMin"), "0");
    EXPECT_EQ(storedTeacherSetting("JaugeMoy"), "1");
    EXPECT_EQ(storedTeacherSetting("Zoom"), "87.5");
    EXPECT_EQ(storedTeacherSetting("NbreCarAprecGrale"), "90.5") << "kept as typed";
    EXPECT_EQ(storedTeacherSetting("MargeL"), "-1.5");
    EXPECT_EQ(storedTeacherSetting("MargeH"), "2");
    EXPECT_EQ(storedTeacherSetting("Mathématiques"), "<absent>");
    EXPECT_TRUE(s.MasqueJaugeMax);
    EXPECT_FALSE(s.MasqueJaugeMin);
    EXPECT_TRUE(s.MasqueJaugeMoy);
    EXPECT_FLOAT_EQ(s.ZoomImprimante, 87.5f);
    EXPECT_EQ(s.NbCarAprecs, 60);
    EXPECT_EQ(s.NbCarAprecGrale, 90); // half to even
    // The session still holds 0 for the second subject: only applying the coefficient tab below
    // sets it, to 5.
    EXPECT_EQ(s.CoefMatiere[1], 0);

    showPage(f, frmOptions::CoefficientsTab);
    // Stored as "2.5", while the session gets 2 in CoefMatiere[9]; the untouched first box brings
    // its shown 1 into CoefMatiere[0].
    box(f, "ValCoefMat", 10)->setText("2.5");
    checkBox(f, "ChkFormatNote")->setValue(1);
    f->cmdApply_Click();
    EXPECT_EQ(storedTeacherSetting("Mathématiques"), "5");
    EXPECT_EQ(storedTeacherSetting("Art plastique"), "2.5");
    EXPECT_EQ(storedTeacherSetting("FormatNote"), "1");
    EXPECT_EQ(s.CoefMatiere[0], 1);
    EXPECT_EQ(s.CoefMatiere[1], 5);
    EXPECT_EQ(s.CoefMatiere[9], 2);
    EXPECT_TRUE(s.NotesSur10);

    showPage(f, frmOptions::TrimestersTab);
    // Only two bounds are edited, and the session still gets all six, the others keeping the dates
    // shown at opening.
    box(f, "TxtDebut1")->setText("15/09");
    box(f, "TxtFin3")->setText("05/07");
    f->cmdApply_Click();
    EXPECT_EQ(storedTeacherSetting("Debut_Trim1"), "15/09");
    EXPECT_EQ(storedTeacherSetting("Date_fin_trim3"), "05/07");
    EXPECT_EQ(s.DebutTrim1, "15/09");
    EXPECT_EQ(s.DebutTrim2, "01/01");
    EXPECT_EQ(s.FinTrim3, "05/07");
    EXPECT_EQ(s.FinTrim1, "31/12");
    EXPECT_TRUE(responder_.messages().empty());
    // Apply must leave the mouse pointer back at its default.
    EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
}

TEST_F(OptionsTest, OkSavesEveryTabRefreshesAndCloses) {
    // Shown and then cleared, so only the refresh that OK sends is counted.
    auto* card = new StandInCard();
    card->Show();
    card->calls.clear();
    frmOptions* f = openDialog();
    box(f, "ValCoefMat", 3)->setText("2");
    box(f, "TxtZoom")->setText("110");
    box(f, "TxtDebut2")->setText("02/01");
    // 20 - 5 gives a level of 15, stored as MoyenneAcq.
    slider(f, "Slider1")->setValue(5);
    f->CmdOk_Click();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(storedKeys(), kOptionsKeys) << "every key, placement included";
    EXPECT_EQ(storedTeacherSetting("Transversal"), "2");
    EXPECT_EQ(storedTeacherSetting("Zoom"), "110");
    EXPECT_EQ(storedTeacherSetting("Debut_Trim2"), "02/01");
    EXPECT_EQ(storedTeacherSetting("MoyenneAcq"), "15");
    // OK saves every tab, so the untouched scale box is still written, as "0".
    EXPECT_EQ(storedTeacherSetting("FormatNote"), "0");
    EXPECT_EQ(session().CoefMatiere[2], 2);
    EXPECT_EQ(session().ValMoyenneAcq, 15);
    EXPECT_EQ(session().DebutTrim2, "02/01");
    EXPECT_EQ(session().NbCarAprecGrale, 80);
    EXPECT_EQ(card->resizes(), 1);
    EXPECT_EQ(card->reloads(), 1);
    EXPECT_TRUE(responder_.messages().empty());
}

TEST_F(OptionsTest, AppliquerRefreshesOpenReportCards) {
    auto* card = new StandInCard();
    card->Show();
    frmOptions* f = openDialog();
    card->calls.clear();
    // One Apply per tab, each sending one resize and one reload to the open card: 4 in all.
    for (int tab = 0; tab < 4; ++tab) {
        showPage(f, tab);
        f->cmdApply_Click();
    }
    EXPECT_EQ(card->resizes(), 4);
    EXPECT_EQ(card->reloads(), 4);
    // A refused value refreshes nothing.
    showPage(f, frmOptions::TrimestersTab);
    // "32/12" is refused by Apply, and "x" is refused by OK, which leaves the dialog open; neither
    // adds to the counts.
    box(f, "TxtFin1")->setText("32/12");
    f->cmdApply_Click();
    box(f, "TxtZoom")->setText("x");
    f->CmdOk_Click();
    EXPECT_EQ(card->resizes(), 4);
    EXPECT_EQ(card->reloads(), 4);
    EXPECT_TRUE(f->isLoaded());
}

TEST_F(OptionsTest, RefusedBoundIsEmptiedFocusedAndNothingIsSaved) {
    // Each wrong start bound gets the same single message.
    for (const char* wrong : {"29/02", "1/9", "01/9", ""}) {
        test::TempHome home;
        frmOptions* f = openDialog();
        activate(f);
        test::RealMessageBox boxes;
        showPage(f, frmOptions::TrimestersTab);
        box(f, "TxtDebut3")->setText(wrong);
        box(f, "TxtFin1")->setText("31/02"); // tested after TxtDebut3: not reported
        // The click goes through the real focus, so the check below can see where focus lands once
        // the message box closes.
        QTest::mouseClick(button(f, "cmdApply"), Qt::LeftButton);
        boxes.waitForFocusBack();
        ASSERT_EQ(boxes.texts(), QStringList{kMsgBound}) << wrong;
        EXPECT_EQ(boxes.boxes()[0].title, "Ovane");
        // Only the refused box is emptied; the bound tested after it keeps its text.
        EXPECT_EQ(box(f, "TxtDebut3")->text(), "");
        EXPECT_EQ(box(f, "TxtFin1")->text(), "31/02");
        EXPECT_TRUE(box(f, "TxtDebut3")->hasFocus());
        EXPECT_TRUE(storedKeys().isEmpty());
        EXPECT_TRUE(f->isLoaded());
        EXPECT_EQ(forms::mousePointer(), forms::MousePointer::Default);
        f->Unload();
    }
}

TEST_F(OptionsTest, OkWithARefusedBoundSavesNoKeyAndShowsTheTrimesterTab) {
    frmOptions* f = openDialog();
    activate(f);
    test::RealMessageBox boxes;
    box(f, "ValCoefMat", 1)->setText("3");
    box(f, "TxtFin2")->setText("31/3");
    // The refused bound sits on a tab that is not in front when OK is pressed.
    ASSERT_EQ(tabs(f)->currentIndex(), frmOptions::CoefficientsTab);
    QTest::mouseClick(button(f, "cmdOK"), Qt::LeftButton);
    boxes.waitForFocusBack();
    EXPECT_EQ(boxes.texts(), QStringList{kMsgBound});
    EXPECT_TRUE(f->isLoaded());
    EXPECT_TRUE(storedKeys().isEmpty());
    // OK brings the refusing tab to the front and puts the focus on the refused box.
    EXPECT_EQ(tabs(f)->currentIndex(), frmOptions::TrimestersTab);
    EXPECT_TRUE(box(f, "TxtFin2")->hasFocus());
    EXPECT_EQ(box(f, "ValCoefMat", 1)->text(), "3") << "the other edits stay";
    // Corrected, OK goes through.
    box(f, "TxtFin2")->setText("31/03");
    QTest::mouseClick(button(f, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(storedTeacherSetting("Français"), "3");
}

TEST_F(OptionsTest, RefusedNumbersAreEmptiedFocusedAndNothingIsSaved) {
    struct Case {
        int tab;
        const char* boxName;
        const char* text;
        QString message;
    } cases[] = {
        {frmOptions::MiscTab, "TxtZoom", "", kMsgZoom},
        {frmOptions::MiscTab, "TxtZoom", "0", kMsgZoom},
        {frmOptions::MiscTab, "TxtZoom", "cent", kMsgZoom},
        {frmOptions::MiscTab, "TxtNbCar", "40000", kMsgLineLength + "53"},
        {frmOptions::MiscTab, "TxtNbCarG", "1", kMsgLineLength + "80"},
        {frmOptions::MiscTab, "TxtH", "à gauche",
         QString(
             "La correction horizontale doit être un nombre de millimètres, par ex: 0 ou -1.5")},
        {frmOptions::MiscTab, "TxtV", "",
         QString("La correction verticale doit être un nombre de millimètres, par ex: 0 ou -1.5")},
        {frmOptions::CoefficientsTab, "ValCoefMat7", "-1",
         kMsgCoefficientStart + "Education civique" + kMsgCoefficientEnd},
        {frmOptions::CoefficientsTab, "ValCoefMat1", "1,2.3",
         kMsgCoefficientStart + "Français" + kMsgCoefficientEnd},
        {frmOptions::CoefficientsTab, "ValCoefMat10", "",
         kMsgCoefficientStart + "Art plastique" + kMsgCoefficientEnd},
    };
    for (const Case& c : cases) {
        // Each case runs twice: once with Apply on its own tab, and once with OK from the Levels
        // tab, where OK must bring the refusing tab forward itself.
        for (bool ok : {false, true}) {
            test::TempHome home;
            frmOptions* f = openDialog();
            activate(f);
            test::RealMessageBox boxes;
            const QString name = QString::fromLatin1(c.boxName);
            // "ValCoefMat" is ten letters, so mid(10) gives the row: "ValCoefMat7" gives row 7.
            forms::TextBox* refused = name.startsWith("ValCoefMat")
                                          ? box(f, "ValCoefMat", name.mid(10).toInt())
                                          : box(f, name);
            refused->setText(QString::fromUtf8(c.text));
            showPage(f, ok ? frmOptions::LevelsTab : c.tab);
            QTest::mouseClick(button(f, ok ? "cmdOK" : "cmdApply"), Qt::LeftButton);
            boxes.waitForFocusBack();
            EXPECT_EQ(boxes.texts(), QStringList{c.message}) << c.boxName << " " << c.text;
            EXPECT_EQ(refused->text(), "");
            EXPECT_EQ(tabs(f)->currentIndex(), c.tab);
            EXPECT_TRUE(refused->hasFocus()) << c.boxName;
            EXPECT_TRUE(storedKeys().isEmpty()) << c.boxName;
            EXPECT_TRUE(f->isLoaded());
            f->Unload();
        }
    }
}

TEST_F(OptionsTest, TitleBarCloseAsksWhetherToSave) {
    // Cancel: the dialog stays open with its edits.
    frmOptions* f = openDialog();
    box(f, "ValCoefMat", 5)->setText("4");
    responder_.answer(MsgResult::Cancel);
    f->close();
    ASSERT_EQ(responder_.messages().size(), 1u);
    EXPECT_EQ(responder_.messages()[0].text, kMsgSaveQuestion);
    EXPECT_EQ(responder_.messages()[0].buttons, forms::MsgButtons::YesNoCancel);
    EXPECT_EQ(responder_.messages()[0].icon, forms::MsgIcon::None);
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(box(f, "ValCoefMat", 5)->text(), "4");
    EXPECT_TRUE(storedKeys().isEmpty());

    // Yes with a faulty bound: the bound's message, the dialog stays open.
    box(f, "TxtDebut1")->setText("31/09");
    // Clears the first close's message, so texts() holds only this close: the question, then the
    // bound.
    responder_.clear();
    responder_.answer(MsgResult::Yes);
    f->close();
    EXPECT_EQ(responder_.texts(), QStringList({kMsgSaveQuestion, kMsgBound}));
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(box(f, "TxtDebut1")->text(), "");
    EXPECT_TRUE(storedKeys().isEmpty());

    // No: nothing saved but the placement, the scale back from the store, closed.
    setScaleFromTheKeyboard(f, true);
    responder_.answer(MsgResult::No);
    f->close();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_FALSE(session().NotesSur10);
    EXPECT_EQ(withoutPlacement(storedKeys()), QStringList());
    EXPECT_EQ(storedTeacherSetting("Options_Width"), "8400");

    // Yes with good values: all saved and closed.
    f = openDialog();
    box(f, "ValCoefMat", 5)->setText("4");
    responder_.answer(MsgResult::Yes);
    f->close();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(storedTeacherSetting("Géographie"), "4");
    EXPECT_EQ(storedKeys(), kOptionsKeys);
}

TEST_F(OptionsTest, ClosedByTheProgramNoQuestionNothingSaved) {
    frmOptions* f = openDialog();
    box(f, "ValCoefMat", 1)->setText("9");
    setScaleFromTheKeyboard(f, true);
    // The dialog is unloaded with no question, and the scale switched before the unload is undone.
    EXPECT_TRUE(forms::unloadAllForms(forms::UnloadMode::FromCode)); // the main window's close
    EXPECT_FALSE(f->isLoaded());
    EXPECT_TRUE(responder_.messages().empty());
    EXPECT_EQ(withoutPlacement(storedKeys()), QStringList());
    EXPECT_FALSE(session().NotesSur10);
}

TEST_F(OptionsTest, SingleInstanceByNameIsBroughtForwardWithoutReload) {
    // Registered first, so that the dialog can be looked up by its name.
    registerOptionsWindow();
    forms::Form* form = forms::defaultInstance(QStringLiteral("frmOptions"));
    ASSERT_TRUE(form);
    auto* f = qobject_cast<frmOptions*>(form);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "frmOptions");
    f->Show();
    box(f, "ValCoefMat", 1)->setText("6");
    EXPECT_EQ(forms::defaultInstance(QStringLiteral("frmOptions")), form);
    form->Show(); // shown again while open: no reload
    EXPECT_EQ(box(f, "ValCoefMat", 1)->text(), "6");
    // Cancel, then the event loop is run before the name is looked up again, so the closed
    // instance is gone.
    f->CmdCancel_Click();
    QApplication::processEvents();
    // Closed, the next showing is a fresh instance loaded from the store.
    auto* g = qobject_cast<frmOptions*>(forms::defaultInstance(QStringLiteral("frmOptions")));
    ASSERT_TRUE(g);
    g->Show();
    // The fresh instance shows the default 1, not the unsaved 6, and opens on the coefficient tab.
    EXPECT_EQ(box(g, "ValCoefMat", 1)->text(), "1");
    EXPECT_EQ(tabs(g)->currentIndex(), frmOptions::CoefficientsTab);
}

TEST_F(OptionsTest, EscapePressesAnnuler) {
    frmOptions* f = openDialog();
    activate(f);
    QTest::mouseClick(box(f, "ValCoefMat", 1), Qt::LeftButton);
    box(f, "ValCoefMat", 1)->setText("7");
    QTest::keyClick(box(f, "ValCoefMat", 1), Qt::Key_Escape);
    EXPECT_FALSE(f->isLoaded());
    // Escape closes the dialog without storing the edited coefficient.
    EXPECT_EQ(storedTeacherSetting("Français"), "<absent>");
    EXPECT_FALSE(button(f, "cmdOK")->isDefault());
}

// The main window's "Op&tions..." shows the single dialog, modeless, as a window of its own;
// shown again while open, it comes forward with its edits.
TEST_F(OptionsTest, MainWindowCommandShowsTheSingleDialog) {
    registerOptionsWindow();
    auto* main = new frmMain();
    session().FenetrePrincipale = main;
    main->Show();
    main->mnuViewOptions_Click();
    auto* f = qobject_cast<frmOptions*>(forms::defaultInstance(QStringLiteral("frmOptions")));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isMdiChild());
    EXPECT_FALSE(f->isModal());
    box(f, "TxtZoom")->setText("120");
    // A second menu click while the dialog is open returns the same instance with its unsaved
    // zoom.
    main->mnuViewOptions_Click();
    EXPECT_EQ(forms::defaultInstance(QStringLiteral("frmOptions")), f);
    EXPECT_EQ(box(f, "TxtZoom")->text(), "120");
    // Counts the open windows named frmOptions, which must be exactly one after the two clicks.
    int dialogs = 0;
    for (forms::Form* form : forms::openForms())
        dialogs += form->name() == QLatin1String("frmOptions");
    EXPECT_EQ(dialogs, 1);
    f->CmdCancel_Click();
    // Cancel leaves the edited zoom unstored.
    EXPECT_EQ(storedTeacherSetting("Zoom"), "<absent>");
}
