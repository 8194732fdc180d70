// Statements and translations kept per connection: reuse never carries one use into the next.
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "support/fixture_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace ovane;
using db::Database;
using db::DbError;

namespace {

// The statements of a connection that are between their first step and their reset.
int busyStatements(sqlite3* h) {
    int busy = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
        busy += sqlite3_stmt_busy(s) ? 1 : 0;
    return busy;
}

int preparedStatements(sqlite3* h) {
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
        ++n;
    return n;
}

TEST(KeptStatements, EachUseHasItsOwnValuesAndAFailureLeavesNothingHalfDone) {
    test::FixtureDb f;
    auto db = f.db();
    const QString insert = "PARAMETERS i Long, n Text; INSERT INTO PROFESSEURS (id_prof, Nom) "
                           "VALUES ([i], [n])";
    auto run = [&](int id, const QVariant& name) {
        auto q = db->createQueryDef(insert);
        q.setParameter("i", id);
        q.setParameter("n", name);
        q.execute();
        return q.recordsAffected();
    };
    EXPECT_EQ(run(1, "DUPONT"), 1);
    EXPECT_THROW(run(1, "DOUBLON"), DbError); // the key is taken: fails at its step
    EXPECT_EQ(busyStatements(db->handle()), 0);
    EXPECT_EQ(run(2, QVariant()), 1); // Null, not the text of an earlier use
    // Nothing left running: a transaction starts and ends.
    db->beginTransaction();
    EXPECT_EQ(run(3, "MARTIN"), 1);
    db->commit();

    const QString select =
        "PARAMETERS i Long; SELECT Nom FROM PROFESSEURS WHERE id_prof >= [i] ORDER BY id_prof";
    for (const auto& [from, names] : std::vector<std::pair<int, QStringList>>{
             {1, {"DUPONT", "", "MARTIN"}}, {3, {"MARTIN"}}, {9, {}}, {2, {"", "MARTIN"}}}) {
        auto q = db->createQueryDef(select);
        q.setParameter("i", from);
        auto rs = q.openRecordset(db::RecordsetType::Snapshot);
        QStringList got;
        for (; !rs->eof(); rs->moveNext())
            got << (rs->field("Nom").isNull() ? QString() : rs->field("Nom").toString());
        EXPECT_EQ(got, names) << from;
    }
    EXPECT_EQ(busyStatements(db->handle()), 0);
}

TEST(KeptStatements, AStatementLeftMidwayIsResetAndClearedOnReturn) {
    test::FixtureDb f;
    f.addTeacher("DUPONT", "Jean");
    f.addTeacher("DURAND", "Paul");
    const db::Connection& conn = f.db()->connection();
    const QString sql = "SELECT Nom FROM PROFESSEURS WHERE Nom <> ?1 ORDER BY Nom";
    sqlite3_stmt* first = nullptr;
    {
        db::Statement st(conn, sql);
        st.bind(1, QStringLiteral("SECRET"));
        ASSERT_TRUE(st.step()); // one row read of two
        first = st.get();
        // The same text while the first is in use: a statement of its own.
        db::Statement other(conn, sql);
        EXPECT_NE(other.get(), first);
        other.bind(1, QStringLiteral("DUPONT"));
        ASSERT_TRUE(other.step());
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(other.get(), 0)), "DURAND");
        EXPECT_FALSE(other.step());
    }
    EXPECT_EQ(busyStatements(conn.db), 0);
    db::Statement again(conn, sql);
    EXPECT_EQ(again.get(), first); // compiled once, reused
    char* expanded = sqlite3_expanded_sql(again.get());
    const QString text = QString::fromUtf8(expanded);
    sqlite3_free(expanded);
    EXPECT_FALSE(text.contains("SECRET")) << text.toStdString();
    again.bind(1, QStringLiteral("DURAND"));
    ASSERT_TRUE(again.step());
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(again.get(), 0)), "DUPONT");
}

TEST(KeptStatements, ManyTextsKeepABoundedNumberAndCloseWithTheFile) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    {
        auto db = Database::create(path, test::FixtureDb::schemaSql());
        for (int i = 0; i < 3 * db::Connection::kMaxKeptStatements; ++i) {
            auto rs = db->openRecordset(QString("SELECT %1 AS n FROM PROFESSEURS").arg(i));
            EXPECT_EQ(rs->recordCount(), 0);
            auto one = db->openRecordset(QString("SELECT %1 AS n").arg(i));
            EXPECT_EQ(one->field("n").toInt(), i);
        }
        EXPECT_LE(preparedStatements(db->handle()), db::Connection::kMaxKeptStatements);
        EXPECT_EQ(busyStatements(db->handle()), 0);
        EXPECT_TRUE(QFile::exists(path + "-wal"));
    }
    // Every kept statement was finalized: the connection really closed and took its log away.
    EXPECT_FALSE(QFile::exists(path + "-wal"));
}

TEST(Open, AFileDeletedWhileOpenIsReportedMissing) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Ovane.mdb");
    auto db = Database::create(path, test::FixtureDb::schemaSql());
    EXPECT_EQ(Database::open(path).get(), db.get());
    QFile::remove(path);
    EXPECT_THROW(Database::open(path), DbError);
    // A file made again at the path is a new connection, even while the old one is held.
    auto fresh = Database::create(path, test::FixtureDb::schemaSql());
    EXPECT_NE(fresh.get(), db.get());
    EXPECT_EQ(Database::open(path).get(), fresh.get());
}

} // namespace
