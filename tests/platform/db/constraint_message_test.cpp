// A row that the file's rules refuse: the message says in French what is wrong, in the
// teacher's words for the keys she knows, and that nothing was stored.
#include "platform/db/database.h"
#include "platform/db/engine_messages.h"
#include "support/fixture_db.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace ovane;
using db::Database;
using db::DbError;

namespace {

// Rules that a file may declare beyond the program's own schema (which keeps only the keys
// unique): a unique class, a unique pupil name, a unique report card per pupil and
// trimester (over an expression), and a table with a required field and a rule.
const char* const kRulesOfAnotherFile = R"(
CREATE UNIQUE INDEX classe_unique ON CLASSES (id_classe);
CREATE UNIQUE INDEX eleve_unique ON ELEVES (Nom, "Prénom");
CREATE UNIQUE INDEX bilan_unique ON "BILAN TRIMESTRIEL" (id_eleve, upper(Trim));
CREATE TABLE RELEVES (id INTEGER PRIMARY KEY, titre TEXT NOT NULL, note DOUBLE CHECK (note >= 0));
INSERT INTO CLASSES (id_classe, id_prof, id_gpe) VALUES ('CE1', 1, 'a');
INSERT INTO ELEVES (Nom, "Prénom", id_classe) VALUES ('MARTIN', 'Léa', 'CE1');
INSERT INTO "BILAN TRIMESTRIEL" (id_eleve, Trim) VALUES (1, 'Trimestre 1');
INSERT INTO RELEVES (id, titre, note) VALUES (1, 'Dictée', 12);
)";

// Builds a fresh file from the program's schema plus the extra rules and their seeded rows, so
// each change collides with a row that already exists. For each change it checks the extended
// code, that isRowRefusal accepts it, the exact message, and that the named table's rows did not
// move.
TEST(ConstraintMessages, EachRefusedRowSaysWhatIsWrongAndThatNothingWasStored) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    auto base = Database::create(path, test::FixtureDb::schemaSql() +
                                           QString::fromUtf8(kRulesOfAnotherFile));
    const QString nothingStored = QStringLiteral(" : rien n'a été enregistré.");
    // The cases show how the wording is chosen. A key column gives "Ce numéro de ..." and a named
    // unique index gives the field list. The upper(Trim) index has no field to name ('TRIMESTRE 1'
    // clashes with 'Trimestre 1'), so it gets the general wording. A NOT NULL failure names the
    // field and a CHECK failure quotes its rule.
    struct Case {
        const char* change;
        const char* table; // whose rows must stay as they were
        int code;
        QString message;
    } cases[] = {
        {"INSERT INTO MATIERES (id_mat, matière) VALUES (3, 'Latin')", "MATIERES",
         SQLITE_CONSTRAINT_PRIMARYKEY, "Ce numéro de matière existe déjà" + nothingStored},
        {"UPDATE MATIERES SET id_mat = 2 WHERE id_mat = 1", "MATIERES",
         SQLITE_CONSTRAINT_PRIMARYKEY, "Ce numéro de matière existe déjà" + nothingStored},
        {"INSERT INTO CLASSES (id_classe, id_prof, id_gpe) VALUES ('CE1', 1, 'a')", "CLASSES",
         SQLITE_CONSTRAINT_UNIQUE, "Cette classe existe déjà" + nothingStored},
        {"INSERT INTO PROFESSEURS (id_prof, Nom) VALUES (1, 'A'), (1, 'B')", "PROFESSEURS",
         SQLITE_CONSTRAINT_PRIMARYKEY, "Ce numéro de professeur existe déjà" + nothingStored},
        {"INSERT INTO ELEVES (Nom, Prénom) VALUES ('MARTIN', 'Léa')", "ELEVES",
         SQLITE_CONSTRAINT_UNIQUE,
         "Cette valeur existe déjà (les champs « Nom », « Prénom » de la table « ELEVES »)" +
             nothingStored},
        {"INSERT INTO [BILAN TRIMESTRIEL] (id_eleve, Trim) VALUES (1, 'TRIMESTRE 1')",
         "BILAN TRIMESTRIEL", SQLITE_CONSTRAINT_UNIQUE,
         "Cette valeur existe déjà dans le fichier de données" + nothingStored},
        {"INSERT INTO RELEVES (id, note) VALUES (2, 10)", "RELEVES", SQLITE_CONSTRAINT_NOTNULL,
         "Le champ « titre » de la table « RELEVES » doit être rempli" + nothingStored},
        {"UPDATE RELEVES SET note = -1", "RELEVES", SQLITE_CONSTRAINT_CHECK,
         "Une valeur ne respecte pas la règle « note >= 0 » du fichier de données" + nothingStored},
    };
    // The two-row teacher insert repeats key 1 inside one statement, so the whole statement fails
    // and not even the first row may remain.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The table name is bracketed because BILAN TRIMESTRIEL contains a space; the engine reads
        // brackets as identifier quotes.
        const QString rows = QStringLiteral("SELECT * FROM [%1]").arg(c.table);
        // The test relies on this record set still holding the rows as they were before the
        // change, so it can compare them afterwards.
        auto before = base->openRecordset(rows, db::RecordsetType::Snapshot);
        const int count = before->recordCount();
        // Every case must throw; reaching ADD_FAILURE means the engine stored the row.
        try {
            base->execute(c.change);
            ADD_FAILURE() << "the change was stored";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_TRUE(db::isRowRefusal(e.code()));
            EXPECT_EQ(e.message(), c.message);
        }
        auto after = base->openRecordset(rows, db::RecordsetType::Snapshot);
        // ASSERT stops the case on a count mismatch, since walking two record sets of different
        // lengths in step would run one past its end.
        ASSERT_EQ(after->recordCount(), count);
        // Advances both record sets together and compares every field, so an update that changed a
        // value without changing the count would still show.
        for (; !after->eof(); after->moveNext(), before->moveNext())
            for (int i = 0; i < after->fieldCount(); ++i)
                EXPECT_EQ(after->field(i), before->field(i));
    }
}

