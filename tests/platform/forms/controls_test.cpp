/*
 * Checks the forms layer that maps the program's twips, colour numbers and pointer settings onto
 * Qt widgets. Geometry set in twips reads back exactly until the widget is moved by other means;
 * after that it is derived from pixels through twipsPerPixelX and twipsPerPixelY. Nonsense sizes
 * and fonts are ignored or clamped. The other tests drive single controls: the nested hourglass
 * cursor, the gauge's clamped value and painted bar, the line's placement around its points, the
 * combo box's sorted order and choice, the text box's limits, the check box's three values and the
 * tab control's pages.
 */
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/twips.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace ovane::forms;

TEST(Twips, ValueSetIsValueReadWhileTheGeometryStands) {
    QWidget parent;
    Label label(&parent, QStringLiteral("lblMoy"));
    // 1000.4 twips is not a whole number of pixels at any usual DPI.
    setTwips(&label, 1000.4f, 333.3f, 2345.6f, 17.0f);
    // Exact equality, not FLOAT_EQ: the twips given are kept and returned, not recomputed from the
    // rounded pixel geometry.
    EXPECT_EQ(twipsLeft(&label), 1000.4f);
    EXPECT_EQ(twipsTop(&label), 333.3f);
    EXPECT_EQ(twipsWidth(&label), 2345.6f);
    EXPECT_EQ(twipsHeight(&label), 17.0f);
    setTwipsWidth(&label, 99.9f);
    EXPECT_EQ(twipsWidth(&label), 99.9f);
    EXPECT_EQ(twipsLeft(&label), 1000.4f) << "the other values are kept";

    // Moved by other means: read from the pixels.
    label.move(10, 20);
    // With the geometry no longer the one set, the value is pixels times twips per pixel. At 96
    // DPI, 15 twips per pixel, a left of 10 px reads 150.
    EXPECT_FLOAT_EQ(twipsLeft(&label), 10 * twipsPerPixelX());
    EXPECT_FLOAT_EQ(twipsTop(&label), 20 * twipsPerPixelY());
}

TEST(Twips, PixelsFollowTheScreenDpi) {
    // Twips per pixel is 1440 over the logical DPI. At 96 DPI it is 15, so 1440, 720, 2880 and
    // 1440 twips give 96, 48, 192 and 96 pixels.
    const float tpp =
        1440.0f / static_cast<float>(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
    EXPECT_FLOAT_EQ(twipsPerPixelX(), tpp);
    QWidget parent;
    Label label(&parent, QStringLiteral("l"));
    setTwips(&label, 1440, 720, 2880, 1440);
    EXPECT_EQ(label.geometry(),
              QRect(qRound(1440 / tpp), qRound(720 / tpp), qRound(2880 / tpp), qRound(1440 / tpp)));
    setTwipsHeight(&label, -50);
    EXPECT_EQ(label.height(), 0);
    // A formula over an empty window: 0/0 leaves the control where it was.
    const QRect before = label.geometry();
    setTwipsLeft(&label, std::nanf(""));
    // Even with valid left, top and height, one infinite width drops the whole call. Had it been
    // applied, the zeros would have moved the control away from before.
    setTwips(&label, 0, 0, std::numeric_limits<float>::infinity(), 10);
    EXPECT_EQ(label.geometry(), before);
}

TEST(Twips, FormGeometryIsTheOuterFrameAndScaleTheClientArea) {
    Form form(QStringLiteral("frmTest"));
    form.setDeleteOnUnload(false);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Move(1500.5f, 1200.25f, 9000.75f, 6000.5f);
    EXPECT_EQ(form.Left(), 1500.5f);
    EXPECT_EQ(form.Top(), 1200.25f);
    EXPECT_EQ(form.Width(), 9000.75f);
    EXPECT_EQ(form.Height(), 6000.5f);
    // Width and Height are the outer frame, window borders included.
    const QRect frame = form.frameGeometry();
    EXPECT_EQ(frame.width(), twipsToPixelsX(9000.75f));
    EXPECT_EQ(frame.height(), twipsToPixelsY(6000.5f));
    EXPECT_FLOAT_EQ(form.ScaleWidth(), form.width() * twipsPerPixelX());
    EXPECT_FLOAT_EQ(form.ScaleHeight(), form.height() * twipsPerPixelY());
    form.Unload();
}

TEST(Twips, AFramePlacedBeforeShowReadsBackUnchanged) {
    // The frame the window system adds on show must not grow a restored size.
    Form form(QStringLiteral("frmPlace"));
    form.setDeleteOnUnload(false);
    // Placed while hidden, before the window system has added a frame to measure.
    form.Move(300, 300, 4500.5f, 3000);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.Width(), 4500.5f);
    EXPECT_EQ(form.Height(), 3000.0f);
    EXPECT_EQ(form.Left(), 300.0f);
    // After the user's resize the stored width no longer matches, so Width is taken from the frame
    // width in pixels.
    form.resize(100, 80); // the user resizes: read from the frame
    EXPECT_FLOAT_EQ(form.Width(), form.frameGeometry().width() * twipsPerPixelX());
    form.Unload();
}

