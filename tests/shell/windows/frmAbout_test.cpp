#include "windows_test_support.h"

#include "platform/forms/controls.h"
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