// Calls engineFailureMessage directly, with no database, for engine texts the program's schema
// cannot raise. The expected texts show that the table and field in the text pick the wording even
// in other letter cases (matieres.MATIÈRE). Foreign key and datatype failures get the general
// sentence with the engine text in parentheses. A trigger's own text is kept unchanged and without
// the nothing-stored ending.
TEST(ConstraintMessages, KindsTheProgramsSchemaCannotProduce) {
    const QString nothingStored = QStringLiteral(" : rien n'a été enregistré.");
    struct Case {
        int code;
        const char* engineText;
        QString message;
    } cases[] = {
        {SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: matieres.MATIÈRE",
         "Cette matière existe déjà" + nothingStored},
        {SQLITE_CONSTRAINT_PRIMARYKEY, "UNIQUE constraint failed: ELEVES.id_eleve",
         "Ce numéro d'élève existe déjà" + nothingStored},
        {SQLITE_CONSTRAINT_ROWID, "UNIQUE constraint failed: EXAMENS.id_exam",
         "Ce numéro de note existe déjà" + nothingStored},
        {SQLITE_CONSTRAINT_FOREIGNKEY, "FOREIGN KEY constraint failed",
         "Le fichier de données a refusé cette modification (FOREIGN KEY constraint failed)" +
             nothingStored},
        {SQLITE_CONSTRAINT_DATATYPE, "cannot store TEXT value in INTEGER column T.a",
         "Le fichier de données a refusé cette modification (cannot store TEXT value in "
         "INTEGER column T.a)" +
             nothingStored},
        // A rule of the file's own, written for the user, is shown as it stands.
        {SQLITE_CONSTRAINT_TRIGGER, "Le nombre maximal d'enregistrements (32767) est atteint.",
         "Le nombre maximal d'enregistrements (32767) est atteint."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.engineText);
        EXPECT_TRUE(db::isRowRefusal(c.code));
        // A path is passed, but no expected message contains it: a row refusal speaks of the row,
        // not of the file.
        EXPECT_EQ(db::engineFailureMessage(c.code, "/home/prof/Ovane/Ovane.mdb",
                                           QString::fromUtf8(c.engineText)),
                  c.message);
    }
}

} // namespace
