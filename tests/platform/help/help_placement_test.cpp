#include "platform/help/help.h"
#include "platform/help/help_viewer.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace ovane::help;

// The help opens over the program's window, centred on it, and always inside the screen,
// also when that window stands near an edge.
TEST(HelpPlacement, TheViewerOpensCentredOnItsOwnerInsideTheScreen) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ovane.html"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<html><body><h1>Aide</h1><h2 id="topic-6">La fenêtre</h2><p>Texte.</p>)"
               R"(</body></html>)");
    file.close();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    const struct {
        QRect owner;
        bool centre;
    } cases[] = {
        {{300, 150, 1000, 700}, true}, // in the middle of the screen
        {{screen.right() - 300, screen.bottom() - 200, 400, 300}, false}, // in a corner
    };
    for (const auto& c : cases) {
        QWidget owner;
        owner.setGeometry(c.owner);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        WinHelpA(&owner, path, HelpCommand::HELP_FINDER);
        HelpViewer* helpWindow = helpViewer();
        ASSERT_TRUE(helpWindow);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(helpWindow));
        const QRect frame = helpWindow->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << c.owner.x() << "," << c.owner.y();
        if (c.centre) {
            EXPECT_LE((frame.center() - owner.frameGeometry().center()).manhattanLength(), 2);
        }
        delete helpWindow;
    }
}
