// Record sets: navigation, changes, table record sets with an index, names and values.
#include "platform/db/database.h"
#include "support/fixture_db.h"

#include <gtest/gtest.h>

using namespace ovane;
using db::DbError;
using db::RecordsetType;

namespace {

// Each test gets a fresh teacher, the class "CM1" and three pupils added in the order MARTIN,
// DURAND, PETIT. Sets opened on the table without ORDER BY expect them in that order.
class Pupils : public ::testing::Test {
protected:
    void SetUp() override {
        teacherId = f.addTeacher("DUPONT", "Jean");
        f.addClass("CM1", teacherId);
        // The returned keys go into ids in insertion order: ids[0] is MARTIN, ids[1] DURAND and
        // ids[2] PETIT. Later tests query, seek and compute the next key from them.
        ids.push_back(f.addPupil("MARTIN", "Paul", QDate(1991, 5, 12), true, "CM1"));
        ids.push_back(f.addPupil("DURAND", "Léa", QDate(1991, 11, 3), false, "CM1"));
        ids.push_back(f.addPupil("PETIT", "Zoé", QDate(1992, 1, 20), false, "CM1"));
    }
    test::FixtureDb f;
    int teacherId = 0;
    std::vector<int> ids;
};

// absolutePosition counts from 0 and reads -1 past the end. Moving beyond either end keeps the set
// there instead of failing. Reading a field while at an end throws.
TEST_F(Pupils, NavigationSetsBofAndEof) {
    auto rs = f.db()->openRecordset("eleves");
    ASSERT_EQ(rs->recordCount(), 3);
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(rs->absolutePosition(), 0);
    EXPECT_EQ(rs->field("nom").toString(), "MARTIN"); // the table's own order
    rs->moveLast();
    EXPECT_EQ(rs->field("Nom").toString(), "PETIT");
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->absolutePosition(), -1);
    EXPECT_THROW(rs->field("Nom"), DbError); // no current record
    rs->moveNext();                          // stays after the last row
    EXPECT_TRUE(rs->eof());
    rs->movePrevious();
    EXPECT_EQ(rs->field("Nom").toString(), "PETIT");
    rs->moveFirst();
    // movePrevious from the first row goes before it, mirroring moveNext from the last: bof is set
    // and eof stays clear.
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    // 1 is the second of the three rows, DURAND. 3 would be one past the last row and is refused.
    rs->setAbsolutePosition(1);
    EXPECT_EQ(rs->field("Nom").toString(), "DURAND");
    EXPECT_THROW(rs->setAbsolutePosition(3), DbError);
}

// A query that matches nothing opens with bof and eof both set. Moves then do nothing, but edit
// needs a current row and throws.
TEST_F(Pupils, AnEmptySetIsAtBothEnds) {
    auto rs = f.db()->openRecordset("SELECT Nom FROM ELEVES WHERE Nom = 'PERSONNE'");
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    rs->moveFirst();
    rs->moveLast();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->edit(), DbError);
}

// Names match in any case, qualified by their table, and with spaces inside. An unknown name gives
// -1 from fieldIndex, but field throws an error whose message names the field asked for.
TEST_F(Pupils, FieldsByNameWithoutRegardToCaseAndByIndex) {
    auto rs = f.db()->openRecordset("SELECT * FROM Eleves ORDER BY id_eleve");
    // One move from the first row in key order reaches DURAND, the second pupil added.
    rs->moveNext();
    EXPECT_EQ(rs->field("PRÉNOM").toString(), "Léa");
    EXPECT_EQ(rs->field("prénom").toString(), "Léa");
    EXPECT_EQ(rs->field("ELEVES.Prénom").toString(), "Léa");
    EXPECT_EQ(rs->field("DATE DE NAISSANCE").toDate(), QDate(1991, 11, 3));
    // Positional lookup counts from 0 in the table's column order, so index 2 is Prénom.
    EXPECT_EQ(rs->fieldName(2), "Prénom");
    EXPECT_EQ(rs->field(2).toString(), "Léa");
    // DURAND was added with false, which reads back as 0.
    EXPECT_EQ(rs->field("sexe").toInt(), 0);
    EXPECT_EQ(rs->fieldIndex("inconnu"), -1);
    try {
        rs->field("inconnu");
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("inconnu"));
    }
    EXPECT_THROW(rs->field(7), DbError);
}

