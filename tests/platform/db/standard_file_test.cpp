// The database file in SQLite's own terms: files of the earlier form are rebuilt, and the
// engine still compares texts by its own rule.

#include "platform/db/database.h"
#include "platform/db/jet_sql.h"
#include "support/fixture_db.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

using namespace ovane;
using namespace ovane::db;
using test::FixtureDb;

namespace {

// A plain SQLite connection, as another program has it: no collation of ours.
class PlainSqlite {
public:
    explicit PlainSqlite(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~PlainSqlite() { sqlite3_close_v2(h_); }
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;

    // Runs `sql`; its rows, one text a row with the columns joined by "|"; the error message
    // as the single row "error: ..." when it fails.
    QStringList rows(const QString& sql) const {
        QStringList out;
        const QByteArray utf8 = sql.toUtf8();
        const char* tail = utf8.constData();
        while (tail && *tail) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(h_, tail, -1, &st, &tail) != SQLITE_OK)
                return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(h_))};
            if (!st)
                break;
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                QStringList columns;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    columns << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
                }
                out << columns.join(u'|');
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(h_))};
        }
        return out;
    }

private:
    sqlite3* h_ = nullptr;
};

// Everything a rebuild must keep: the schema's objects (name and kind, and the SQL of the
// triggers), the fields of each table in order with their types, every row with its rowid,
// the key sequences.
QStringList contents(const PlainSqlite& file) {
    QStringList all =
        file.rows("SELECT type, name, tbl_name, CASE type WHEN 'trigger' THEN sql ELSE '' END FROM "
                  "sqlite_schema ORDER BY type, name");
    for (const QString& table : file.rows("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
        const QString quoted = u'"' + table + u'"';
        all << file.rows(
            QStringLiteral("SELECT '%1', cid, name, type FROM pragma_table_info('%1')").arg(table));
        all << file.rows(
            QStringLiteral("SELECT '%1', rowid, * FROM %2 ORDER BY rowid").arg(table, quoted));
        for (const QString& index :
             file.rows(QStringLiteral("SELECT name FROM pragma_index_list('%1') ORDER BY name")
                           .arg(table)))
            all << file.rows(
                QStringLiteral("SELECT '%1', seqno, name FROM pragma_index_info('%1')").arg(index));
    }
    all << file.rows("SELECT name, seq FROM sqlite_sequence ORDER BY name");
    return all;
}

// Rows of every table, deleted rows so that the key sequences run ahead of the keys, and
// names that only the French rule sorts and compares as the engine does.
const char* const kEarlierRows = R"sql(
INSERT INTO PROFESSEURS (Nom, "Prénom") VALUES ('DUPONT', 'Jean');
INSERT INTO CLASSES VALUES ('CM1', 1, 'a'), ('CE2', 1, 'a');
INSERT INTO ELEVES (Nom, "Prénom", "date de naissance", sexe, id_classe, id_gpe) VALUES
  ('ZOLA', 'Emile', '1990-03-04', -1, 'CM1', 'a'), ('Élodie', 'Marie', '1990-05-06', 0, 'CM1', 'a'),
  ('dupont', 'Jean', NULL, -1, 'cm1', 'a'), ('GONE', 'X', NULL, 0, 'CM1', 'a');
DELETE FROM ELEVES WHERE Nom = 'GONE';
INSERT INTO EXAMENS (date, id_mat, id_prof, id_eleve, note) VALUES ('2000-10-02', 1, 1, 1, 12.5),
  ('2000-10-03', 2, 1, 2, 8), ('2000-10-04', 1, 1, 3, 15);
DELETE FROM EXAMENS WHERE id_exam = 3;
INSERT INTO "BILAN TRIMESTRIEL" (id_eleve, id_classe, Trim, Generale, Appreciation3) VALUES
  (1, 'CM1', 'Trimestre 1 2000-2001', 'Bien.' || char(13, 10) || '#b', 'Bon.'),
  (2, 'CM1', 'Trimestre 1 2000-2001', NULL, NULL);
DELETE FROM "BILAN TRIMESTRIEL" WHERE id_eleve = 1;
)sql";

class EarlierFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Ovane.mdb");
    }
    QTemporaryDir dir;
    QString path;
};

} // namespace

