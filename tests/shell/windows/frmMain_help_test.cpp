/*
 * Checks the installed help file and how the main window opens it. One test parses the help
 * resource, indexes its topics by number and checks titles, keywords, links between topics and the
 * keyword search. The others build a main window and point the session's database path at a
 * folder, or leave it unset. They then check which file and topic the viewer shows, or the message
 * given when there is no help file name. The destructor closes any viewer still open so it does
 * not carry into the next test.
 */
#include "windows_test_support.h"

#include "platform/help/help.h"
#include "platform/help/help_viewer.h"
#include "shell/windows/frmMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace ovane;

namespace {

class Help : public ovane::test::WindowsTest {
protected:
    // Sends HELP_QUIT only when a viewer exists, since F1 or the contents item leave one open at
    // the end of a test.
    ~Help() override {
        if (help::helpViewer())
            help::WinHelpA(nullptr, QString(), help::HelpCommand::HELP_QUIT);
    }
};

// The help file as installed: one topic per window, topic 6 for the main window, every
// topic with keywords, and every link to another topic pointing at a topic that exists.
TEST_F(Help, HelpFileHasATopicForEveryWindow) {
    // readHelpFile hands back topics, preface and error together; a non-empty error stops the test
    // before any topic is checked.
    const auto [topics, preface, error] = help::readHelpFile(":/data/Ovane.html");
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Maps topic number to title, so the link check can look each target up by number and the
    // window check can search the titles.
    QMap<int, QString> titles;
    for (const help::HelpTopic& t : topics) {
        titles.insert(t.number, t.title);
        EXPECT_FALSE(t.keywords.isEmpty()) << t.number;
    }
    EXPECT_EQ(titles.value(6), "La fenêtre principale");
    for (const char* window :
         {"Ouverture de session", "Le bilan trimestriel", "Enregistrer et imprimer un bilan",
          "Saisie des notes d'examen", "La grille des élèves et le collage d'une liste",
          "Les options", "La période du bilan", "Première utilisation"})
        EXPECT_TRUE(titles.values().contains(QString::fromUtf8(window))) << window;
    // Captures the number of each in-page link, e.g. href="#topic-6" gives 6, which must then be a
    // key of titles.
    const QRegularExpression link("href=\"#topic-(\\d+)\"");
    for (const help::HelpTopic& t : topics)
        for (auto m = link.globalMatch(t.html); m.hasNext();) {
            const int target = m.next().captured(1).toInt();
            EXPECT_TRUE(titles.contains(target)) << "topic " << t.number << " -> " << target;
        }
    // The keyword search finds the main window's topic.
    bool found = false;
    for (const help::HelpTopic& t : help::findTopics(topics, "barre d'outils"))
        found = found || t.number == 6;
    EXPECT_TRUE(found);
}

TEST_F(Help, F1OpensTopicSixOfTheFileBesideTheDatabase) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(":/data/Ovane.html", folder.filePath("Ovane.html")));
    // The help file name comes from the database path: with Ovane.mdb in the temporary folder,
    // helpFile() must be the Ovane.html copied beside it.
    session().CheminBase = folder.filePath("Ovane.mdb");
    auto* main = new frmMain();
    main->Show();
    EXPECT_EQ(QDir::cleanPath(main->helpFile()), QDir::cleanPath(folder.filePath("Ovane.html")));
    // Context help shows topic 6, the main window's; the contents item then moves the same viewer
    // to topic 0, with no message shown.
    main->contextHelp();
    ASSERT_NE(help::helpViewer(), nullptr);
    EXPECT_EQ(help::helpViewer()->currentTopic(), 6);
    main->mnuHelpContents_Click();
    EXPECT_EQ(help::helpViewer()->currentTopic(), 0);
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(Help, NoHelpFileNameGivesTheMessage) {
    auto* main = new frmMain(); // no database: no help file name
    main->Show();
    EXPECT_TRUE(main->helpFile().isEmpty());
    main->mnuHelpContents_Click();
    main->mnuHelpSearch_Click();
    // Each of the two help commands shows its own message, both with the same text, icon and
    // title.
    ASSERT_EQ(responder.messages().size(), 2u);
    for (const forms::ShownMessage& m : responder.messages()) {
        EXPECT_EQ(m.text, "Impossible d'afficher le sommaire de l'aide. Téléchargez le fichier "
                          "d'aide Ovane.hlp.");
        EXPECT_EQ(m.icon, forms::MsgIcon::Information);
        EXPECT_EQ(m.title, "Ovane");
    }
}

} // namespace
