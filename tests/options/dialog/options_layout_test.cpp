/*
 * Tests the options dialog's proportional layout in two ways. First, optionsLayout is called for a
 * window size and a page index, and the places it returns are compared with fixed numbers; each
 * place is a rectangle in twips and a font size, and a size of 0 leaves the control's own font.
 * Then the real frmOptions window is moved and its controls are compared with what optionsLayout
 * computes for the same sizes. A page is laid out only while it is in front, when it is brought
 * forward or the window is resized, so a hidden page keeps its last layout. RecordedFaults
 * collects the messages reported when controls and the layout's names disagree.
 */
#include "options_fixture.h"

#include "options/dialog/options_layout.h"
#include "support/recorded_faults.h"

using namespace ovane;
using namespace ovane::test;

namespace {

// A negative expected width or height skips that check, for controls whose size the test does not
// pin down. All comparisons allow 0.1 twip.
void expectRect(const QRectF& r, double l, double t, double w, double h, const char* what) {
    EXPECT_NEAR(r.x(), l, 0.1) << what;
    EXPECT_NEAR(r.y(), t, 0.1) << what;
    if (w >= 0) {
        EXPECT_NEAR(r.width(), w, 0.1) << what;
    }
    if (h >= 0) {
        EXPECT_NEAR(r.height(), h, 0.1) << what;
    }
}

// Throws on a name the layout lacks, so the test stops there instead of dereferencing a null
// place.
const ControlPlace& at(const OptionsLayout& d, const char* name, int index = -1) {
    const ControlPlace* p = d.find(QString::fromLatin1(name), index);
    if (!p)
        throw std::runtime_error(name);
    return *p;
}

} // namespace

// A window of 7485 x 6600 twips with a client area of 7365 x 6210.
TEST(OptionsLayout, TabControlAndButtons) {
    const OptionsLayout d = optionsLayout(7485, 6600, 7365, 6210, 2);
    // cw and ch are the client size in hundreds of twips, rounded: 7365 gives 74 and 6210 gives
    // 62.
    EXPECT_EQ(d.cw, 74);
    EXPECT_EQ(d.ch, 62);
    expectRect(d.tabs, 981.66, 452.1, 5521.68, 4084.34, "SSTab1");
    expectRect(d.ok.rect, 1721.66, 5032.44, 1077.84, 353.1, "cmdOK");
    // The three buttons stand 1480 twips apart: 1721.66, 3201.66 and 4681.66.
    EXPECT_NEAR(d.cancel.rect.x(), 3201.66, 0.1);
    EXPECT_NEAR(d.apply.rect.x(), 4681.66, 0.1);
    EXPECT_EQ(d.cancel.rect.y(), d.ok.rect.y());
    EXPECT_EQ(d.apply.rect.size(), d.ok.rect.size());
    for (const ControlPlace* b : {&d.ok, &d.cancel, &d.apply})
        EXPECT_NEAR(b->fontSize, 7.87, 0.01);
    // A half hundredth goes to the even neighbour.
    EXPECT_EQ(optionsLayout(7450, 6650, 7450, 6650, 0).cw, 74);
    EXPECT_EQ(optionsLayout(7450, 6650, 7450, 6650, 0).ch, 66);
}

TEST(OptionsLayout, PageZeroTheTwoSliders) {
    const OptionsLayout d = optionsLayout(7485, 6600, 7365, 6210, 0);
    expectRect(at(d, "Slider1").rect, 1203.66, 762.1, 620.1, 1879.6, "Slider1");
    expectRect(at(d, "TxtMoy").rect, 1943.66, 1196.1, -1, -1, "TxtMoy");
    expectRect(at(d, "Slider2").rect, 3793.66, 762.1, 620.1, 1879.6, "Slider2");
    expectRect(at(d, "TxtMin").rect, 4533.66, 1196.1, -1, -1, "TxtMin");
    expectRect(at(d, "Label1").rect, 611.66, 2932.1, 1822.15, -1, "Label1");
    EXPECT_NEAR(at(d, "Label1").fontSize, 6.02, 0.01);
    EXPECT_NEAR(at(d, "Label2").rect.x(), 3201.66, 0.1);
    EXPECT_EQ(at(d, "Label2").fontSize, at(d, "Label1").fontSize);
    EXPECT_EQ(at(d, "TxtMoy").fontSize, 0); // keeps its bold 9.75
    EXPECT_FALSE(d.find("LblMax")) << "only the page in front";
}

