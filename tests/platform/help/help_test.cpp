/*
 * Tests the help reader and its viewer against a small HTML help file that each test's fixture
 * writes into a temporary directory. The file is parsed into a preface and numbered topics,
 * searched by keyword and title, and shown by WinHelpA through its context, finder and partial-key
 * commands. WinHelpA keeps one viewer, reached through helpViewer(), that later calls reuse. The
 * fixture's TearDown deletes that viewer so no test inherits another's window. A missing file, a
 * file without topics or an unknown topic number gives a message instead.
 */
#include "platform/forms/msgbox.h"
#include "platform/help/help.h"
#include "platform/help/help_viewer.h"
#include "support/file_helpers.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace ovane::help;
using ovane::forms::MsgBoxResponder;

namespace {

// The preface comes before the first h2, and each h2 with a topic-N id is one topic numbered N:
// here 1, 6 and 7. Each topic's keywords paragraph is split on semicolons, giving 8 keywords in
// all, the count the partial-key test expects.
const char* kHelp = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Aide</title></head><body>
<h1>Aide de Ovane</h1>
<p>Bienvenue dans l'aide.</p>
<h2 id="topic-1">Le bilan trimestriel</h2>
<p class="keywords">bilan; appréciation; jauge</p>
<p>Le bilan montre les moyennes. Voir <a href="#topic-6">la fenêtre principale</a>.</p>
<h2 id="topic-6">La fenêtre principale</h2>
<p class="keywords">menu; barre d'outils</p>
<p>La fenêtre principale contient les menus.</p>
<h2 id="topic-7">Saisie des notes</h2>
<p class="keywords">notes; examen; grille</p>
<p>Saisissez les notes d'une classe.</p>
</body></html>)";

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Ovane.html"));
        ASSERT_TRUE(ovane::test::writeFileBytes(path, kHelp));
    }
    // Without this, the viewer left open by one test would serve the next, since WinHelpA reuses
    // it; the missing-file test expects helpViewer() to be null at its start.
    void TearDown() override {
        if (helpViewer())
            delete helpViewer();
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(HelpTest, ReadsTopicsTitlesAndKeywords) {
    // Topics come back in file order, so topics[1] is the second heading, numbered 6 from its id:
    // a topic's index and its number differ.
    const auto [topics, preface, error] = readHelpFile(path);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(topics.size(), 3);
    EXPECT_EQ(topics[1].number, 6);
    EXPECT_EQ(topics[1].title, QStringLiteral("La fenêtre principale"));
    EXPECT_EQ(topics[0].keywords, (QStringList{"bilan", "appréciation", "jauge"}));
    // A topic's html runs from its heading to the next one and leaves out its keywords paragraph.
    EXPECT_TRUE(topics[0].html.contains(QStringLiteral("Le bilan montre")));
    EXPECT_FALSE(topics[0].html.contains(QStringLiteral("Saisissez")));
    EXPECT_FALSE(topics[0].html.contains(QStringLiteral("keywords")));
    EXPECT_TRUE(preface.contains(QStringLiteral("Bienvenue")));
}

TEST_F(HelpTest, KeywordSearchIgnoresCaseAndAccents) {
    const auto [topics, preface, error] = readHelpFile(path);
    ASSERT_TRUE(error.isEmpty());
    struct Case {
        QString text;
        QList<int> numbers;
    };
    // Each case lists the topic numbers expected, in order; an empty search text finds nothing
    // rather than every topic.
    const Case cases[] = {
        {"APPREC", {1}},  // prefix of a keyword, accents ignored
        {"fenetre", {6}}, // no keyword nor title starts with it: found inside a title
        {"Saisie", {7}},  // a title's start
        {"outils", {6}},  // inside a keyword
        {"zzz", {}},      {"", {}},
    };
    for (const Case& c : cases) {
        QList<int> numbers;
        for (const HelpTopic& t : findTopics(topics, c.text))
            numbers << t.number;
        EXPECT_EQ(numbers, c.numbers) << c.text.toStdString();
    }
}

TEST_F(HelpTest, ContextOpensTheTopicAndLinksFollow) {
    MsgBoxResponder responder;
    // The context string is a topic number. Topic 6 is the second topic, which is why the contents
    // list's current row is 1.
    WinHelpA(nullptr, path, HelpCommand::HELP_CONTEXT, QStringLiteral("6"));
    HelpViewer* viewer = helpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentTopic(), 6);
    EXPECT_TRUE(viewer->browser()->toPlainText().contains(QStringLiteral("contient les menus")));
    EXPECT_EQ(viewer->contentsList()->count(), 3);
    EXPECT_EQ(viewer->contentsList()->currentRow(), 1);

    // Emitting anchorClicked stands for the user clicking the link; the "#topic-6" href is mapped
    // back to topic 6.
    viewer->showTopic(1);
    emit viewer->browser()->anchorClicked(QUrl(QStringLiteral("#topic-6")));
    EXPECT_EQ(viewer->currentTopic(), 6);

    // The same viewer serves the next call.
    WinHelpA(nullptr, path, HelpCommand::HELP_FINDER);
    EXPECT_EQ(helpViewer(), viewer);
    EXPECT_EQ(viewer->currentTopic(), 0);
    EXPECT_TRUE(viewer->browser()->toPlainText().contains(QStringLiteral("Bienvenue")));
    EXPECT_TRUE(responder.messages().empty());
}

