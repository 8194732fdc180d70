/*
 * Checks JetTranslator: translate() takes one query text and returns a TranslatedSql holding the
 * rewritten sql, the declared parameters with their names and JetType, the statement kind, the
 * tables grouped by rowid and a trackedSql variant; malformed text throws a DbError. A
 * value-parameterized suite compares fixed input and output texts, and separate tests cover the
 * PARAMETERS header, refusals, DISTINCTROW and row tracking. Translators built with schemaName
 * quote names in the schema's spelling; those built with no argument leave bare names as typed.
 */
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"

#include <gtest/gtest.h>

using namespace ovane::db;

namespace {

// The names of a small schema, as a file would spell them.
QString schemaName(const QString& name) {
    // Matching ignores case, accented letters included, so "eleves" gives "ELEVES" and "PRÉNOM"
    // gives "Prénom".
    static const QStringList names = {
        "ELEVES", "EXAMENS",           "CLASSES",           "Prénom",
        "Nom",    "date de naissance", "BILAN TRIMESTRIEL", "matière"};
    for (const QString& n : names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    // An empty result marks a name outside the schema; the expected texts show such names, like x,
    // t or note, left unquoted and as typed.
    return {};
}

// Both texts are UTF-8: the input goes through QString::fromUtf8 and the result back through
// toStdString before comparing.
struct Case {
    const char* jet;
    const char* sqlite;
};

class TranslatorCases : public ::testing::TestWithParam<Case> {};

TEST_P(TranslatorCases, TranslatesToSqlite) {
    const JetTranslator tr(schemaName);
    EXPECT_EQ(tr.translate(QString::fromUtf8(GetParam().jet)).sql.toStdString(), GetParam().sqlite);
}

// Worked readings: IsNull(x) becomes (-((x) IS NULL)), True becomes -1 and False 0; #3/5/2000#
// reads month first as 2000-03-05 and 2:30:00 PM becomes 14:30:00; an apostrophe inside a
// double-quoted text is doubled once it sits between single quotes.
INSTANTIATE_TEST_SUITE_P(
    Dialect, TranslatorCases,
    ::testing::Values(
        // Brackets and names in another case are spelled as the schema spells them.
        Case{"SELECT eleves.[date de naissance] FROM eleves",
             "SELECT \"ELEVES\".\"date de naissance\" FROM \"ELEVES\""},
        Case{"SELECT x FROM [BILAN TRIMESTRIEL]", "SELECT x FROM \"BILAN TRIMESTRIEL\""},
        Case{"SELECT PRÉNOM FROM t", "SELECT \"Prénom\" FROM t"},
        // IsNull, True and False.
        Case{"SELECT a FROM t WHERE ((IsNull([b])=True))",
             "SELECT a FROM t WHERE (((-((\"b\") IS NULL))=-1))"},
        Case{"SELECT a FROM t WHERE IsNull(f(b, c)) OR x=False",
             "SELECT a FROM t WHERE (-((f(b, c)) IS NULL)) OR x=0"},
        // Date literals: month first inside #, with or without a time.
        Case{"SELECT a FROM t WHERE d >= #3/5/2000# And d <= #12/31/2000#",
             "SELECT a FROM t WHERE d >= '2000-03-05' And d <= '2000-12-31'"},
        Case{"SELECT a FROM t WHERE d = #1/2/2001 2:30:00 PM#",
             "SELECT a FROM t WHERE d = '2001-01-02 14:30:00'"},
        // Texts between double quotes become SQL texts.
        Case{"SELECT a FROM t WHERE c = \"CM1 l'autre\"",
             "SELECT a FROM t WHERE c = 'CM1 l''autre'"},
        // DELETE field-list FROM.
        Case{"DELETE CLASSES.id_classe, CLASSES.id_prof From CLASSES WHERE x=1",
             "DELETE From \"CLASSES\" WHERE x=1"},
        Case{"DELETE * FROM t", "DELETE FROM t"},
        // A final semicolon goes; aliases keep their own spelling.
        Case{"SELECT EXAMENS.note AS [Note] FROM EXAMENS;",
             "SELECT \"EXAMENS\".note AS \"Note\" FROM \"EXAMENS\""}));

// Positions follow declaration order, not order of use: elev is ?1 wherever it appears, so the
// bare h=elev also becomes ?1. The length suffix in Text(50) is accepted and the parameter counts
// as Text.
TEST(Translator, ParametersAreDeclaredTypedAndBoundByPosition) {
    const JetTranslator tr;
    const TranslatedSql t = tr.translate(
        " PARAMETERS elev Long, mat Short, date1 DateTime, [group] Text, t Text(50); SELECT a FROM "
        "x WHERE a=[elev] AND b=[MAT] AND c>=[date1] AND g=[group] AND h=elev AND t.k=[t]");
    ASSERT_EQ(t.parameters.size(), 5u);
    EXPECT_EQ(t.parameters[0].name, "elev");
    EXPECT_EQ(t.parameters[0].type, JetType::Long);
    EXPECT_EQ(t.parameters[1].type, JetType::Short);
    EXPECT_EQ(t.parameters[2].type, JetType::DateTime);
    EXPECT_EQ(t.parameters[3].name, "group");
    EXPECT_EQ(t.parameters[4].type, JetType::Text);
    // A parameter is referenced bracketed or bare, in any case; "t.k" stays a field.
    EXPECT_EQ(t.sql.toStdString(),
              "SELECT a FROM x WHERE a=?1 AND b=?2 AND c>=?3 AND g=?4 AND h=?1 AND t.k=?5");
}

// Integer is read as JetType::Short, the seventh entry. Declared but unused parameters still take
// their positions, which is why [b], declared fourth, becomes ?4; the bracketed name keeps its
// space and accent and still matches its reference in another case.
TEST(Translator, BracketedParameterNamesAndEveryDeclaredType) {
    const JetTranslator tr;
    const TranslatedSql t = tr.translate(
        "PARAMETERS [Date début] DateTime, s Single, d Double, b Bit, y Byte, c Currency, "
        "i Integer; INSERT INTO EXAMENS ( id_eleve, date ) SELECT ELEVES.id_eleve, [date début] "
        "FROM ELEVES WHERE ELEVES.sexe = [b];");
    ASSERT_EQ(t.parameters.size(), 7u);
    EXPECT_EQ(t.parameters[0].name, "Date début");
    const JetType types[] = {JetType::DateTime, JetType::Single,   JetType::Double, JetType::Bit,
                             JetType::Byte,     JetType::Currency, JetType::Short};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(t.parameters[i].type, types[i]) << i;
    EXPECT_EQ(t.kind, StatementKind::Insert);
    EXPECT_EQ(t.sql.toStdString(), "INSERT INTO EXAMENS ( id_eleve, date ) SELECT "
                                   "ELEVES.id_eleve, ?1 FROM ELEVES WHERE ELEVES.sexe = ?4");
}

// Only the bare or bracketed trim is a parameter; b.Trim, qualified by a table, stays a column
// even though its name matches in another case.
TEST(Translator, ParameterShadowsFieldOfSameNameOnlyWhenUnqualified) {
    const JetTranslator tr;
    const TranslatedSql t = tr.translate("PARAMETERS trim Text; SELECT b.Trim FROM b WHERE "
                                         "((b.Trim)=[trim]);");
    EXPECT_EQ(t.sql.toStdString(), "SELECT b.Trim FROM b WHERE ((b.Trim)=?1)");
}

// The six texts: an unknown type, PARAMETERS without its semicolon, a date with month 31, an
// unclosed bracket, a second statement after a semicolon, and two parameters whose names differ
// only in case. A normal return records a failure; an exception other than DbError ends the test
// as an error.
TEST(Translator, MalformedTextsAreRefusedWithAMessage) {
    const JetTranslator tr;
    for (const char* bad : {"PARAMETERS a Foo; SELECT 1", "PARAMETERS a Text SELECT 1",
                            "SELECT a FROM t WHERE d = #31/31/2000#", "SELECT [a FROM t",
                            "SELECT 1; DROP TABLE t", "PARAMETERS a Text, A Long; SELECT 1"}) {
        try {
            tr.translate(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().startsWith("Erreur de syntaxe")) << e.message().toStdString();
        }
    }
}

// DISTINCTROW becomes a GROUP BY on the rowid of each table with a selected field, in FROM order,
// placed before ORDER BY; rowidTables lists the same tables in the same order.
TEST(Translator, DistinctRowGroupsByTheRowsOfTheSelectedTables) {
    const JetTranslator tr(schemaName);
    const TranslatedSql t = tr.translate(
        "SELECT DISTINCTROW ELEVES.Nom, EXAMENS.note FROM (EXAMENS INNER JOIN ELEVES ON "
        "EXAMENS.id_eleve = ELEVES.id_eleve) INNER JOIN CLASSES ON EXAMENS.id_prof = "
        "CLASSES.id_prof WHERE x=1 ORDER BY EXAMENS.note;");
    // CLASSES is joined but none of its fields is selected: its rows do not multiply ours.
    EXPECT_EQ(t.sql.toStdString(),
              "SELECT \"ELEVES\".\"Nom\", \"EXAMENS\".note FROM (\"EXAMENS\" INNER JOIN "
              "\"ELEVES\" ON \"EXAMENS\".id_eleve = \"ELEVES\".id_eleve) INNER JOIN \"CLASSES\" "
              "ON \"EXAMENS\".id_prof = \"CLASSES\".id_prof WHERE x=1  GROUP BY "
              "\"EXAMENS\".rowid, \"ELEVES\".rowid ORDER BY \"EXAMENS\".note");
    ASSERT_EQ(t.rowidTables.size(), 2u);
    EXPECT_EQ(t.rowidTables[0].table, "EXAMENS");
    EXPECT_EQ(t.rowidTables[1].table, "ELEVES");
    EXPECT_FALSE(t.trackedSql.isEmpty());
}

// When tracking is possible, trackedSql appends each table's quoted rowid to the select list.
// DISTINCT, an aggregate, GROUP BY, UNION and a subquery in FROM each leave it empty, as a result
// row there does not stand for one row per table.
TEST(Translator, RowsAreTrackedOnlyWhenEachComesFromOneRowPerTable) {
    const JetTranslator tr;
    EXPECT_EQ(tr.translate("SELECT a.x, b.y FROM a AS a INNER JOIN b ON a.k = b.k ORDER BY a.x")
                  .trackedSql.toStdString(),
              "SELECT a.x, b.y , \"a\".rowid, \"b\".rowid FROM a AS a INNER JOIN b ON a.k = b.k "
              "ORDER BY a.x");
    for (const char* untraceable :
         {"SELECT DISTINCT a.x FROM a", "SELECT Avg(a.x) AS m FROM a",
          "SELECT a.x FROM a GROUP BY a.x", "SELECT x FROM a UNION SELECT y FROM b",
          "SELECT q.x FROM (SELECT x FROM a) AS q"})
        EXPECT_TRUE(tr.translate(untraceable).trackedSql.isEmpty()) << untraceable;
}

} // namespace
