// The database file: schema, key limits, opening, sharing, errors.
#include "platform/db/database.h"
#include "support/fixture_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

using namespace ovane;
using db::Database;
using db::DbError;

namespace {

// Tables and fields are compared as ordered lists, so reordering columns in the schema fails here.
// The lower-case 'professeurs' and 'bilan trimestriel' must still find their tables.
TEST(Schema, TablesAndFieldsInTheirOrder) {
    test::FixtureDb f;
    EXPECT_EQ(f.db()->tableNames(), (QStringList{"PROFESSEURS", "CLASSES", "ELEVES", "EXAMENS",
                                                 "MATIERES", "BILAN TRIMESTRIEL"}));
    EXPECT_EQ(f.db()->fieldNames("professeurs"), (QStringList{"id_prof", "Nom", "Prénom"}));
    EXPECT_EQ(f.db()->fieldNames("CLASSES"), (QStringList{"id_classe", "id_prof", "id_gpe"}));
    EXPECT_EQ(f.db()->fieldNames("ELEVES"),
              (QStringList{"id_eleve", "Nom", "Prénom", "date de naissance", "sexe", "id_classe",
                           "id_gpe"}));
    EXPECT_EQ(f.db()->fieldNames("EXAMENS"),
              (QStringList{"id_exam", "date", "id_mat", "id_prof", "id_eleve", "note"}));
    EXPECT_EQ(f.db()->fieldNames("MATIERES"), (QStringList{"id_mat", "matière"}));
    QStringList cardFields{"id_eleve",       "id_classe",      "Trim", "moyenne_trim_1",
                           "moyenne_trim_2", "moyenne_trim_3", "Date", "Generale"};
    // The report-card table ends with ten fields, Appreciation1 to Appreciation10, appended here
    // in that order.
    for (int i = 1; i <= 10; ++i)
        cardFields << QString("Appreciation%1").arg(i);
    EXPECT_EQ(f.db()->fieldNames("bilan trimestriel"), cardFields);
}

TEST(Schema, TheTenSubjects) {
    test::FixtureDb f;
    // Ordered by id_mat so the result compares against a fixed list; the fixture schema must seed
    // exactly these ten rows.
    auto rs = f.db()->openRecordset("SELECT id_mat, matière FROM MATIERES ORDER BY id_mat");
    QStringList got;
    for (; !rs->eof(); rs->moveNext())
        got << QString("%1 %2").arg(rs->field(0).toInt()).arg(rs->field(1).toString());
    EXPECT_EQ(got, (QStringList{"1 Français", "2 Mathématiques", "3 Transversal", "4 Histoire",
                                "5 Géographie", "6 Sciences naturelles", "7 Education civique",
                                "8 E.P.S", "9 Education musicale", "10 Art plastique"}));
}

// Asks the engine for its plan of the per-pupil, per-subject average over a date range, and
// requires that plan to name the index EXAMENS_eleve_mat_date.
TEST(Schema, TheAverageQueryUsesAnIndex) {
    test::FixtureDb f;
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  f.db()->handle(),
                  "EXPLAIN QUERY PLAN SELECT Avg(EXAMENS.note) FROM EXAMENS INNER JOIN ELEVES ON "
                  "EXAMENS.id_eleve = ELEVES.id_eleve WHERE ELEVES.id_eleve = 1 AND "
                  "EXAMENS.id_mat = 2 AND EXAMENS.date >= '2000-01-01' AND EXAMENS.date <= "
                  "'2000-03-31'",
                  -1, &st, nullptr),
              SQLITE_OK);
    QString queryPlan;
    // Column 3 of an EXPLAIN QUERY PLAN row is its detail text. Every step is appended so a
    // failure prints the whole plan.
    while (sqlite3_step(st) == SQLITE_ROW)
        queryPlan +=
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + "\n";
    // A prepared statement must be finalized, or the connection it belongs to cannot be fully
    // closed.
    sqlite3_finalize(st);
    EXPECT_TRUE(queryPlan.contains("EXAMENS_eleve_mat_date")) << queryPlan.toStdString();
}