TEST(OptionsLayout, PageOneMarkersAndPrintSettings) {
    const OptionsLayout d = optionsLayout(7485, 6600, 7365, 6210, 1);
    expectRect(at(d, "LblMax").rect, 237.43, 791.54, 3740.4, 240.2, "LblMax");
    EXPECT_NEAR(at(d, "LblMax").fontSize, 7.87, 0.01);
    EXPECT_NEAR(at(d, "TxtZoom").rect.width(), 368.85, 0.1);
    EXPECT_NEAR(at(d, "TxtZoom").fontSize, 5.96, 0.01);
    EXPECT_EQ(at(d, "ChkMin").rect.x(), at(d, "ChkMax").rect.x());
    EXPECT_EQ(at(d, "ChkMoy").rect.y(), at(d, "LblMoy").rect.y());
    EXPECT_EQ(at(d, "ChkMax").fontSize, 0);
    EXPECT_EQ(at(d, "LblNbCarG").fontSize, at(d, "LblNbCar").fontSize);
    EXPECT_EQ(at(d, "TxtNbCarG").fontSize, at(d, "TxtNbCar").fontSize);
    EXPECT_EQ(at(d, "LblH").fontSize, at(d, "LblV").fontSize);
    EXPECT_EQ(at(d, "TxtH").fontSize, at(d, "TxtV").fontSize);
    // Page 1 carries a separator line, horizontal because both ends share one y.
    ASSERT_TRUE(d.hasLine);
    EXPECT_EQ(d.line1.y1(), d.line1.y2());
}

TEST(OptionsLayout, PageTwoOneColumnOfSubjects) {
    const OptionsLayout d = optionsLayout(7485, 6600, 7365, 6210, 2);
    expectRect(at(d, "CoefMat", 1).rect, 1721.66, 762.1, 1786.4, -1, "CoefMat(1)");
    EXPECT_NEAR(at(d, "CoefMat", 10).rect.y(), 3552.1, 0.1);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_NEAR(at(d, "ValCoefMat", i).rect.x(), 3201.66, 0.1);
        EXPECT_NEAR(at(d, "ValCoefMat", i).rect.width(), 492.15, 0.1);
        // Rows are 310 twips apart, so row 10 stands 9 × 310 = 2790 below row 1: 762.1 + 2790 =
        // 3552.1, the value checked above.
        EXPECT_NEAR(at(d, "CoefMat", i).rect.y() - at(d, "CoefMat", 1).rect.y(), (i - 1) * 310,
                    0.1);
        EXPECT_NEAR(at(d, "CoefMat", i).fontSize, 7.87, 0.01);
        EXPECT_NEAR(at(d, "ValCoefMat", i).fontSize, 7.87, 0.01);
    }
    expectRect(at(d, "ChkFormatNote").rect, 241.66, 1692.1, 1196.0, -1, "ChkFormatNote");
    EXPECT_NEAR(at(d, "ChkFormatNote").fontSize, 7.87, 0.01);
}