// edit copies the row into a buffer that field reads from. cancelUpdate drops the buffer, and only
// update writes it to the file.
TEST_F(Pupils, EditUpdateAndCancel) {
    auto rs = f.db()->openRecordset("ELEVES");
    rs->edit();
    rs->setField("Prénom", "Pierre");
    EXPECT_EQ(rs->field("prénom").toString(), "Pierre"); // the buffer shows the new value
    rs->cancelUpdate();
    EXPECT_EQ(rs->field("prénom").toString(), "Paul");

    rs->edit();
    rs->setField("prénom", "Pierre");
    rs->setField("date de naissance", QDateTime(QDate(1991, 5, 13), QTime(0, 0)));
    rs->update();
    // After update the written row is still the current one, so lastModified equals the current
    // bookmark.
    EXPECT_EQ(rs->lastModified(), rs->bookmark());
    // A second, separate set shows that the change reached the file and not only this set's
    // buffer.
    auto check = f.db()->openRecordset(QString("SELECT Prénom, [date de naissance] FROM ELEVES "
                                               "WHERE id_eleve = %1")
                                           .arg(ids[0]));
    EXPECT_EQ(check->field(0).toString(), "Pierre");
    EXPECT_EQ(check->field(1), QVariant(QDate(1991, 5, 13))); // stored without a time

    // A move drops an edit that was not updated.
    rs->edit();
    rs->setField("Nom", "OUBLIE");
    // Moving away and back discards the pending edit and leaves edit mode, so MARTIN reappears and
    // update has nothing to write.
    rs->moveNext();
    rs->moveFirst();
    EXPECT_EQ(rs->field("Nom").toString(), "MARTIN");
    EXPECT_THROW(rs->update(), DbError);
    EXPECT_THROW(rs->setField("Nom", "X"), DbError); // neither addNew nor edit
}

// addNew starts a buffer whose fields are all null. update appends it without moving off the row
// that was current.
TEST_F(Pupils, AddNewAppendsAndLastModifiedFindsIt) {
    auto rs = f.db()->openRecordset("ELEVES");
    rs->moveNext();
    rs->addNew();
    EXPECT_TRUE(rs->field("Nom").isNull());
    rs->setField("Nom", "BLANC");
    // true is stored in this field as -1, as the read-back below checks.
    rs->setField("sexe", true);
    rs->update();
    // The current row is the one before addNew; the new one is reached by its bookmark.
    EXPECT_EQ(rs->field("Nom").toString(), "DURAND");
    // The appended row counts at once: 3 + 1 = 4.
    EXPECT_EQ(rs->recordCount(), 4);
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->field("Nom").toString(), "BLANC");
    EXPECT_EQ(rs->field("sexe").toInt(), -1);
    EXPECT_EQ(rs->field("id_eleve").toInt(), ids.back() + 1); // assigned by the engine
    EXPECT_TRUE(rs->field("Prénom").isNull());
    // The engine's key is not written by the program.
    rs->addNew();
    EXPECT_THROW(rs->setField("id_eleve", 99), DbError);
    rs->cancelUpdate();
    EXPECT_THROW(rs->setBookmark(-5), DbError);
}

// An empty text and a null stay apart through update and requery. IsNull finds no empty Prénom,
// and exactly one row whose id_gpe was cleared.
TEST_F(Pupils, NullAndEmptyTextStayDistinct) {
    auto rs = f.db()->openRecordset("ELEVES");
    rs->edit();
    rs->setField("Prénom", "");
    rs->setField("id_gpe", QVariant());
    rs->update();
    // requery rereads from the file, so the checks see stored values and not the edit buffer.
    rs->requery();
    EXPECT_FALSE(rs->field("Prénom").isNull());
    EXPECT_EQ(rs->field("Prénom").toString(), "");
    EXPECT_TRUE(rs->field("id_gpe").isNull());
    auto q = f.db()->openRecordset("SELECT count(*) FROM ELEVES WHERE IsNull(Prénom)");
    EXPECT_EQ(q->field(0).toInt(), 0);
    auto q2 = f.db()->openRecordset("SELECT count(*) FROM ELEVES WHERE IsNull(id_gpe) = True");
    EXPECT_EQ(q2->field(0).toInt(), 1);
}

// After deleteCurrent the set stays on the deleted row, which cannot be read. moveNext goes on
// from there to the row that followed it.
TEST_F(Pupils, DeleteThenMoveNextShowsTheFollowingRow) {
    auto rs = f.db()->openRecordset("ELEVES");
    rs->moveNext();
    rs->deleteCurrent();
    EXPECT_THROW(rs->field("Nom"), DbError); // the deleted row is no longer readable
    rs->moveNext();
    EXPECT_EQ(rs->field("Nom").toString(), "PETIT");
    // Deleting the last row: the next move reaches the end, moveLast the row before.
    rs->deleteCurrent();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    rs->moveLast();
    EXPECT_EQ(rs->field("Nom").toString(), "MARTIN");
    // Two of the three rows are gone. The count shows this before requery and still agrees after
    // it.
    EXPECT_EQ(rs->recordCount(), 1);
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 1);
}

