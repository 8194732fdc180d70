#include "windows_test_support.h"

#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "shell/windows/frmAbout.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace ovane;

namespace {

class AboutBox : public ovane::test::WindowsTest {};

TEST_F(AboutBox, AboutBoxIsModalAndClosesWithOkOrEscape) {
    QWidget owner;
    owner.resize(800, 600);
    owner.show();
    for (const bool escape : {false, true}) {
        bool wasModal = false;
        QString version, caption;
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
            ASSERT_NE(about, nullptr);
            wasModal = about->isModal();
            version = test::control<forms::Label>(*about, "lblVersion")->text();
            caption = about->Caption();
            if (escape)
                QTest::keyClick(about, Qt::Key_Escape);
            else
                QTest::keyClick(about, Qt::Key_Return);
        });
        forms::defaultInstance<frmAbout>().showOver(&owner);
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(version, "Version 1.0 (Monoposte)");
        EXPECT_EQ(caption, "À propos de Ovane");
        QCoreApplication::processEvents();
    }
    for (forms::Form* f : forms::openForms())
        EXPECT_NE(f->name(), "frmAbout");
}

// The design size is the box's outer frame, title bar and borders included: under it the
// box ends at the design's margin below OK, with no title bar's height of blank; and the box
// lies centred on its owner.
TEST_F(AboutBox, TheDesignSizeIsTheFrameAndNothingIsBlankUnderOk) {
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("Ovane"));
    owner.move(300, 200);
    owner.resize(800, 600);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QSize design(forms::twipsToPixelsX(5655), forms::twipsToPixelsY(3630));
    // The design's inside is its frame less a classic fixed dialog's borders and title bar
    // (24 pixels in all); the margin it leaves under OK grows or shrinks by as much as the
    // window manager's frame is thinner or thicker.
    const int designFrameHeight = forms::twipsToPixelsY(360);
    const int designMarginUnderOk = forms::twipsToPixelsY(3630 - 360 - (2625 + 345));
    QRect frame, client, ok, ownerFrame;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        // Its frame, once the window manager has drawn it.
        (void)QTest::qWaitFor([&] {
            return about->frameGeometry().size() == design &&
                   about->frameGeometry() != about->geometry();
        });
        frame = about->frameGeometry();
        client = about->geometry();
        ok = test::control<forms::CommandButton>(*about, "cmdOK")->geometry();
        ownerFrame = owner.frameGeometry();
        QTest::keyClick(about, Qt::Key_Return);
    });
    forms::defaultInstance<frmAbout>().showOver(&owner);
    EXPECT_EQ(frame.size(), design);
    EXPECT_NE(frame, client) << "a title bar and borders around the box";
    const int frameHeight = frame.height() - client.height();
    EXPECT_LE(client.height() - ok.bottom() - 1,
              designMarginUnderOk + designFrameHeight - frameHeight)
        << "blank under OK: " << client.height() - ok.bottom() - 1 << " pixels, under a frame of "
        << frameHeight;
    EXPECT_LE((frame.center() - ownerFrame.center()).manhattanLength(), 2);
}

TEST_F(AboutBox, ClientServerEditionText) {
    session().FlagMonoposte = false;
    frmAbout& about = forms::defaultInstance<frmAbout>();
    about.load();
    EXPECT_EQ(test::control<forms::Label>(about, "lblVersion")->text(),
              "Version 1.0 (Client-Serveur)");
    EXPECT_EQ(test::control<forms::Label>(about, "lblTitle")->text(), "Ovane");
    about.Unload();
}

} // namespace