TEST(OptionsLayout, PageThreeTrimesterRowsAndOutOfRangeIndex) {
    const OptionsLayout d = optionsLayout(7485, 6600, 7365, 6210, 3);
    for (int k = 1; k <= 3; ++k) {
        const QByteArray n = QByteArray::number(k);
        EXPECT_EQ(at(d, "TxtFin" + n).fontSize, at(d, "TxtDebut1").fontSize);
        EXPECT_EQ(at(d, "LblTrim" + n).fontSize, at(d, "LblTrim1").fontSize);
    }
    EXPECT_EQ(at(d, "LblEx2").fontSize, at(d, "LblTrim1").fontSize);
    EXPECT_EQ(at(d, "LblEx2").rect.y(), at(d, "LblEx1").rect.y());

    // A page index past the last gives no page places and no line. The tab control and buttons are
    // placed as for any page.
    const OptionsLayout other = optionsLayout(7485, 6600, 7365, 6210, 7);
    EXPECT_TRUE(other.page.empty());
    EXPECT_FALSE(other.hasLine);
    EXPECT_EQ(other.ok.rect, d.ok.rect);
}

// The window applies the layout: the tab control and buttons in its client area, the
// page controls relative to the tab control, fonts as computed.
TEST_F(OptionsTest, WindowPlacesThePageInFrontAndOnlyIt) {
    frmOptions* f = openDialog();
    // showPage clicks the tab, so the page is laid out through the same path a user's click takes.
    showPage(f, frmOptions::MiscTab);
    f->Move(1000, 1000, 9000, 7500);
    // Handling events lets the resize reach the window, which then lays itself out before
    // positions are read back.
    QApplication::processEvents();
    const OptionsLayout d1 =
        optionsLayout(f->Width(), f->Height(), f->ScaleWidth(), f->ScaleHeight(), 1);
    expectRect(QRectF(forms::twipsLeft(tabs(f)), forms::twipsTop(tabs(f)),
                      forms::twipsWidth(tabs(f)), forms::twipsHeight(tabs(f))),
               d1.tabs.x(), d1.tabs.y(), d1.tabs.width(), d1.tabs.height(), "SSTab1");
    expectRect(QRectF(forms::twipsLeft(button(f, "cmdApply")),
                      forms::twipsTop(button(f, "cmdApply")), 0, 0),
               d1.apply.rect.x(), d1.apply.rect.y(), -1, -1, "cmdApply");
    // Page places are expressed relative to the tab control, so the control's rectangle is taken
    // in that frame.
    const QRectF zoom = f->rectInTabControl(box(f, "TxtZoom"));
    expectRect(zoom, at(d1, "TxtZoom").rect.x(), at(d1, "TxtZoom").rect.y(),
               at(d1, "TxtZoom").rect.width(), at(d1, "TxtZoom").rect.height(), "TxtZoom");
    EXPECT_NEAR(forms::fontSize(box(f, "TxtZoom")), at(d1, "TxtZoom").fontSize, 1e-3);
    EXPECT_NEAR(forms::fontSize(button(f, "cmdCancel")), forms::fontSize(button(f, "cmdOK")), 1e-6);
    EXPECT_NEAR(forms::fontSize(button(f, "cmdApply")), forms::fontSize(button(f, "cmdOK")), 1e-6);

    // Resized while "Divers" is in front, then "Trimestres" brought forward: page 3 is laid
    // out at the new size and page 1 keeps the layout it had.
    f->Move(1000, 1000, 7500, 6600);
    QApplication::processEvents();
    const QRectF zoomBefore = f->rectInTabControl(box(f, "TxtZoom"));
    const float fontLblMax = forms::fontSize(control<forms::Label>(*f, "LblMax"));
    // Resized to 10000 x 8000 while page 1 is in front, so page 1 is laid out again at this size.
    // TxtDebut1, on hidden page 3, keeps its old place, which is read before the page switch.
    f->Move(1000, 1000, 10000, 8000);
    QApplication::processEvents();
    const QRectF startBefore = f->rectInTabControl(box(f, "TxtDebut1"));
    showPage(f, frmOptions::TrimestersTab);
    const OptionsLayout d3 =
        optionsLayout(f->Width(), f->Height(), f->ScaleWidth(), f->ScaleHeight(), 3);
    const QRectF start = f->rectInTabControl(box(f, "TxtDebut1"));
    // Bringing page 3 forward lays it out at the current size, so its start box has moved.
    EXPECT_NE(start, startBefore);
    expectRect(start, at(d3, "TxtDebut1").rect.x(), at(d3, "TxtDebut1").rect.y(),
               at(d3, "TxtDebut1").rect.width(), -1, "TxtDebut1");
    EXPECT_NEAR(forms::fontSize(control<forms::Label>(*f, "LblEx1")), at(d3, "LblTrim1").fontSize,
                1e-3);
    showPage(f, frmOptions::LevelsTab);
    f->Move(1000, 1000, 7500, 6600); // page 1 is not in front: it keeps its 10000 layout
    QApplication::processEvents();
    // Both values are compared with those taken at 7500 before the 10000 resize: page 1 still
    // shows its 10000 layout, so both differ.
    EXPECT_NE(f->rectInTabControl(box(f, "TxtZoom")), zoomBefore);
    EXPECT_NE(forms::fontSize(control<forms::Label>(*f, "LblMax")), fontLblMax);
}