// Opening a file of the earlier form rebuilds its tables without the engine's collation,
// keeping every field, row, rowid, key sequence, index and trigger; the next open leaves it.
TEST_F(EarlierFile, IsRebuiltOnceKeepingRowsKeysIndexesAndTriggers) {
    // A view added with another program, and a trigger on it.
    FixtureDb::createEarlierFile(
        path, QString::fromUtf8(kEarlierRows) +
                  "CREATE VIEW cm1 AS SELECT id_eleve, Nom FROM ELEVES WHERE id_classe = 'CM1'; "
                  "CREATE TRIGGER cm1_ajout INSTEAD OF INSERT ON cm1 BEGIN INSERT INTO ELEVES "
                  "(Nom, id_classe) VALUES (NEW.Nom, 'CM1'); END;");
    QStringList before;
    {
        PlainSqlite plain(path);
        ASSERT_TRUE(plain.rows("INSERT INTO ELEVES (Nom) VALUES ('X')")
                        .value(0)
                        .contains("no such collation sequence: FRENCH_CI"));
        before = contents(plain);
    }
    {
        auto base = Database::open(path);
        EXPECT_TRUE(base->upgraded());
        EXPECT_TRUE(base->upgradeError().isEmpty()) << base->upgradeError().toStdString();
    }
    {
        const PlainSqlite plain(path);
        EXPECT_EQ(plain.rows("SELECT name FROM sqlite_schema WHERE sql LIKE '%FRENCH_CI%'"),
                  QStringList());
        EXPECT_EQ(plain.rows("PRAGMA integrity_check"), QStringList({"ok"}));
        EXPECT_EQ(contents(plain).join('\n').toStdString(), before.join('\n').toStdString());
        // Another program adds a pupil: the key follows the sequence, not the last key.
        EXPECT_EQ(plain.rows("INSERT INTO cm1 (Nom) VALUES ('Éric'); SELECT id_eleve FROM cm1 "
                             "WHERE Nom = 'Éric'"),
                  QStringList({"5"}));
        // The key limit's trigger is still there.
        EXPECT_TRUE(plain.rows("INSERT INTO ELEVES (id_eleve, Nom) VALUES (40000, 'X')")
                        .value(0)
                        .contains("32767"));
    }
    auto again = Database::open(path);
    EXPECT_FALSE(again->upgraded());
    EXPECT_TRUE(again->upgradeError().isEmpty());
}

// A rebuild that cannot finish leaves the file exactly as it was, and the engine still uses
// it. Here a table added to the file holds a row that its own CHECK accepts only under the
// engine's collation, so that table, rebuilt last, cannot take its rows back.
TEST_F(EarlierFile, AFailedRebuildLeavesTheFileAsItWas) {
    FixtureDb::createEarlierFile(
        path, QString::fromUtf8(kEarlierRows) +
                  "CREATE TABLE suivi (classe TEXT COLLATE FRENCH_CI CHECK (classe = 'cm1')); "
                  "INSERT INTO suivi VALUES ('CM1'); CREATE VIEW eleves_cm1 AS SELECT Nom FROM "
                  "ELEVES WHERE id_classe = 'CM1';");
    QStringList before;
    {
        const PlainSqlite plain(path);
        before = contents(plain) + plain.rows("SELECT sql FROM sqlite_schema ORDER BY name");
    }
    {
        auto base = Database::open(path);
        EXPECT_FALSE(base->upgraded());
        EXPECT_TRUE(base->upgradeError().contains("« suivi »"))
            << base->upgradeError().toStdString();
        auto q = base->createQueryDef("PARAMETERS n Text; SELECT Prénom FROM ELEVES WHERE "
                                      "Nom = [n] ORDER BY Prénom;");
        q.setParameter("n", "DUPONT");
        auto rs = q.openRecordset();
        ASSERT_EQ(rs->recordCount(), 1);
        EXPECT_EQ(rs->field("Prénom").toString(), "Jean");
    }
    const PlainSqlite plain(path);
    EXPECT_EQ((contents(plain) + plain.rows("SELECT sql FROM sqlite_schema ORDER BY name"))
                  .join('\n')
                  .toStdString(),
              before.join('\n').toStdString());
}

namespace {

class TextRule : public ::testing::TestWithParam<FixtureDb::Form> {};

} // namespace

// Texts compare without regard to case and with their accents, and sort in French order
// ("Élodie" among the E's), in a new file as in a rebuilt one: in WHERE, ON and ORDER BY, in
// table record sets and their seeks.
TEST_P(TextRule, CaseIgnoredAccentsKeptFrenchOrder) {
    FixtureDb f(GetParam());
    const int teacherId = f.addTeacher("DUPONT", "Jean");
    f.addClass("CM1", teacherId);
    for (const char* name : {"ZOLA", "Émile", "dupont", "FABRE", "Élodie", "abel", "Eric"})
        f.addPupil(QString::fromUtf8(name), "P", QDate(1990, 1, 1), true, "CM1");

    auto gridQuery = f.db()->createQueryDef(
        "PARAMETERS classe Text, groupe Text; SELECT ELEVES.Nom, ELEVES.Prénom FROM ELEVES "
        "WHERE (((ELEVES.id_classe)=[classe]) AND ((ELEVES.id_gpe)=[groupe])) ORDER BY "
        "ELEVES.Nom;");
    gridQuery.setParameter("classe", "cm1");
    gridQuery.setParameter("groupe", "A");
    QStringList order;
    for (auto rs = gridQuery.openRecordset(); !rs->eof(); rs->moveNext())
        order << rs->field("Nom").toString();
    EXPECT_EQ(order.join(", ").toStdString(), "abel, dupont, Élodie, Émile, Eric, FABRE, ZOLA");

    struct Case {
        const char* name;
        int found;
    };
    for (const Case& c : {Case{"DUPONT", 1}, Case{"Dupont", 1}, Case{"ÉLODIE", 1},
                          Case{"elodie", 0}, Case{"emile", 0}, Case{"éMILE", 1}}) {
        auto q = f.db()->createQueryDef(
            "PARAMETERS n Text; SELECT eleves.Nom, CLASSES.id_prof FROM eleves INNER JOIN "
            "CLASSES ON eleves.id_classe = CLASSES.id_classe WHERE eleves.Nom = [n];");
        q.setParameter("n", QString::fromUtf8(c.name));
        EXPECT_EQ(q.openRecordset()->recordCount(), c.found) << c.name;
    }

    auto table = f.db()->openRecordset("ELEVES", RecordsetType::Table);
    table->setIndex("Nom");
    EXPECT_EQ(table->field("Nom").toString(), "abel");
    table->seek("=", "ÉLODIE");
    ASSERT_FALSE(table->noMatch());
    EXPECT_EQ(table->field("Nom").toString(), "Élodie");
    table->seek(">=", "E");
    EXPECT_EQ(table->field("Nom").toString(), "Élodie");
    table->seek("<", "F");
    EXPECT_EQ(table->field("Nom").toString(), "Eric");
}

