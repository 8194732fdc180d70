// A write the engine refuses (full disk, file limit, lock) ends in a rollback: the connection
// is back in autocommit, nothing of the change is in the file, and the next write lands.
#include "platform/db/database.h"
#include "support/fixture_db.h"
#include "support/full_disk_vfs.h"
#include "support/read_back.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

using namespace ovane;
using db::DbError;
using test::readAsAnotherProgram;

namespace {

// Every pupil as id:Nom:Prénom in one string, joined by '|', with a missing first name as empty.
// Comparing the strings read before and after a refused write shows whether any pupil row or
// column changed.
const char* const kPupilsSql =
    "SELECT group_concat(id_eleve || ':' || Nom || ':' || ifnull(\"Prénom\", ''), '|') "
    "FROM ELEVES";

class WriteFailure : public ::testing::Test {
protected:
    void SetUp() override {
        teacherId = f.addTeacher("DUPONT", "Jean");
        f.addClass("CM1", teacherId);
        martin = f.addPupil("MARTIN", "Paul", QDate(1991, 5, 12), true, "CM1");
        f.addPupil("DURAND", "Léa", QDate(1991, 11, 3), false, "CM1");
    }

    // A nonzero result from sqlite3_get_autocommit means no transaction is open on the fixture's
    // connection, so a refused write did not leave one behind.
    bool autocommit() const { return sqlite3_get_autocommit(f.db()->handle()) != 0; }

    // A later change lands in the file, as a separate connection sees it.
    void theRestIsWritten() {
        f.db()->execute("UPDATE ELEVES SET Nom = 'ENSUITE' WHERE Nom = 'DURAND'");
        EXPECT_TRUE(readAsAnotherProgram(f.path(), kPupilsSql).contains(":ENSUITE:"))
            << readAsAnotherProgram(f.path(), kPupilsSql).toStdString();
    }

    // Members are built in declaration order and destroyed in reverse, so the fixture's connection
    // also closes before disk is torn down.
    test::FullDiskVfs disk; // before the fixture: its connection goes through it
    test::FixtureDb f;
    int teacherId = 0;
    int martin = 0;
};

struct WriteCase {
    const char* name;
    std::function<void(db::Database&)> act;
};

TEST_F(WriteFailure, EveryWriteRefusedAtItsCommitIsRolledBack) {
    const std::vector<WriteCase> writes = {
        {"edit",
         [](db::Database& base) {
             auto rs = base.openRecordset("ELEVES");
             rs->edit();
             rs->setField("Nom", "CHANGE");
             rs->update();
         }},
        {"addNew",
         [](db::Database& base) {
             auto rs = base.openRecordset("ELEVES");
             rs->addNew();
             rs->setField("Nom", "NOUVEAU");
             rs->update();
         }},
        {"delete",
         [](db::Database& base) {
             auto rs = base.openRecordset("ELEVES");
             rs->deleteCurrent();
         }},
        {"join edit",
         [](db::Database& base) {
             auto rs = base.openRecordset("SELECT ELEVES.Nom, CLASSES.id_gpe FROM ELEVES INNER "
                                          "JOIN CLASSES ON ELEVES.id_classe = CLASSES.id_classe");
             rs->edit();
             rs->setField("Nom", "CHANGE");
             rs->setField("id_gpe", "b");
             rs->update();
         }},
        {"query",
         [](db::Database& base) {
             auto q = base.createQueryDef(
                 "PARAMETERS n Text; INSERT INTO ELEVES (Nom, id_classe) VALUES ([n], 'CM1');");
             q.setParameter("n", "NOUVEAU");
             q.execute();
         }},
        {"execute", [](db::Database& base) { base.execute("DELETE FROM ELEVES"); }},
        {"transaction",
         [](db::Database& base) {
             base.beginTransaction();
             base.execute("UPDATE ELEVES SET Nom = 'CHANGE'");
             base.execute("DELETE FROM CLASSES");
             base.commit();
         }},
    };
    for (const WriteCase& e : writes) {
        SCOPED_TRACE(e.name);
        // Both snapshots are taken through a separate reader before the disk is made full, so they
        // hold the file as committed before the case runs.
        const QString before = readAsAnotherProgram(f.path(), kPupilsSql);
        // The count of classes with one row's id_gpe appended. It changes if the transaction case
        // deletes classes or the join case writes id_gpe.
        const QString classes =
            readAsAnotherProgram(f.path(), "SELECT count(*) || id_gpe FROM CLASSES");
        disk.setFull(true);
        try {
            e.act(*f.db());
            ADD_FAILURE() << "the write was not refused";
        } catch (const DbError& error) {
            // The low byte of an extended SQLite result code is its primary code, so any variant
            // of SQLITE_FULL passes.
            EXPECT_EQ(error.code() & 0xff, SQLITE_FULL);
            EXPECT_TRUE(error.message().contains("disque est plein"))
                << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(f.path())) << error.message().toStdString();
        }
        // Checked for every case, the transaction one included: its explicit transaction must be
        // gone after the refused commit.
        EXPECT_TRUE(autocommit());
        // Refusals stop before the read-back, so only the case's own write meets the full disk.
        disk.setFull(false);
        EXPECT_EQ(readAsAnotherProgram(f.path(), kPupilsSql), before);
        EXPECT_EQ(readAsAnotherProgram(f.path(), "SELECT count(*) || id_gpe FROM CLASSES"),
                  classes);
        theRestIsWritten();
        // Undoes the rename made by theRestIsWritten, so the next case starts with DURAND again
        // and can find ENSUITE anew.
        f.db()->execute("UPDATE ELEVES SET Nom = 'DURAND' WHERE Nom = 'ENSUITE'");
    }
}

TEST_F(WriteFailure, AnUpdateBeyondTheFileLimitIsRolledBack) {
    sqlite3* h = f.db()->handle();
    // The file's current page count as another connection reads it. Used as the limit, it stops
    // the file from growing by a single page.
    const int pages = std::stoi(readAsAnotherProgram(f.path(), "PRAGMA page_count").toStdString());
    // Set on the fixture's own handle, so the limit binds the connection that makes the update.
    ASSERT_EQ(sqlite3_exec(h, QStringLiteral("PRAGMA max_page_count = %1").arg(pages).toUtf8(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QString before = readAsAnotherProgram(f.path(), kPupilsSql);
    auto rs = f.db()->openRecordset("ELEVES");
    rs->edit();
    rs->setField("Prénom", QString(20000, u'x')); // pages the file may not grow by
    try {
        rs->update();
        ADD_FAILURE() << "the write was not refused";
    } catch (const DbError& error) {
        EXPECT_EQ(error.code() & 0xff, SQLITE_FULL);
        EXPECT_TRUE(error.message().contains("disque est plein")) << error.message().toStdString();
    }
    // The failed update keeps the recordset editing with its typed value, which is why the retry
    // below needs no setField.
    EXPECT_TRUE(rs->editing()); // the buffer stays, as typed
    EXPECT_TRUE(autocommit());
    EXPECT_EQ(readAsAnotherProgram(f.path(), kPupilsSql), before);

    // Lifts the limit far above the file's size so the retry has room.
    sqlite3_exec(h, "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
    rs->update(); // the same change, once there is room
    EXPECT_TRUE(readAsAnotherProgram(f.path(), kPupilsSql).contains(QString(20000, u'x')));
    theRestIsWritten();
}

} // namespace