TEST_F(Pupils, RequerySeesRowsAddedElsewhere) {
    auto rs = f.db()->openRecordset("SELECT Nom FROM ELEVES ORDER BY Nom");
    f.addPupil("ABEL", "Marc", QDate(1991, 1, 1), true, "CM1");
    EXPECT_EQ(rs->recordCount(), 3); // read once when opened
    rs->moveLast();
    // requery also returns to the first row, although the set stood on the last one. With ORDER BY
    // Nom the first row is now ABEL.
    rs->requery();
    EXPECT_EQ(rs->recordCount(), 4);
    EXPECT_EQ(rs->field("Nom").toString(), "ABEL");
}

// setIndex puts the set on the first row in that index's order. seek takes an operator and a key
// and sets noMatch, and on a miss it leaves no current row.
TEST_F(Pupils, TableSeekOnNamedIndexes) {
    auto rs = f.db()->openRecordset("ELEVES", RecordsetType::Table);
    rs->setIndex("Nom");
    EXPECT_EQ(rs->field("Nom").toString(), "DURAND"); // in the index's order
    rs->seek("=", "PETIT");
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field("Prénom").toString(), "Zoé");
    rs->seek("=", "petit"); // texts compare without regard to case
    EXPECT_FALSE(rs->noMatch());
    rs->seek("=", "NOBODY");
    EXPECT_TRUE(rs->noMatch());
    EXPECT_TRUE(rs->eof()); // no current record: an edit cannot change another row
    EXPECT_THROW(rs->edit(), DbError);
    // DURAND sorts before "E", so the first name at or after it is MARTIN. "<" then finds the last
    // name before MARTIN, which is DURAND.
    rs->seek(">=", "E");
    EXPECT_EQ(rs->field("Nom").toString(), "MARTIN");
    rs->seek("<", "MARTIN");
    EXPECT_EQ(rs->field("Nom").toString(), "DURAND");

    // Index names match in any case, as "primarykey" below shows.
    rs->setIndex("PrimaryKey");
    rs->seek("=", ids[2]);
    EXPECT_EQ(rs->field("Nom").toString(), "PETIT");
    // A row added after the set was opened is found too.
    const int late = f.addPupil("ZOLA", "Emile", QDate(1991, 4, 4), true, "CM1");
    rs->seek("=", late);
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->field("Nom").toString(), "ZOLA");

    auto subjects = f.db()->openRecordset("MATIERES", RecordsetType::Table);
    subjects->setIndex("matière");
    subjects->seek("=", "E.P.S");
    EXPECT_EQ(subjects->field("id_mat").toInt(), 8);
    subjects->setIndex("primarykey");
    subjects->seek("=", 2);
    EXPECT_EQ(subjects->field("matière").toString(), "Mathématiques");

    // Unknown indexes and operators are refused. A set opened without the Table type accepts
    // neither setIndex nor seek.
    EXPECT_THROW(rs->setIndex("absent"), DbError);
    EXPECT_THROW(rs->seek("~", 1), DbError);
    auto dynaset = f.db()->openRecordset("ELEVES");
    EXPECT_THROW(dynaset->setIndex("Nom"), DbError);
    EXPECT_THROW(dynaset->seek("=", "PETIT"), DbError);
}

// The report card's save: seek the pupil on "id_eleve", add a row or edit the one found.
TEST_F(Pupils, ReportCardSaveAddsThenEditsTheRow) {
    // Each pass opens a fresh table set. The first pass finds no row for DURAND and adds one, and
    // the second finds that row and edits it, so one row remains holding the second text.
    for (const char* text : {"Premier.", "Second."}) {
        auto rs = f.db()->openRecordset("BILAN TRIMESTRIEL", RecordsetType::Table);
        rs->setIndex("id_eleve");
        rs->seek("=", ids[1]);
        if (rs->noMatch()) {
            rs->addNew();
            // The key sought is written into the new row, which is what lets the next pass's seek
            // on id_eleve find it.
            rs->setField("id_eleve", ids[1]);
        } else {
            rs->edit();
        }
        rs->setField("Appreciation3", text);
        rs->update();
    }
    auto rs = f.db()->openRecordset("[BILAN TRIMESTRIEL]");
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("appreciation3").toString(), "Second.");
    // Fields the save never set stay null after both passes.
    for (const char* never : {"moyenne_trim_1", "moyenne_trim_2", "moyenne_trim_3", "Date"})
        EXPECT_TRUE(rs->field(never).isNull()) << never;
}