// 32767 is the largest signed 16-bit value. After a row holding that key, addPupil must fail with
// the table-naming message, and the count stays at that one row.
TEST(KeyLimit, SixteenBitKeysStopAt32767) {
    test::FixtureDb f;
    f.db()->execute("INSERT INTO ELEVES (id_eleve, Nom) VALUES (32767, 'DERNIER')");
    try {
        f.addPupil("TROP", "Tard", QDate(1991, 1, 1), true, "CM1");
        ADD_FAILURE() << "a key past 32767 was given";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), "Le nombre maximal d'enregistrements (32767) est atteint pour la "
                               "table ELEVES.");
    }
    EXPECT_EQ(f.db()->openRecordset("ELEVES")->recordCount(), 1);
    // A key given explicitly beyond the limit is refused as well, not only a generated one.
    EXPECT_THROW(f.db()->execute("INSERT INTO ELEVES (id_eleve) VALUES (40000)"), DbError);

    // The same through a record set; the buffer stays open so nothing typed is lost.
    f.db()->execute("INSERT INTO PROFESSEURS (id_prof, Nom) VALUES (32767, 'DERNIER')");
    // Through a record set, the failed update must leave the record in adding mode with the typed
    // name still there. cancelUpdate then drops it, leaving only the one teacher row.
    auto rs = f.db()->openRecordset("professeurs");
    rs->addNew();
    rs->setField("Nom", "TROP");
    try {
        rs->update();
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("PROFESSEURS")) << e.message().toStdString();
    }
    EXPECT_TRUE(rs->addingNew());
    EXPECT_EQ(rs->field("Nom").toString(), "TROP");
    rs->cancelUpdate();
    EXPECT_EQ(rs->recordCount(), 1);
}

TEST(KeyLimit, KeysOfDeletedRowsAreNotGivenAgain) {
    test::FixtureDb f;
    const int first = f.addPupil("A", "a", QDate(1991, 1, 1), true, "CM1");
    f.db()->execute("DELETE FROM ELEVES");
    const int second = f.addPupil("B", "b", QDate(1991, 1, 1), true, "CM1");
    // Even after every row is deleted, the next key must be above the last one handed out.
    EXPECT_GT(second, first); // a saved report card never attaches to another pupil
}

TEST(Open, OneSharedConnectionPerFile) {
    test::FixtureDb f;
    // The second spelling goes through './', yet both opens must return the fixture's own shared
    // object.
    auto a = Database::open(f.path());
    auto b = Database::open(QDir(f.folder()).filePath("./Ovane.mdb"));
    EXPECT_EQ(a.get(), f.db().get());
    EXPECT_EQ(a.get(), b.get());
    // The stored path is the canonical one, so differently spelled paths to one file compare
    // equal.
    EXPECT_EQ(a->path(), QFileInfo(f.path()).canonicalFilePath());
    // A change through one handle is seen at once through the other.
    f.addTeacher("DUPONT", "Jean");
    EXPECT_EQ(b->openRecordset("PROFESSEURS")->recordCount(), 1);
}

TEST(Open, MissingFileIsReportedAndNotCreated) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    try {
        // A plain engine open creates a missing file by default; this open must report it instead
        // and leave nothing on disk.
        Database::open(path);
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith(
            QString("Le fichier de données « %1 » est introuvable. ").arg(path)));
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Open, AFileThatIsNotADatabaseIsReported) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' carry no database header. The user message says so, and the engine's own
    // text is kept apart in engineMessage.
    file.write(QByteArray(4096, 'x'));
    file.close();
    try {
        Database::open(path);
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("n'est pas une base de données"))
            << e.message().toStdString();
        EXPECT_FALSE(e.engineMessage().isEmpty());
    }
}

TEST(Open, ALockedFileIsReported) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    // Creates the file, then drops the returned handle before another connection takes the file.
    Database::create(path, test::FixtureDb::schemaSql()).reset();
    // Another program holds the file exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    // In exclusive locking mode the connection keeps the lock taken by BEGIN EXCLUSIVE after
    // COMMIT, until it closes.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // A 100 ms wait keeps the test short. The timeout is set through Database itself and affects
    // later opens, so it is put back to 3000 afterwards.
    Database::setBusyTimeout(100);
    try {
        Database::open(path);
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("verrouillé")) << e.message().toStdString();
    }
    Database::setBusyTimeout(3000);
    sqlite3_close(other);
    // Once the other connection is closed the lock is gone, and the same open succeeds.
    EXPECT_NO_THROW(Database::open(path));
}

// The check names the file to the engine by a URI: a folder name is never read as more.
TEST(Check, AFileIsReadWhateverItsFolderIsCalled) {
    // Each name holds a character that means something in a URI: a space, '#', '?', '%', a
    // ready-made '%20', or a query-like '?immutable=0'.
    for (const char* folder : {"École n°2", "CM1 #2", "Quoi ?", "100%", "a%20b", "x?immutable=0"}) {
        SCOPED_TRACE(folder);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(folder)));
        const QString path = dir.path() + "/" + QString::fromUtf8(folder) + "/Ovane.mdb";
        Database::create(path, test::FixtureDb::schemaSql()).reset();
        EXPECT_EQ(Database::checkFile(path),
                  QStringList({"PROFESSEURS", "CLASSES", "ELEVES", "EXAMENS", "MATIERES",
                               "BILAN TRIMESTRIEL"}));
        // After the check the folder holds only Ovane.mdb, so the check leaves no journal or other
        // file beside it.
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"Ovane.mdb"});
    }
}

