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
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();

    const struct {
        QRect proprietaire;
        bool centre;
    } cas[] = {
        {{300, 150, 1000, 700}, true}, // in the middle of the screen
        {{ecran.right() - 300, ecran.bottom() - 200, 400, 300}, false}, // in a corner
    };
    for (const auto& c : cas) {
        QWidget proprietaire;
        proprietaire.setGeometry(c.proprietaire);
        proprietaire.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&proprietaire));
        WinHelpA(&proprietaire, path, HelpCommand::HELP_FINDER);
        HelpViewer* aide = helpViewer();
        ASSERT_TRUE(aide);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(aide));
        const QRect cadre = aide->frameGeometry();
        EXPECT_TRUE(ecran.contains(cadre)) << c.proprietaire.x() << "," << c.proprietaire.y();
        if (c.centre) {
            EXPECT_LE((cadre.center() - proprietaire.frameGeometry().center()).manhattanLength(),
                      2);
        }
        delete aide;
    }
}