TEST_F(HelpTest, PartialKeyFillsTheIndexAndTheUserPicksATopic) {
    WinHelpA(nullptr, path, HelpCommand::HELP_PARTIALKEY, QString());
    HelpViewer* viewer = helpViewer();
    ASSERT_NE(viewer, nullptr);
    // With an empty key the index lists each of the 8 keywords.
    EXPECT_EQ(viewer->resultsList()->count(), 8) << "every keyword listed";
    EXPECT_EQ(viewer->resultsList()->item(0)->text(), QStringLiteral("appréciation"));

    // The user types in the search box, then opens the result.
    viewer->searchBox()->clear();
    // "gri" matches only the keyword "grille", so topic 7 is shown without the user picking it.
    QTest::keyClicks(viewer->searchBox(), QStringLiteral("gri"));
    ASSERT_EQ(viewer->resultsList()->count(), 1);
    EXPECT_EQ(viewer->currentTopic(), 7) << "a single match shows at once";
    QTest::keyClicks(viewer->searchBox(), QStringLiteral("x"));
    EXPECT_EQ(viewer->resultsList()->count(), 0);

    // A second call reuses the same viewer and fills its search box with the key.
    WinHelpA(nullptr, path, HelpCommand::HELP_PARTIALKEY, QStringLiteral("no"));
    EXPECT_EQ(viewer->searchBox()->text(), QStringLiteral("no"));
    ASSERT_EQ(viewer->resultsList()->count(), 1); // "notes"
    EXPECT_EQ(viewer->resultsList()->item(0)->data(Qt::UserRole).toInt(), 7);
}

TEST_F(HelpTest, MissingFileOrTopicGivesAFrenchMessage) {
    MsgBoxResponder responder;
    WinHelpA(nullptr, dir.filePath(QStringLiteral("absent.html")), HelpCommand::HELP_FINDER);
    EXPECT_EQ(helpViewer(), nullptr);
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.texts()[0].contains(QStringLiteral("introuvable")));

    const QString empty = dir.filePath(QStringLiteral("vide.html"));
    ASSERT_TRUE(ovane::test::writeFileBytes(empty, "<html><body><p>rien</p></body></html>"));
    WinHelpA(nullptr, empty, HelpCommand::HELP_FINDER);
    EXPECT_EQ(helpViewer(), nullptr);
    EXPECT_TRUE(responder.texts().last().contains(QStringLiteral("aucune rubrique")));

    // An unknown number still opens the viewer, on the contents (topic 0), and the message names
    // the number.
    WinHelpA(nullptr, path, HelpCommand::HELP_CONTEXT, QStringLiteral("99"));
    ASSERT_NE(helpViewer(), nullptr);
    EXPECT_TRUE(responder.texts().last().contains(QStringLiteral("99")));
    EXPECT_EQ(helpViewer()->currentTopic(), 0) << "the contents instead";
}