INSTANTIATE_TEST_SUITE_P(Files, TextRule,
                         ::testing::Values(FixtureDb::Form::Current, FixtureDb::Form::Earlier),
                         [](const auto& testCase) {
                             return testCase.param == FixtureDb::Form::Current ? "New" : "Rebuilt";
                         });

namespace {

struct Collation {
    const char* jet;
    const char* sqlite;
};

class CollationPlaces : public ::testing::TestWithParam<Collation> {};

} // namespace

// The translator puts the engine's collation after each text field that is compared or
// sorted, and nowhere else: not in the selected fields (their names and types would change),
// nor where a field is named to be written.
TEST_P(CollationPlaces, AfterTheTextFieldsComparedOrSorted) {
    const JetTranslator tr(
        [](const QString& name) {
            for (const char* n : {"ELEVES", "CLASSES", "EXAMENS", "Nom", "id_classe", "id_eleve"})
                if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                    return QString::fromLatin1(n);
            return QString();
        },
        [](const QString& field) { return field == "Nom" || field == "id_classe"; });
    EXPECT_EQ(tr.translate(QString::fromUtf8(GetParam().jet)).sql.toStdString(), GetParam().sqlite);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, CollationPlaces,
    ::testing::Values(
        Collation{"SELECT Nom FROM ELEVES WHERE Nom = 'x' ORDER BY Nom DESC",
                  "SELECT \"Nom\" FROM \"ELEVES\" WHERE \"Nom\" COLLATE FRENCH_CI = 'x' ORDER BY "
                  "\"Nom\" COLLATE FRENCH_CI DESC"},
        Collation{"SELECT eleves.Nom FROM eleves INNER JOIN CLASSES ON eleves.id_classe = "
                  "CLASSES.id_classe WHERE ((eleves.id_eleve)=1) AND ((eleves.Nom)=[n])",
                  "SELECT \"ELEVES\".\"Nom\" FROM \"ELEVES\" INNER JOIN \"CLASSES\" ON "
                  "\"ELEVES\".\"id_classe\" COLLATE FRENCH_CI = \"CLASSES\".\"id_classe\" "
                  "COLLATE FRENCH_CI WHERE ((\"ELEVES\".\"id_eleve\")=1) AND "
                  "((\"ELEVES\".\"Nom\" COLLATE FRENCH_CI)=\"n\")"},
        Collation{"INSERT INTO EXAMENS ( id_eleve ) SELECT ELEVES.id_eleve FROM ELEVES WHERE "
                  "ELEVES.id_classe = 'a' ORDER BY ELEVES.id_eleve",
                  "INSERT INTO EXAMENS ( \"id_eleve\" ) SELECT \"ELEVES\".\"id_eleve\" FROM "
                  "\"ELEVES\" WHERE \"ELEVES\".\"id_classe\" COLLATE FRENCH_CI = 'a' ORDER BY "
                  "\"ELEVES\".\"id_eleve\""},
        Collation{"UPDATE ELEVES SET Nom = 'x' WHERE Nom = 'y'",
                  "UPDATE \"ELEVES\" SET \"Nom\" = 'x' WHERE \"Nom\" COLLATE FRENCH_CI = 'y'"},
        Collation{"SELECT Nom FROM ELEVES WHERE id_eleve IN (SELECT id_eleve FROM ELEVES WHERE "
                  "Nom = 'x') AND Nom > 'a' GROUP BY Nom",
                  "SELECT \"Nom\" FROM \"ELEVES\" WHERE \"id_eleve\" IN (SELECT \"id_eleve\" FROM "
                  "\"ELEVES\" WHERE \"Nom\" COLLATE FRENCH_CI = 'x') AND \"Nom\" COLLATE FRENCH_CI "
                  "> 'a' GROUP BY \"Nom\" COLLATE FRENCH_CI"}));