// setField converts each value to the field's type: "12.5" becomes a number, 3.0 an integer,
// day-first text a date, and an empty text null. A text that is not a number, an impossible date
// and a value beyond 32767 are refused.
TEST_F(Pupils, ValuesAreConvertedToTheFieldsTypesOrRefused) {
    auto rs = f.db()->openRecordset("EXAMENS");
    rs->addNew();
    rs->setField("note", "12.5");
    rs->setField("id_mat", 3.0);
    rs->setField("date", "15/10/2000"); // day first, as the program writes dates
    rs->setField("id_eleve", "");       // an empty box is an empty field
    // A refused value leaves the earlier accepted one in the buffer, so 12.5 is what gets stored.
    EXPECT_THROW(rs->setField("note", "douze"), DbError);
    EXPECT_THROW(rs->setField("date", "31/02/2000"), DbError);
    EXPECT_THROW(rs->setField("id_mat", 40000), DbError); // a 16-bit field
    rs->update();
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->field("note"), QVariant(12.5));
    EXPECT_EQ(rs->field("id_mat"), QVariant(3));
    EXPECT_EQ(rs->field("date"), QVariant(QDate(2000, 10, 15)));
    EXPECT_TRUE(rs->field("id_eleve").isNull());
}

// Snapshot sets, sets opened with ReadOnly and aggregate queries all refuse changes. A computed
// column reports itself not updatable and has no base table.
TEST_F(Pupils, ReadOnlyAndSnapshotSetsRefuseChanges) {
    auto snap = f.db()->openRecordset("SELECT Nom FROM ELEVES", RecordsetType::Snapshot);
    EXPECT_FALSE(snap->updatable());
    EXPECT_THROW(snap->edit(), DbError);
    auto ro = f.db()->openRecordset("ELEVES", RecordsetType::Dynaset, db::ReadOnly);
    EXPECT_THROW(ro->addNew(), DbError);
    EXPECT_THROW(ro->deleteCurrent(), DbError);
    auto avg = f.db()->openRecordset("SELECT Avg(note) AS m FROM EXAMENS");
    EXPECT_FALSE(avg->updatable());
    EXPECT_FALSE(avg->columns()[0].updatable);
    EXPECT_TRUE(avg->columns()[0].baseTable.isEmpty());
}

// After close, further use throws, for record sets and query definitions alike.
TEST_F(Pupils, ClosedObjectsRefuseUse) {
    auto rs = f.db()->openRecordset("ELEVES");
    rs->close();
    EXPECT_THROW(rs->moveNext(), DbError);
    auto q = f.db()->createQueryDef("SELECT Nom FROM ELEVES");
    q.close();
    EXPECT_THROW(q.openRecordset(), DbError);
}

} // namespace

namespace {

// ORDER BY ignores case and sorts É among the E's: ÉMILE and eric fall between DUPONT and FABRE.
// Equality ignores case but keeps accents, so émile matches ÉMILE while EMILE matches nothing.
TEST(Collation, TextsCompareInFrenchOrderWithoutRegardToCase) {
    test::FixtureDb f;
    for (const char* name : {"ZOLA", "ÉMILE", "DUPONT", "FABRE", "eric"})
        f.addPupil(QString::fromUtf8(name), "x", QDate(1991, 1, 1), true, "CM1");
    auto rs = f.db()->openRecordset("SELECT ELEVES.NOM FROM eleves ORDER BY eleves.nom");
    QStringList order;
    for (; !rs->eof(); rs->moveNext())
        order << rs->field("nom").toString();
    EXPECT_EQ(order, (QStringList{"DUPONT", "ÉMILE", "eric", "FABRE", "ZOLA"}));

    auto q = f.db()->createQueryDef("PARAMETERS n Text; SELECT Nom FROM ELEVES WHERE Nom = [n]");
    q.setParameter("n", "émile");
    EXPECT_EQ(q.openRecordset()->recordCount(), 1);
    q.setParameter("n", "EMILE"); // accents count
    EXPECT_EQ(q.openRecordset()->recordCount(), 0);

    // A seek on a table index follows the same text rule as queries do.
    auto subjects = f.db()->openRecordset("MATIERES", RecordsetType::Table);
    subjects->setIndex("matière");
    subjects->seek("=", "GÉOGRAPHIE");
    ASSERT_FALSE(subjects->noMatch());
    EXPECT_EQ(subjects->field("id_mat").toInt(), 5);
}

} // namespace

namespace {

// A Max over a date column still reads back as a date, and Min of note reads back as a double.
TEST(Values, DatesComputedByAnExpressionReadAsDates) {
    test::FixtureDb f;
    f.addMark(QDate(2000, 10, 2), 1, 1, 1, 12.0);
    f.addMark(QDate(2000, 11, 2), 1, 1, 1, 14.0);
    auto rs = f.db()->openRecordset("SELECT Max(EXAMENS.date) AS d, Min(note) AS n FROM EXAMENS");
    EXPECT_EQ(rs->field("d"), QVariant(QDate(2000, 11, 2)));
    EXPECT_EQ(rs->field("n"), QVariant(12.0));
}

} // namespace