TEST(Open, CreateNeverOverwritesAFile) {
    test::FixtureDb f;
    f.addTeacher("DUPONT", "Jean");
    // create refuses an existing path, and the teacher row already in it must survive.
    EXPECT_THROW(Database::create(f.path(), test::FixtureDb::schemaSql()), DbError);
    EXPECT_EQ(f.db()->openRecordset("PROFESSEURS")->recordCount(), 1);
    // A schema that fails leaves no file behind.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Bad.mdb");
    EXPECT_THROW(Database::create(path, "CREATE TABLE t (a); NONSENSE;"), DbError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Errors, EngineAndParameterErrorsAreDbErrors) {
    test::FixtureDb f;
    try {
        f.db()->openRecordset("SELECT inconnu FROM ELEVES");
        ADD_FAILURE();
    } catch (const DbError& e) {
        // The low byte of an engine code is its primary code, so the mask strips the extended
        // part.
        EXPECT_EQ(e.code() & 0xff, SQLITE_ERROR);
        EXPECT_TRUE(e.engineMessage().contains("inconnu")) << e.engineMessage().toStdString();
    }
    auto q = f.db()->createQueryDef("PARAMETERS Id Long, trim Text; SELECT * FROM [BILAN "
                                    "TRIMESTRIEL] WHERE id_eleve=[Id] AND Trim=[trim]");
    // PARAMETERS declares Id as Long and trim as Text; parameterName counts from zero, so index 1
    // is trim.
    EXPECT_EQ(q.parameterCount(), 2);
    EXPECT_EQ(q.parameterName(1), "trim");
    // Names are matched regardless of case ('id', 'ID' and 'TRIM' reach the declared ones).
    // 'absent' is unknown, and 'douze' is refused for the Long parameter Id.
    EXPECT_THROW(q.setParameter("absent", 1), DbError);
    EXPECT_THROW(q.setParameter("id", "douze"), DbError);
    q.setParameter("ID", 3);
    try {
        q.openRecordset(); // trim has no value
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("trim")) << e.message().toStdString();
    }
    // An explicit null counts as a value, so the query opens; no row matches because Trim = NULL
    // is never true in SQL.
    q.setParameter("TRIM", QVariant());
    EXPECT_EQ(q.openRecordset()->recordCount(), 0);
    EXPECT_THROW(q.execute(), DbError); // a SELECT is opened, not executed
    // The reverse also fails: a DELETE cannot be opened as a record set.
    EXPECT_THROW(f.db()->createQueryDef("DELETE FROM ELEVES").openRecordset(), DbError);
    EXPECT_THROW(f.db()->openRecordset("ABSENTE", db::RecordsetType::Table), DbError);
    // Two statements in one execute call are refused rather than run one after the other.
    EXPECT_THROW(f.db()->execute("DELETE FROM ELEVES; DELETE FROM EXAMENS"), DbError);
}

// A window catches any failure and shows one text: the engine's message as it is written for
// the user, or what another exception says.
TEST(Errors, TheUserMessageOfAFailure) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("absent.mdb");
    try {
        Database::open(missing);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        // Caught as std::exception to show that userMessage takes any exception; the cast checks
        // that this one was a DbError and that its message is what userMessage returns.
        const auto* engine = dynamic_cast<const DbError*>(&e);
        ASSERT_NE(engine, nullptr);
        EXPECT_EQ(db::userMessage(e), engine->message());
        EXPECT_TRUE(db::userMessage(e).contains(missing)) << db::userMessage(e).toStdString();
    }
    // An exception that is not a DbError yields its own text unchanged.
    EXPECT_EQ(db::userMessage(std::runtime_error("Mémoire épuisée")),
              QStringLiteral("Mémoire épuisée"));
}

// The fixture and every Database handle from the block are gone after the closing brace, yet the
// record set must still read the edited field.
TEST(Errors, ARecordSetKeepsItsDatabaseOpen) {
    std::unique_ptr<db::Recordset> rs;
    QString path;
    {
        test::FixtureDb f;
        f.addTeacher("DUPONT", "Jean");
        rs = Database::open(f.path())->openRecordset("PROFESSEURS");
        path = f.path();
        rs->edit();
        rs->setField("Nom", "DURAND");
        rs->update();
    }
    EXPECT_EQ(rs->field("Nom").toString(), "DURAND");
}

} // namespace

namespace {

// The file and its -wal and -shm companions are removed, then the file is created again at the
// same path. This must give a new connection, not the one old still holds, or the ANCIEN row would
// appear.
TEST(Open, AFileMadeAgainAtTheSamePathGetsItsOwnConnection) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    auto old = Database::create(path, test::FixtureDb::schemaSql());
    old->execute("INSERT INTO PROFESSEURS (Nom) VALUES ('ANCIEN')");
    QFile::remove(path);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    auto fresh = Database::create(path, test::FixtureDb::schemaSql());
    EXPECT_NE(fresh.get(), old.get());
    EXPECT_EQ(Database::open(path)->openRecordset("PROFESSEURS")->recordCount(), 0);
}

} // namespace