TEST(Fonts, SizeSetIsSizeReadAndNonsenseIsIgnored) {
    QWidget parent;
    Label label(&parent, QStringLiteral("l"));
    // 8 × 1234 / 1000 = 9.872 points, kept exactly as given.
    setFontSize(&label, 8.0f * 1234.0f / 1000.0f);
    EXPECT_EQ(fontSize(&label), 8.0f * 1234.0f / 1000.0f);
    setFontSize(&label, 0.0f); // a window shrunk to nothing
    EXPECT_EQ(fontSize(&label), 8.0f * 1234.0f / 1000.0f);
    // Too small a size reaches the widget's font as 1 point.
    setFontSize(&label, 0.3f);
    EXPECT_EQ(label.font().pointSizeF(), 1.0);
}

TEST(Colors, NumbersAreRedGreenBlueFromTheLowByte) {
    // Red sits in the low byte, green in the next and blue in the third. So 255 is red, 0xFF0000
    // is blue, and red 0x12, green 0x34, blue 0x56 make 0x563412.
    EXPECT_EQ(colorFromNumber(255), QColor(255, 0, 0));
    EXPECT_EQ(colorFromNumber(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(colorFromNumber(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(colorToNumber(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST(Pointer, HourglassIsRestoredWhateverTheNesting) {
    ASSERT_EQ(mousePointer(), MousePointer::Default);
    {
        HourglassCursor outer;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            HourglassCursor inner;
            setMousePointer(MousePointer::Default); // a handler ends its own wait
        }
        EXPECT_EQ(mousePointer(), MousePointer::Hourglass);
    }
    EXPECT_EQ(mousePointer(), MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Repeated hourglass requests do not stack: one Default removes the override cursor.
    setMousePointer(MousePointer::Hourglass);
    setMousePointer(MousePointer::Hourglass);
    setMousePointer(MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Gauge, ValueStaysWithinZeroAndMax) {
    QWidget parent;
    Gauge gauge(&parent, QStringLiteral("Gauge1"));
    gauge.setMax(200);
    // 125 of 200 fills 0.625 of the bar.
    gauge.setValue(125);
    EXPECT_EQ(gauge.Value(), 125);
    EXPECT_DOUBLE_EQ(gauge.fillRatio(), 0.625);
    // Out-of-range values clamp: -5 gives 0 and 250 gives the maximum of 200.
    gauge.setValue(-5);
    EXPECT_EQ(gauge.Value(), 0);
    gauge.setValue(250);
    EXPECT_EQ(gauge.Value(), 200);
    // Lowering the maximum below the value pulls the value down with it, from 200 to 100.
    gauge.setMax(100); // marks out of 10
    EXPECT_EQ(gauge.Value(), 100);
    // A zero maximum is raised to 1.
    gauge.setMax(0);
    EXPECT_EQ(gauge.Max(), 1);
}

TEST(Gauge, DrawsABarFillingFromTheBottomInsideABorder) {
    QWidget parent;
    Gauge gauge(&parent, QStringLiteral("Gauge1"));
    gauge.resize(20, 101);
    gauge.setMax(200);
    gauge.setValue(50); // a quarter
    gauge.setForeColor(255);
    gauge.setBackColor(0xFFFFFF);
    const QImage image = gauge.grab().toImage();
    const int x = 10;
    const QColor red(255, 0, 0);
    // Fore colour 255 is red by the colour rule. On 101 rows a quarter reaches from the bottom
    // past row 78 but not up to row 70.
    EXPECT_EQ(image.pixelColor(x, 98), red);               // bottom filled
    EXPECT_EQ(image.pixelColor(x, 78), red);               // up to a quarter
    EXPECT_EQ(image.pixelColor(x, 70), QColor(Qt::white)); // empty above
    EXPECT_EQ(image.pixelColor(x, 3), QColor(Qt::white));
    // Column 0 at mid height is the border: neither the bar's red nor the white background.
    EXPECT_NE(image.pixelColor(0, 50), red); // border
    EXPECT_NE(image.pixelColor(0, 50), QColor(Qt::white));
}

TEST(Line, CoversItsPointsInColourAndWidth) {
    QWidget parent;
    parent.resize(400, 400);
    Line line(&parent, QStringLiteral("Line0"));
    const float tpp = twipsPerPixelX();
    // Three pixels wide, from (10, 50) to (110, 50) in pixels.
    line.setBorderWidth(3 * tpp);
    line.setCoords(10 * tpp, 50 * tpp, 110 * tpp, 50 * tpp);
    line.setBorderColor(0xFF0000);
    EXPECT_EQ(line.X2(), 110 * tpp);
    // The widget starts at 10 - 1 = 9 and spans the 100-pixel run plus the 3-pixel pen, giving
    // 103; its height is the pen's 3.
    EXPECT_EQ(line.geometry().left(), 9);
    EXPECT_EQ(line.geometry().width(), 103);
    EXPECT_EQ(line.geometry().height(), 3);
    const QImage image = line.grab().toImage();
    // 0xFF0000 is blue under the colour rule; row 1 is the middle of the 3-pixel stroke.
    EXPECT_EQ(image.pixelColor(50, 1), QColor(0, 0, 255));
}

TEST(ComboBox, SortedListsKeepOrderAndNothingIsChosenUntilTheUserChooses) {
    QWidget parent;
    // Sorted ignoring case, with accents beside their base letter: bernard, Durand, Élodie,
    // Martin.
    ComboBox list(&parent, QStringLiteral("CboEleve"), ComboBox::DropDownList, true);
    list.AddItem(QStringLiteral("Martin"), 3);
    list.AddItem(QStringLiteral("bernard"), 1);
    list.AddItem(QStringLiteral("Durand"), 2);
    list.AddItem(QStringLiteral("Élodie"), 4);
    EXPECT_EQ(list.itemText(0), QStringLiteral("bernard"));
    EXPECT_EQ(list.itemText(2), QStringLiteral("Élodie")) << "accents sort with their letter";
    EXPECT_EQ(list.itemText(3), QStringLiteral("Martin"));
    EXPECT_EQ(list.ItemData(1), 2);
    EXPECT_EQ(list.ItemData(7), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), QString());
    // Setting text chooses the matching item regardless of case; text that matches no item leaves
    // none chosen.
    list.setText(QStringLiteral("durand"));
    EXPECT_EQ(list.ListIndex(), 1);
    list.setText(QStringLiteral("Personne"));
    EXPECT_EQ(list.ListIndex(), -1);

    // An editable combo keeps text typed into it when an item is added later.
    ComboBox combo(&parent, QStringLiteral("Combo1"), ComboBox::DropDownCombo);
    combo.setText(QStringLiteral("Fran"));
    combo.AddItem(QStringLiteral("Français"));
    EXPECT_TRUE(combo.isEditable());
    EXPECT_EQ(combo.Text(), QStringLiteral("Fran"));
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Français"));
}

// Filled in one step, a sorted list holds its items where one at a time would put them.
TEST(ComboBox, ItemsAddedInOneStepTakeTheirSortedPlaces) {
    // Duplicates, accents, ligatures, digits, apostrophes and a leading space, in no order, to
    // compare the bulk and single insertions.
    const QStringList texts{
        QStringLiteral("Martin"),   QStringLiteral("élève"),     QStringLiteral("Eleve"),
        QStringLiteral("bernard"),  QStringLiteral("Élève"),     QStringLiteral("eleve"),
        QStringLiteral("zèbre"),    QStringLiteral("Zèbre"),     QStringLiteral("œuvre"),
        QStringLiteral("Oeuvre"),   QStringLiteral("10 sur 10"), QStringLiteral("2 fautes"),
        QStringLiteral("à revoir"), QStringLiteral("A revoir"),  QStringLiteral("Martin"),
        QStringLiteral("l'élève"),  QStringLiteral("le maître"), QStringLiteral("Ça va"),
        QStringLiteral("Cinq"),     QStringLiteral(" espace")};
    QWidget parent;
    ComboBox oneByOne(&parent, QStringLiteral("List1"), ComboBox::DropDownList, true);
    ComboBox inOneStep(&parent, QStringLiteral("List2"), ComboBox::DropDownList, true);
    auto items = [](const ComboBox& list) {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i)
            out << list.itemText(i);
        return out;
    };
    for (const QString& text : texts)
        oneByOne.AddItem(text);
    inOneStep.AddItems(texts);
    EXPECT_EQ(items(inOneStep), items(oneByOne));
    EXPECT_EQ(inOneStep.ListIndex(), -1);

    // Into a list that holds items already, one of them chosen.
    const QStringList more{QStringLiteral("Alpha"), QStringLiteral("dix"), QStringLiteral("Cinq")};
    for (const QString& text : more)
        oneByOne.AddItem(text);
    // The choice made before the bulk insert must still be the chosen text afterwards.
    inOneStep.setText(QStringLiteral("Martin"));
    inOneStep.AddItems(more);
    EXPECT_EQ(items(inOneStep), items(oneByOne));
    EXPECT_EQ(inOneStep.Text(), QStringLiteral("Martin"));

    // Unsorted by default: AddItems keeps the given order and chooses nothing.
    ComboBox unsorted(&parent, QStringLiteral("List3"));
    unsorted.AddItems({QStringLiteral("z"), QStringLiteral("a")});
    EXPECT_EQ(items(unsorted), (QStringList{QStringLiteral("z"), QStringLiteral("a")}));
    EXPECT_EQ(unsorted.ListIndex(), -1);
}

TEST(TextBox, LockedPasswordAndMaxLength) {
    QWidget parent;
    TextBox box(&parent, QStringLiteral("LogPass"));
    box.setPasswordChar(true);
    box.setMaxLength(20);
    box.show();
    // 26 letters typed, only the first 20 kept.
    QTest::keyClicks(&box, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(box.text(), QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(box.echoMode(), QLineEdit::Password);
    EXPECT_EQ(box.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &box),
              int('*'));
    box.setLocked(true);
    QTest::keyClicks(&box, QStringLiteral("x"));
    EXPECT_EQ(box.text().size(), 20);
    box.setMaxLength(0);
    EXPECT_GT(box.maxLength(), 20);
}

TEST(CheckBox, ValueIsZeroOneOrTwo) {
    QWidget parent;
    CheckBox check(&parent, QStringLiteral("ChkMax"), QStringLiteral("Masquer"));
    // Any sequence of 0, 1 and 2 reads back as set, including 2 after 0.
    for (int v : {1, 0, 2, 1}) {
        check.setValue(v);
        EXPECT_EQ(check.Value(), v);
    }
}

TEST(TabControl, PagesHoldControls) {
    QWidget parent;
    TabControl tabs(&parent, QStringLiteral("SSTab1"));
    // addPage returns the page widget that controls take as their parent.
    QWidget* page = tabs.addPage(QStringLiteral("Divers"));
    CheckBox check(page, QStringLiteral("ChkMax"));
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Divers"));
    EXPECT_EQ(check.parentWidget(), page);
}
