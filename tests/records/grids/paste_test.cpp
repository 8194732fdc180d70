#include "platform/forms/msgbox.h"
#include "records/grids/paste.h"
#include "shell/core/session.h"

#include <gtest/gtest.h>

using namespace ovane;

namespace {

const QString TAB = QStringLiteral("\t");

TEST(PasteText, CompterLignesCountsCrAndAppendsOneToAnUnendedLastLine) {
    struct Case {
        QString text;
        int lines;
        QString after;
    } cases[] = {
        {"a\r\nb\r\n", 2, "a\r\nb\r\n"},
        {"a\r\nb", 2, "a\r\nb\r"},
        {"a", 1, "a\r"},
        {"a\r\nb\n", 1, "a\r\nb\n"}, // ends with LF: nothing appended, one CR
        {"a\nb\n", 0, "a\nb\n"},
        {"", 0, ""},
    };
    for (auto& c : cases) {
        QString t = c.text;
        EXPECT_EQ(CompterLignes(t), c.lines) << c.text.toStdString();
        EXPECT_EQ(t, c.after) << c.text.toStdString();
    }
}

TEST(PasteText, CompterLignesBeyondSixteenBitsIsMinusOne) {
    QString t = QStringLiteral("x\r\n").repeated(32767);
    EXPECT_EQ(CompterLignes(t), 32767);
    t += QStringLiteral("y");
    EXPECT_EQ(CompterLignes(t), -1);
    EXPECT_EQ(countCarriageReturns(t), 32768);
}

TEST(PasteText, LireLigneTakesTheNthLineOrReportsTheCount) {
    forms::MsgBoxResponder responder;
    QString t = QStringLiteral("un\r\ndeux\r\ntrois");
    EXPECT_EQ(LireLigne(t, 1), "un");
    EXPECT_EQ(LireLigne(t, 2), "deux");
    EXPECT_EQ(LireLigne(t, 3), "trois");
    EXPECT_TRUE(responder.texts().isEmpty());
    EXPECT_EQ(LireLigne(t, 4), "");
    ASSERT_EQ(responder.texts(), QStringList{"Le texte ne contient que 3 lignes"});

    // Lines ended by LF alone hold no CR: the first line is missing, count 0.
    QString lf = QStringLiteral("a\tb\nc\td\n");
    responder.clear();
    EXPECT_EQ(LireLigne(lf, 1), "");
    EXPECT_EQ(responder.texts(), QStringList{"Le texte ne contient que 0 lignes"});
}

TEST(PasteText, LireChampTakesFieldsAsTheyStand) {
    EXPECT_EQ(LireChamp(1, " Dupont \tjean", TAB), " Dupont ");
    EXPECT_EQ(LireChamp(2, " Dupont \tjean", TAB), "jean");
    EXPECT_EQ(LireChamp(2, "a\t\tc", TAB), "");
    EXPECT_EQ(LireChamp(3, "a\t\tc", TAB), "c");
    EXPECT_EQ(LireChamp(2, "a;b\r\n", ";"), "b"); // the line end is cut
    EXPECT_EQ(LireChamp(2, "a;b\r", ";"), "b");
    EXPECT_EQ(LireChamp(3, "a;b", ";"), ""); // a missing field is empty
}

TEST(PasteText, CompterColonnesCountsTheFirstLineOnly) {
    forms::MsgBoxResponder responder;
    struct Case {
        QString text;
        QString sep;
        int columns;
    } cases[] = {
        {"Dupont\tjean\r\nmartin\tpaul\t1/1/2000\r\n", TAB, 2},
        {"Dupont\tjean\t12/05/1992", TAB, 3},
        {"Dupont;Jean", ";", 2},
        {"Dupont\tJean", ";", 1},
        {"a\tb\tc\td\r\n", TAB, 4},
    };
    for (auto& c : cases) {
        QString t = c.text;
        EXPECT_EQ(CompterColonnes(t, c.sep), c.columns) << c.text.toStdString();
    }
    EXPECT_TRUE(responder.texts().isEmpty());
}

TEST(PasteText, DecouperColonnesFillsTheColumnsFromOne) {
    resetSession();
    QString t = QStringLiteral("Dupont\tjean\t12/05/1992\r\nmartin\tPAUL\t03/11/1991\textra\r\n"
                               "seul");
    DecouperColonnes(3, t, TAB);
    ASSERT_EQ(Col1.size(), 4);
    EXPECT_EQ(Col1.mid(1), (QStringList{"Dupont", "martin", "seul"}));
    EXPECT_EQ(Col2.mid(1), (QStringList{"jean", "PAUL", ""}));
    EXPECT_EQ(Col3.mid(1), (QStringList{"12/05/1992", "03/11/1991", ""}));
    EXPECT_EQ(session().Colonnes[2], Col2);

    DecouperColonnes(2, t, TAB);
    EXPECT_EQ(Col3, QStringList(4));
    EXPECT_EQ(session().Colonnes[1].mid(1), (QStringList{"Dupont", "martin", "seul"}));
}

TEST(PasteText, LineBreaksAreRewrittenAsCrLf) {
    EXPECT_EQ(normaliseLineEnds("a\rb\r\rc"), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(normaliseLineEnds("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(normaliseLineEnds("a\r\nb"), "a\r\nb");
}

} // namespace
