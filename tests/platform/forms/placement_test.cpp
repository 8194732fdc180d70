#include "platform/forms/form.h"
#include "platform/forms/placement.h"
#include "platform/forms/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace ovane::forms;

namespace {

// A window of its own; the test platform gives such windows a frame, as a window manager does.
class frmFrame : public Form {
    Q_OBJECT
public:
    frmFrame() : Form(QStringLiteral("frmFrame")) {}
};

class PlacementTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (Form* f : openForms())
            f->Unload(UnloadMode::AppWindows);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Opens a window at a placement in twips, as a window's load restores its saved one.
    static frmFrame* open(float left, float top, float width, float height) {
        auto* f = new frmFrame;
        f->load();
        f->setWidth(width);
        f->setHeight(height);
        f->setLeft(left);
        f->setTop(top);
        f->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return f;
    }
};

} // namespace

// What a window saves at its close is what it restores at the next opening: its outer frame,
// session after session, also when the user moved it in between.
TEST_F(PlacementTest, OuterSizeStaysTheSameOverSessionsOfMovesAndResizes) {
    float left = 1500, top = 1200, width = 9000, height = 6000;
    for (int session = 1; session <= 5; ++session) {
        frmFrame* f = open(left, top, width, height);
        ASSERT_GT(f->frameGeometry().width(), f->width()) << "the window has a frame";
        EXPECT_EQ(f->frameGeometry().size(), QSize(twipsToPixelsX(width), twipsToPixelsY(height)))
            << "session " << session;
        // The user moves it a little, then in the last sessions makes it wider.
        f->move(f->pos() + QPoint(10, 5));
        if (session >= 4)
            f->resize(f->width() + 20, f->height());
        QCoreApplication::processEvents();
        const float expectedWidth = session >= 4 ? width + pixelsToTwipsX(20) : width;
        left = f->Left();
        top = f->Top();
        width = f->Width();
        height = f->Height();
        EXPECT_FLOAT_EQ(width, expectedWidth) << "session " << session;
        EXPECT_FLOAT_EQ(height, 6000) << "session " << session;
        f->Unload();
    }
}

// Closed while maximised, a window saves the screen's area and reopens as a normal window
// covering that area, its frame inside the screen.
TEST_F(PlacementTest, AWindowClosedMaximisedReopensNormalOnTheScreen) {
    frmFrame* f = open(1500, 1200, 9000, 6000);
    f->setWindowStateTo(FormWindowState::Maximized);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->frameGeometry(), available());
    const float left = f->Left(), top = f->Top(), width = f->Width(), height = f->Height();
    f->Unload();

    frmFrame* g = open(left, top, width, height);
    EXPECT_EQ(g->WindowState(), FormWindowState::Normal);
    EXPECT_EQ(g->frameGeometry(), available());
}

// A window opens inside the screen, whatever placement it was given.
TEST_F(PlacementTest, AWindowOpensInsideTheScreen) {
    const QRect screen = available();
    const float screenWidth = pixelsToTwipsX(screen.width());
    const float screenHeight = pixelsToTwipsY(screen.height());
    const struct {
        float left, top, width, height;
    } cases[] = {
        {screenWidth - 3000, 500, 9000, 6000},     // sticks out on the right
        {-4000, -2000, 9000, 6000},                // above and left of the screen
        {0, 0, screenWidth * 2, screenHeight * 2}, // larger than the screen
    };
    for (const auto& c : cases) {
        frmFrame* f = open(c.left, c.top, c.width, c.height);
        EXPECT_TRUE(screen.contains(f->frameGeometry()))
            << c.left << " " << c.top << " " << c.width << " " << c.height;
        f->Unload();
    }
}

TEST(PlaceOnScreen, FrameMarginsAndTheScreensLimits) {
    const QRect screen(0, 0, 1600, 970); // a panel takes the bottom 30 pixels
    const QMargins frame(1, 20, 1, 5);   // a title bar, thin borders and a handle
    const struct {
        QRect outer;
        QPoint frameTopLeft;
        QSize client;
    } cases[] = {
        {{17, 5, 962, 752}, {17, 5}, {960, 727}},         // inside: the frame around the client
        {{0, 0, 1600, 1000}, {0, 0}, {1598, 945}},        // a maximised size: cut to the screen
        {{1200, 600, 600, 500}, {1000, 470}, {598, 475}}, // sticks out: moved in
        {{-50, -30, 600, 500}, {0, 0}, {598, 475}},       // above and left: moved in
        {{10, 10, 1, 1}, {10, 10}, {0, 0}},               // smaller than the frame
    };
    for (const auto& c : cases) {
        const WindowPlacement p = placeOnScreen(c.outer, frame, screen);
        EXPECT_EQ(p.frameTopLeft, c.frameTopLeft) << c.outer.x() << "," << c.outer.y();
        EXPECT_EQ(p.clientSize, c.client) << c.outer.x() << "," << c.outer.y();
    }
    // No screen known: no limit.
    EXPECT_EQ(placeOnScreen({-50, -30, 3000, 2000}, frame, QRect()).frameTopLeft, QPoint(-50, -30));
}

#include "placement_test.moc"