TEST_F(OptionsTest, MinimisedWindowIsNotLaidOut) {
    frmOptions* f = openDialog();
    f->setWindowStateTo(forms::FormWindowState::Minimized);
    QApplication::processEvents();
    ASSERT_TRUE(f->isMinimized());
    // The width is set by hand: if a minimised window were laid out, this 600 would be
    // overwritten.
    forms::setTwipsWidth(tabs(f), 600);
    f->Form_Resize();
    EXPECT_EQ(forms::twipsWidth(tabs(f)), 600);
    f->setWindowStateTo(forms::FormWindowState::Normal);
    QApplication::processEvents();
    f->Form_Resize();
    EXPECT_NE(forms::twipsWidth(tabs(f)), 600);
}

// A page's layout places its controls by name: a control added to the page that its table
// does not name, and a name in the table that no control of the page bears, are faults when
// the page is laid out, and so is a control of the window without a place.
TEST_F(OptionsTest, AControlWithoutAPlaceIsALayoutFault) {
    frmOptions* f = openDialog();
    test::RecordedFaults log;
    // The new check box belongs to page 1's widget, so it is reported when showPage lays that page
    // out.
    auto* added = new forms::CheckBox(tabs(f)->widget(frmOptions::MiscTab), "ChkNew");
    showPage(f, frmOptions::MiscTab);
    EXPECT_EQ(log.faults, QStringList{"frmOptions, page 1: the layout gives no place to ChkNew"});
    delete added;

    log.faults.clear();
    forms::TextBox* zoom = box(f, "TxtZoom");
    zoom->setObjectName("TxtZoom2"); // renamed in the code, not in the table
    // Moving away and back lays page 1 out again. The table's name with no control is reported
    // first, then the renamed control with no place.
    showPage(f, frmOptions::LevelsTab);
    showPage(f, frmOptions::MiscTab);
    EXPECT_EQ(
        log.faults,
        (QStringList{"frmOptions, page 1: the layout places TxtZoom, which is no control here",
                     "frmOptions, page 1: the layout gives no place to TxtZoom2"}));
    zoom->setObjectName("TxtZoom");

    log.faults.clear();
    // A control of the window itself, outside the tab control, is checked at every window layout.
    // One resize may report it more than once, so each fault is compared instead of the count.
    auto* addedButton = new forms::CommandButton(f, "cmdNew", "Nouveau");
    addedButton->show(); // the window is shown already
    f->Move(1000, 1000, 9000, 7500);
    QApplication::processEvents();
    EXPECT_FALSE(log.faults.isEmpty());
    for (const QString& fault : log.faults)
        EXPECT_EQ(fault, "frmOptions: the layout gives no place to cmdNew");
    delete addedButton;
}
