// Every query text the program runs, on a small school: its rows, its changes.
#include "platform/db/database.h"
#include "support/fixture_db.h"

#include <gtest/gtest.h>

using namespace ovane;
using db::DbError;
using db::Recordset;

namespace {

// Null shows as "<null>", a QDate in ISO form such as 2000-09-01, anything else through
// QVariant::toString, so the double 10.0 shows as "10" and 16.5 as "16.5".
QString shown(const QVariant& v) {
    if (v.isNull())
        return "<null>";
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The rows of a record set, each as its fields joined by "|".
std::vector<std::string> rowsOf(Recordset& rs) {
    // Starts with moveFirst and stops at eof, so the record set is left past its last row; a
    // caller that reads fields afterwards must move again, as the tests below do.
    std::vector<std::string> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << shown(rs.field(i));
        out.push_back(fields.join('|').toStdString());
    }
    return out;
}

using Rows = std::vector<std::string>;

// One teacher with two classes (so that a join on the teacher repeats rows), pupils in both,
// one pupil of another group, marks around the first trimester of 2000-2001.
class School : public ::testing::Test {
protected:
    // Class ids are the class names themselves. Pupils added without a group argument land in
    // group a, as the group tests show, while AUTRE is in b. MARTIN's Français average over the
    // trimester is (10 + 12 + 16.5 + 13.5) / 4 = 13, the 0 marks of 31 August and 1 January
    // falling outside. Eight marks in all, which the later counts rely on.
    void SetUp() override {
        teacherId = f.addTeacher("DUPONT", "Jean");
        other = f.addTeacher("BERNARD", "Anne");
        f.addClass("CM1", teacherId);
        f.addClass("CE2", teacherId);
        f.addClass("CP", other);
        martin = f.addPupil("MARTIN", "Paul", QDate(1991, 5, 12), true, "CM1");
        durand = f.addPupil("DURAND", "Léa", QDate(1991, 11, 3), false, "CM1");
        petit = f.addPupil("PETIT", "Zoé", QDate(1992, 1, 20), false, "CE2");
        otherGroupPupil = f.addPupil("AUTRE", "Groupe", QDate(1991, 2, 2), true, "CM1", "b");
        // Français (1) of MARTIN: four marks inside 1 Sept - 31 Dec 2000, two outside.
        f.addMark(QDate(2000, 9, 1), 1, teacherId, martin, 10.0);
        f.addMark(QDate(2000, 10, 2), 1, teacherId, martin, 12.0);
        f.addMark(QDate(2000, 11, 15), 1, teacherId, martin, 16.5);
        f.addMark(QDate(2000, 12, 31), 1, teacherId, martin, 13.5);
        f.addMark(QDate(2000, 8, 31), 1, teacherId, martin, 0.0);
        f.addMark(QDate(2001, 1, 1), 1, teacherId, martin, 0.0);
        f.addMark(QDate(2000, 10, 2), 2, teacherId, martin, 20.0);
        f.addMark(QDate(2000, 10, 2), 1, teacherId, durand, 8.0);
    }
    // Opens the table by its name, in any case, and returns its row count.
    int count(const char* table) {
        auto rs = f.db()->openRecordset(table);
        return rs->recordCount();
    }

    test::FixtureDb f;
    int teacherId = 0, other = 0, martin = 0, durand = 0, petit = 0, otherGroupPupil = 0;
};

// Only CM1 and CE2 come back, in the order they were added; CP belongs to the other teacher.
TEST_F(School, LoginClassesOfTheTeacher) {
    auto q = f.db()->createQueryDef(" PARAMETERS P Short; SELECT CLASSES.id_classe From classes "
                                    "WHERE (((CLASSES.id_prof)=[P]));");
    q.setParameter("P", teacherId);
    auto rs = q.openRecordset();
    EXPECT_EQ(rowsOf(*rs), (Rows{"CM1", "CE2"}));
    q.close();
}

// Six parameters, all ANDed; Avg over no matching row yields one row whose value is Null, not an
// empty set.
const char* const averageSql =
    "PARAMETERS elev Long, mat Short, date1 DateTime, date2 DateTime, classe Text, [group] Text; "
    "SELECT Avg(EXAMENS.note) AS MoyenneDenote FROM EXAMENS INNER JOIN ELEVES ON EXAMENS.id_eleve "
    "= ELEVES.id_eleve WHERE (((ELEVES.id_eleve)=[elev]) AND ((EXAMENS.id_mat)=[mat]) AND "
    "((EXAMENS.date)>=[date1] And (EXAMENS.date)<=[date2]) AND ((ELEVES.id_classe)=[classe]) AND "
    "((ELEVES.id_gpe)=[group]));";

TEST_F(School, AverageOfAPupilInASubjectOverAPeriod) {
    struct Case {
        int pupil, subject;
        QDate from, to;
        const char* classe;
        QVariant expected; // null: no mark
    };
    const Case cases[] = {
        // both bounds inclusive; marks outside the period and of other subjects left out
        {martin, 1, QDate(2000, 9, 1), QDate(2000, 12, 31), "CM1", 13.0},
        {martin, 2, QDate(2000, 9, 1), QDate(2000, 12, 31), "CM1", 20.0},
        {martin, 1, QDate(2000, 10, 2), QDate(2000, 10, 2), "CM1", 12.0},
        // texts compare without regard to case, as the original engine did
        {martin, 1, QDate(2000, 9, 1), QDate(2000, 12, 31), "cm1", 13.0},
        // no mark, other class: Null
        {martin, 3, QDate(2000, 9, 1), QDate(2000, 12, 31), "CM1", QVariant()},
        {martin, 1, QDate(2000, 9, 1), QDate(2000, 12, 31), "CE2", QVariant()},
        {petit, 1, QDate(2000, 9, 1), QDate(2000, 12, 31), "CE2", QVariant()},
    };
    // A fresh query def per case, so no parameter value carries over from the case before.
    for (const Case& c : cases) {
        auto q = f.db()->createQueryDef(averageSql);
        q.setParameter("elev", c.pupil);
        q.setParameter("mat", c.subject);
        q.setParameter("date1", c.from);
        q.setParameter("date2", c.to);
        q.setParameter("classe", c.classe);
        // The declared name is [group]; setting it as GROUP shows parameter names match regardless
        // of case.
        q.setParameter("GROUP", "a");
        auto rs = q.openRecordset();
        // An aggregate without GROUP BY gives exactly one row, also in the cases that expect Null.
        ASSERT_EQ(rs->recordCount(), 1);
        EXPECT_EQ(rs->fieldName(0), "MoyenneDenote");
        const QVariant avg = rs->field("MoyenneDenote");
        if (c.expected.isNull())
            EXPECT_TRUE(avg.isNull()) << c.subject << " " << c.classe;
        else
            EXPECT_DOUBLE_EQ(avg.toDouble(), c.expected.toDouble()) << c.subject << " " << c.classe;
    }
}

// Subject 3 has no other mark, so a Null average shows that 31 December at 10:00 falls after
// date2, the bare date 2000-12-31.
TEST_F(School, AverageWithADateThatCarriesATimeIsLaterThanTheDay) {
    f.addMark(QDateTime(QDate(2000, 12, 31), QTime(10, 0)), 3, teacherId, martin, 5.0);
    auto q = f.db()->createQueryDef(averageSql);
    q.setParameter("elev", martin);
    q.setParameter("mat", 3);
    q.setParameter("date1", QDate(2000, 9, 1));
    q.setParameter("date2", QDate(2000, 12, 31));
    q.setParameter("classe", "CM1");
    q.setParameter("group", "a");
    EXPECT_TRUE(q.openRecordset()->field(0).isNull());
}

// CLASSES has one row per class id, so the join yields each CM1 pupil once, whatever the group;
// the last field is the teacher's id, 1 here as the first teacher added.
TEST_F(School, PupilsOfAClassTaughtByATeacher) {
    auto q = f.db()->createQueryDef(
        "PARAMETERS PidClass Text, PidProf Long; SELECT eleves.Nom, eleves.Prénom, eleves.[date de "
        "naissance], eleves.id_classe, CLASSES.id_prof FROM eleves INNER JOIN CLASSES ON "
        "eleves.id_classe = CLASSES.id_classe WHERE (((eleves.id_classe)=[PidClass]) AND "
        "((CLASSES.id_prof)=[PidProf]));");
    q.setParameter("PidClass", "CM1");
    q.setParameter("PidProf", teacherId);
    auto rs = q.openRecordset();
    EXPECT_EQ(rowsOf(*rs), (Rows{"MARTIN|Paul|1991-05-12|CM1|1", "DURAND|Léa|1991-11-03|CM1|1",
                                 "AUTRE|Groupe|1991-02-02|CM1|1"}));
    // rowsOf left the set at eof; this returns to MARTIN's row.
    rs->moveFirst();
    // The birth date keeps its QDate type, and the next line shows field lookup ignoring case,
    // accented letters included.
    EXPECT_EQ(rs->field("date de naissance").typeId(), QMetaType::QDate);
    EXPECT_EQ(rs->field("PRÉNOM").toString(), "Paul");

    // The other teacher does not teach CM1, so reopening with the changed value gives no row.
    q.setParameter("PidProf", other);
    EXPECT_EQ(q.openRecordset()->recordCount(), 0);
}

TEST_F(School, PupilsOfAClass) {
    auto q = f.db()->createQueryDef(
        "PARAMETERS PidClass Text; SELECT eleves.Nom, eleves.Prénom, eleves.[date de naissance], "
        "eleves.id_classe, eleves.id_eleve From eleves WHERE (((eleves.id_classe)=[PidClass]));");
    // The lowercase name still reaches the PidClass parameter.
    q.setParameter("pidclass", "CE2");
    auto rs = q.openRecordset();
    EXPECT_EQ(rowsOf(*rs), (Rows{"PETIT|Zoé|1992-01-20|CE2|" + std::to_string(petit)}));
}

// Writes the row through a Table record set; the trimester text has four spaces the later match
// must reproduce exactly, and the # in the appreciation stays plain text along with its CR LF.
TEST_F(School, SavedAppreciationsOfAPupilForATrimester) {
    auto card = f.db()->openRecordset("BILAN TRIMESTRIEL", db::RecordsetType::Table);
    card->addNew();
    card->setField("id_eleve", martin);
    card->setField("id_classe", "CM1");
    card->setField("Trim", "Trimestre 1    (2000-2001)");
    card->setField("Appreciation3", "Bien.\r\n#b");
    card->setField("Generale", "");
    card->update();

    auto q = f.db()->createQueryDef(
        "PARAMETERS Id Long, trim Text; SELECT [BILAN TRIMESTRIEL].id_eleve, [BILAN "
        "TRIMESTRIEL].Appreciation1, [BILAN TRIMESTRIEL].Appreciation2, [BILAN "
        "TRIMESTRIEL].Appreciation3, [BILAN TRIMESTRIEL].Appreciation4, [BILAN "
        "TRIMESTRIEL].Appreciation5, [BILAN TRIMESTRIEL].Appreciation6, [BILAN "
        "TRIMESTRIEL].Appreciation7, [BILAN TRIMESTRIEL].Appreciation8, [BILAN "
        "TRIMESTRIEL].Appreciation9, [BILAN TRIMESTRIEL].Appreciation10, [BILAN "
        "TRIMESTRIEL].Generale, [BILAN TRIMESTRIEL].Trim From [BILAN TRIMESTRIEL] WHERE ((([BILAN "
        "TRIMESTRIEL].id_eleve)=[Id]) AND (([BILAN TRIMESTRIEL].Trim)=[trim]));");
    // ID and Trim differ in case from the declared Id and trim.
    q.setParameter("ID", martin);
    q.setParameter("Trim", "Trimestre 1    (2000-2001)");
    auto rs = q.openRecordset();
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field("Appreciation3").toString(), "Bien.\r\n#b");
    // Appreciation4 was never set, so it reads back as Null.
    EXPECT_TRUE(rs->field("Appreciation4").isNull());
    // The empty text stays an empty text, distinct from Null.
    EXPECT_FALSE(rs->field("Generale").isNull());
    EXPECT_EQ(rs->field("Generale").toString(), "");

    // Only the trimester changes, and no row carries it.
    q.setParameter("trim", "Trimestre 2    (2000-2001)");
    EXPECT_EQ(q.openRecordset()->recordCount(), 0);
}

// From three classes this adds one with a Null group, one with an empty group and one with a Null
// teacher, giving 6; the double-quoted values become texts. The delete matches only the two Nulls,
// so 4 remain; the field list after DELETE does not narrow what is removed.
TEST_F(School, PurgeOfClassesWithAnEmptyField) {
    f.db()->execute("INSERT INTO CLASSES (id_classe, id_prof) VALUES ('SANS GROUPE', 1)");
    f.addClass("GROUPE VIDE", teacherId, ""); // the empty text is not Null: kept
    f.db()->execute("INSERT INTO CLASSES (id_classe, id_gpe) VALUES (\"SANS PROF\", \"a\")");
    ASSERT_EQ(count("CLASSES"), 6);
    auto q = f.db()->createQueryDef(
        "DELETE CLASSES.id_classe, CLASSES.id_prof, CLASSES.id_gpe From CLASSES WHERE "
        "((IsNull([id_classe])=True) OR (IsNull([id_prof])=True) OR (IsNull([id_gpe])=True));");
    q.execute();
    EXPECT_EQ(q.recordsAffected(), 2);
    q.close();
    EXPECT_EQ(count("classes"), 4);
}

// Seven pupils after these inserts: SANSDATE lacks a date and 'Seul' lacks everything but Prénom,
// so 2 go and 5 stay.
TEST_F(School, PurgeOfIncompletePupils) {
    f.addPupil("SANSDATE", "Jean", QDate(), true, "CM1");
    f.addPupil("", "Vide", QDate(2000, 1, 1), true, "CM1"); // empty text is not Null: kept
    f.db()->execute("INSERT INTO ELEVES (Prénom) VALUES ('Seul')");
    f.db()->execute(
        "Delete eleves.id_eleve, eleves.Nom, eleves.Prénom, eleves.[date de naissance], "
        "eleves.sexe, eleves.id_classe, eleves.id_gpe From eleves WHERE (((ELEVES.id_classe) Is "
        "Null)) OR (((ELEVES.Nom) Is Null)) OR (((ELEVES.Prénom) Is Null)) OR (((ELEVES.[date de "
        "naissance]) Is Null)) OR (((ELEVES.id_gpe) Is Null));");
    // After Database::execute the count is read from the database itself rather than from a query
    // def.
    EXPECT_EQ(f.db()->recordsAffected(), 2);
    EXPECT_EQ(count("ELEVES"), 5);
}

// The WHERE removes a mark without a date, or one missing subject, pupil and note together: noDate
// goes by the first test, onlyDate by the second, while noSubject keeps its pupil and note and
// stays. The eight SetUp marks are complete, so exactly 2 rows go.
TEST_F(School, PurgeOfMarksByTheExamsForm) {
    const int noDate = f.addMark(QVariant(), 1, teacherId, martin, 10.0);
    const int onlyDate =
        f.addMark(QDate(2000, 10, 3), QVariant(), teacherId, QVariant(), QVariant());
    const int noSubject = f.addMark(QDate(2000, 10, 3), QVariant(), teacherId, martin, 10.0);
    f.db()->execute(
        "Delete EXAMENS.id_exam, EXAMENS.Date, EXAMENS.id_mat, EXAMENS.id_prof, EXAMENS.id_eleve, "
        "EXAMENS.note From EXAMENS WHERE ((IsNull([date])=True)) OR ((IsNull([id_mat])=True) AND "
        "(IsNull([id_eleve])=True) AND (IsNull([note])=True));");
    EXPECT_EQ(f.db()->recordsAffected(), 2);
    // Looks up the three new ids to see which survived.
    auto q = f.db()->createQueryDef("SELECT id_exam FROM EXAMENS WHERE id_exam IN (" +
                                    QString::number(noDate) + "," + QString::number(onlyDate) +
                                    "," + QString::number(noSubject) + ")");
    EXPECT_EQ(rowsOf(*q.openRecordset()), (Rows{std::to_string(noSubject)}));
}

// Any one of the five fields being Null is enough for deletion.
const char* const purgeMarksSql =
    "DELETE EXAMENS.date, EXAMENS.id_mat, EXAMENS.id_prof, EXAMENS.id_eleve, EXAMENS.note From "
    "EXAMENS WHERE ((IsNull([id_mat])=True)) OR ((IsNull([date])=True) OR (IsNull([id_prof])=True) "
    "OR (IsNull([id_eleve])=True) OR (IsNull([note])=True));";

// Five marks each lack one field and go, while the 0 mark stays: 8 + 6 = 14 before, 14 - 5 = 9
// after.
TEST_F(School, PurgeOfMarksWithAnyEmptyField) {
    f.addMark(QDate(2000, 10, 3), 1, teacherId, martin, QVariant());
    f.addMark(QDate(2000, 10, 3), 1, QVariant(), martin, 10.0);
    f.addMark(QDate(2000, 10, 3), 1, teacherId, QVariant(), 10.0);
    f.addMark(QVariant(), 1, teacherId, martin, 10.0);
    f.addMark(QDate(2000, 10, 3), QVariant(), teacherId, martin, 10.0);
    f.addMark(QDate(2000, 10, 3), 1, teacherId, martin, 0.0); // a mark of 0 is a mark
    ASSERT_EQ(count("EXAMENS"), 14);
    f.db()->execute(purgeMarksSql);
    EXPECT_EQ(f.db()->recordsAffected(), 5);
    EXPECT_EQ(count("EXAMENS"), 9);
}

// The blank rows of the mark-entry grid, with the class and group as text parameters, and the
// same with the values spliced between double quotes.
TEST_F(School, InsertOfOneBlankMarkRowPerPupilOfTheClassAndGroup) {
    // CM1 group a holds MARTIN and DURAND (AUTRE is in b), so 2 rows; CE2 group a holds only
    // PETIT, so 1 more. The new rows carry only id_eleve, which is why IsNull(id_prof) later finds
    // exactly these three.
    const int before = count("EXAMENS");
    auto q = f.db()->createQueryDef(
        "PARAMETERS classe Text, [group] Text; INSERT INTO EXAMENS ( id_eleve ) SELECT "
        "ELEVES.id_eleve FROM ELEVES WHERE (((ELEVES.id_classe)=[classe]) AND "
        "((ELEVES.id_gpe)=[group])) ORDER BY ELEVES.id_eleve;");
    q.setParameter("classe", "CM1");
    q.setParameter("group", "a");
    q.execute();
    EXPECT_EQ(q.recordsAffected(), 2);
    f.db()->execute("INSERT INTO EXAMENS ( id_eleve ) SELECT ELEVES.id_eleve FROM ELEVES WHERE "
                    "(((ELEVES.id_classe)=\"CE2\") AND ((ELEVES.id_gpe)=\"a\")) ORDER BY "
                    "ELEVES.id_eleve;");
    EXPECT_EQ(f.db()->recordsAffected(), 1);
    auto rs = f.db()->openRecordset("SELECT id_eleve, date, id_mat, id_prof, note FROM EXAMENS "
                                    "WHERE IsNull(id_prof) ORDER BY id_exam");
    EXPECT_EQ(rowsOf(*rs), (Rows{std::to_string(martin) + "|<null>|<null>|<null>|<null>",
                                 std::to_string(durand) + "|<null>|<null>|<null>|<null>",
                                 std::to_string(petit) + "|<null>|<null>|<null>|<null>"}));
    EXPECT_EQ(count("EXAMENS"), before + 3);
    // A class name holding a double quote cannot change the statement when passed as a value.
    q.setParameter("classe", "CM1\") OR (1=1");
    // The whole text is compared as one class id; no class has it, so nothing is inserted.
    q.execute();
    EXPECT_EQ(q.recordsAffected(), 0);
}

const char* const markEntrySource =
    "SELECT ELEVES.Nom AS Nom, ELEVES.Prénom AS Prénom, EXAMENS.note AS [Note], EXAMENS.date, "
    "EXAMENS.id_mat, EXAMENS.id_prof, EXAMENS.id_eleve FROM EXAMENS INNER JOIN ELEVES ON "
    "EXAMENS.id_eleve = ELEVES.id_eleve Where (((IsNull([id_prof])) = True)) ORDER BY ELEVES.Nom;";

TEST_F(School, MarkEntryGridWritesThroughTheJoin) {
    f.db()->execute("INSERT INTO EXAMENS ( id_eleve ) SELECT ELEVES.id_eleve FROM ELEVES WHERE "
                    "ELEVES.id_classe = 'CM1' AND ELEVES.id_gpe = 'a'");
    // An Inconsistent Dynaset over a join, so rows can be written back through it; the WHERE picks
    // the two blank rows just inserted, DURAND sorting before MARTIN.
    auto rs = f.db()->openRecordset(markEntrySource, db::RecordsetType::Dynaset, db::Inconsistent);
    ASSERT_EQ(rowsOf(*rs),
              (Rows{"DURAND|Léa|<null>|<null>|<null>|<null>|" + std::to_string(durand),
                    "MARTIN|Paul|<null>|<null>|<null>|<null>|" + std::to_string(martin)}));
    // Column metadata maps the alias Note back to EXAMENS.note and marks it writable; Nom comes
    // from ELEVES.
    const auto& cols = rs->columns();
    EXPECT_EQ(cols[2].name, "Note");
    EXPECT_EQ(cols[2].baseTable, "EXAMENS");
    EXPECT_EQ(cols[2].baseColumn, "note");
    EXPECT_TRUE(cols[2].updatable);
    EXPECT_EQ(cols[0].baseTable, "ELEVES");

    // The grid's row: the mark, then the bound boxes' subject, teacher and date ("Date").
    rs->moveFirst();
    // rowsOf left the set at eof, so moveFirst lands on DURAND's row. Values arrive as texts and
    // under names in another case; after update the row no longer meets IsNull(id_prof), yet the
    // count below stays 2.
    rs->edit();
    rs->setField("Note", "15.5");
    rs->setField("id_mat", "4");
    rs->setField("id_prof", teacherId);
    rs->setField("Date", QDate(2000, 10, 9));
    rs->update();
    // The row stays in view with its new values.
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_DOUBLE_EQ(rs->field("note").toDouble(), 15.5);
    EXPECT_EQ(rs->field("date").toDate(), QDate(2000, 10, 9));

    // The texts "15.5" and "4" were stored as numbers, read back as 15.5 and 4.
    auto check =
        f.db()->openRecordset("SELECT date, id_mat, id_prof, note FROM EXAMENS WHERE id_eleve = " +
                              QString::number(durand) + " AND id_mat = 4");
    EXPECT_EQ(rowsOf(*check), (Rows{"2000-10-09|4|" + std::to_string(teacherId) + "|15.5"}));
    // The pupil's own row is untouched.
    auto pupil =
        f.db()->openRecordset("SELECT Nom FROM ELEVES WHERE id_eleve = " + QString::number(durand));
    EXPECT_EQ(rowsOf(*pupil), (Rows{"DURAND"}));

    // The second row is left incomplete: the grid's purge removes it, keeps the first.
    f.db()->execute(purgeMarksSql);
    // MARTIN's blank row still has Nulls and is the only incomplete mark, so exactly 1 row goes;
    // DURAND's completed row stays.
    EXPECT_EQ(f.db()->recordsAffected(), 1);
}

// New rows can be added through an ordered SELECT; setBookmark on lastModified makes the row just
// written current, so it reads back as CARON.
TEST_F(School, TeachersGridByFamilyName) {
    auto rs = f.db()->openRecordset(
        "SELECT PROFESSEURS.Nom, PROFESSEURS.Prénom From PROFESSEURS ORDER BY PROFESSEURS.Nom;",
        db::RecordsetType::Dynaset, db::Inconsistent);
    EXPECT_EQ(rowsOf(*rs), (Rows{"BERNARD|Anne", "DUPONT|Jean"}));
    rs->addNew();
    rs->setField("Nom", "CARON");
    rs->setField("prénom", "Luc");
    rs->update();
    rs->setBookmark(rs->lastModified());
    EXPECT_EQ(rs->field("Nom").toString(), "CARON");
    EXPECT_EQ(count("PROFESSEURS"), 3);
}

// Both spellings find subject 5, Géographie, since the text comparison ignores case; the stored
// spelling comes back.
TEST_F(School, SubjectIdByName) {
    for (const char* name : {"Géographie", "géographie"}) {
        auto q = f.db()->createQueryDef("PARAMETERS PidMat Text;SELECT MATIERES.id_mat, "
                                        "MATIERES.matière FROM MATIERES WHERE "
                                        "((MATIERES.matière)=[PidMat]);");
        q.setParameter("PidMat", QString::fromUtf8(name));
        EXPECT_EQ(rowsOf(*q.openRecordset()), (Rows{"5|Géographie"})) << name;
    }
}

// The pupil grid and the marks statement's pupil list: the class and group as parameters.
TEST_F(School, PupilsOfTheClassAndGroup) {
    // In the expected rows sexe shows as -1 for true and 0 for false.
    auto grid = f.db()->createQueryDef(
        "PARAMETERS classe Text, [group] Text; SELECT ELEVES.Nom, ELEVES.Prénom, ELEVES.[date de "
        "naissance], ELEVES.sexe, ELEVES.id_classe, ELEVES.id_gpe FROM ELEVES WHERE "
        "(((ELEVES.id_classe)=[classe]) AND ((ELEVES.id_gpe)=[group])) ORDER BY ELEVES.Nom;");
    grid.setParameter("classe", "CM1");
    grid.setParameter("group", "a");
    auto rs = grid.openRecordset(db::RecordsetType::Dynaset, db::Inconsistent);
    EXPECT_EQ(rowsOf(*rs),
              (Rows{"DURAND|Léa|1991-11-03|0|CM1|a", "MARTIN|Paul|1991-05-12|-1|CM1|a"}));
    // A pupil typed in the grid's empty row.
    rs->addNew();
    rs->setField("Nom", "BLANC");
    rs->setField("Prénom", "Marc");
    // The text "03/11/1991" is stored as 1991-11-03, read day first, unlike the month-first #
    // literals.
    rs->setField("date de naissance", "03/11/1991");
    rs->setField("sexe", true);
    rs->setField("id_classe", "CM1");
    rs->setField("id_gpe", "a");
    rs->update();
    // requery reruns the ORDER BY Nom, so BLANC now comes first.
    rs->requery();
    EXPECT_EQ(rowsOf(*rs), (Rows{"BLANC|Marc|1991-11-03|-1|CM1|a", "DURAND|Léa|1991-11-03|0|CM1|a",
                                 "MARTIN|Paul|1991-05-12|-1|CM1|a"}));

    auto list = f.db()->createQueryDef(
        "PARAMETERS classe Text, [group] Text; SELECT ELEVES.Nom, ELEVES.Prénom, ELEVES.id_eleve, "
        "ELEVES.id_classe, ELEVES.id_gpe FROM ELEVES WHERE ELEVES.id_classe=[classe] AND "
        "ELEVES.id_gpe=[group] ORDER BY ELEVES.Nom;");
    list.setParameter("classe", "CM1");
    // With group b only AUTRE qualifies.
    list.setParameter("group", "b");
    EXPECT_EQ(rowsOf(*list.openRecordset()),
              (Rows{"AUTRE|Groupe|" + std::to_string(otherGroupPupil) + "|CM1|b"}));
}

// The marks statement's grid source, built from its pieces around two dates and three ids.
QString statementSql(const QDate& from, const QDate& to, int pupil, int subject, int teacher) {
    // Month/day/year without padding, e.g. 2000-09-01 becomes 9/1/2000, the order the # literal
    // reads.
    auto us = [](const QDate& d) {
        return QString("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    };
    // Both date bounds are inclusive, and the three ids are spliced in as bare numbers.
    return QString::fromUtf8(
               "SELECT DISTINCTROW ELEVES.Nom, ELEVES.Prénom, MATIERES.matière, EXAMENS.date, "
               "EXAMENS.note, EXAMENS.id_eleve, EXAMENS.id_mat, EXAMENS.id_prof, EXAMENS.id_exam "
               "FROM ((EXAMENS INNER JOIN ELEVES ON EXAMENS.id_eleve = ELEVES.id_eleve) INNER JOIN "
               "MATIERES ON EXAMENS.id_mat = MATIERES.id_mat) INNER JOIN CLASSES ON "
               "EXAMENS.id_prof = CLASSES.id_prof WHERE (((EXAMENS.date)>= ") +
           "#" + us(from) + "#" + " And (EXAMENS.date)<= " + "#" + us(to) + "#" +
           ") And ((EXAMENS.id_eleve) = " + QString::number(pupil) +
           ") And ((EXAMENS.id_mat) = " + QString::number(subject) +
           ") And ((EXAMENS.id_prof) = " + QString::number(teacher) + ")) ORDER BY EXAMENS.date;";
}

TEST_F(School, MarksStatementListsEachMarkOnceInDateOrder) {
    // The teacher has two classes: without DISTINCTROW every mark would appear twice.
    auto rs = f.db()->openRecordset(
        statementSql(QDate(2000, 9, 1), QDate(2000, 12, 31), martin, 1, teacherId),
        db::RecordsetType::Dynaset, db::Inconsistent);
    // The 31 August and 1 January marks fall outside the bounds, leaving four marks sorted by
    // date; shown turns 10.0 into 10.
    Rows got;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        got.push_back(shown(rs->field("date")).toStdString() + " " +
                      shown(rs->field("note")).toStdString() + " " +
                      rs->field("matière").toString().toStdString());
    EXPECT_EQ(got, (Rows{"2000-09-01 10 Français", "2000-10-02 12 Français",
                         "2000-11-15 16.5 Français", "2000-12-31 13.5 Français"}));
    // Another teacher's id, or subject 0, gives an empty grid.
    EXPECT_EQ(f.db()
                  ->openRecordset(
                      statementSql(QDate(2000, 9, 1), QDate(2000, 12, 31), martin, 0, teacherId))
                  ->recordCount(),
              0);
    EXPECT_EQ(
        f.db()
            ->openRecordset(statementSql(QDate(2000, 9, 1), QDate(2000, 12, 31), martin, 1, other))
            ->recordCount(),
        0);
}

TEST_F(School, MarksStatementCorrectsAndDeletesMarks) {
    auto rs = f.db()->openRecordset(
        statementSql(QDate(2000, 9, 1), QDate(2000, 12, 31), martin, 1, teacherId),
        db::RecordsetType::Dynaset, db::Inconsistent);
    // DISTINCTROW over the join still leaves the set writable.
    ASSERT_TRUE(rs->updatable());
    rs->moveFirst();
    // The edit goes on the 1 September mark, 10 becoming 11. After deleteCurrent, moveNext lands
    // on the row that followed the deleted one, 15 November.
    rs->edit();
    rs->setField("note", 11.0);
    rs->update();
    const int examId = rs->field("id_exam").toInt();
    rs->moveNext();
    rs->deleteCurrent(); // the mark of 2 October
    rs->moveNext();
    EXPECT_EQ(rs->field("date").toDate(), QDate(2000, 11, 15));

    auto again = f.db()->openRecordset(
        statementSql(QDate(2000, 9, 1), QDate(2000, 12, 31), martin, 1, teacherId));
    Rows got;
    // No moveFirst: the freshly opened set is read from the row it starts on.
    for (; !again->eof(); again->moveNext())
        got.push_back(shown(again->field("note")).toStdString());
    EXPECT_EQ(got, (Rows{"11", "16.5", "13.5"}));
    auto exam = f.db()->openRecordset("SELECT note FROM EXAMENS WHERE id_exam = " +
                                      QString::number(examId));
    EXPECT_EQ(rowsOf(*exam), (Rows{"11"}));
    // The delete removed the mark only: pupil, subject and classes stay.
    EXPECT_EQ(count("ELEVES"), 4);
    // 10 subjects and 3 classes are the fixture's counts, unchanged by the delete.
    EXPECT_EQ(count("MATIERES"), 10);
    EXPECT_EQ(count("CLASSES"), 3);
}

} // namespace

namespace {

// DISTINCTROW removes the repeats a join brings, never two rows that merely look alike.
TEST_F(School, DistinctRowKeepsRowsThatOnlyLookAlike) {
    // Two marks now match the WHERE, and each meets the teacher's two classes: 2 × 2 = 4 rows with
    // the plain join. DISTINCT folds all four to 1, since date and note are equal; DISTINCTROW
    // keeps one per EXAMENS row, 2, the same as with no join at all.
    f.addMark(QDate(2000, 10, 2), 1, teacherId, martin, 12.0); // a second mark just like one before
    const QString where = " WHERE EXAMENS.id_eleve = " + QString::number(martin) +
                          " AND EXAMENS.id_mat = 1 AND EXAMENS.date = #10/2/2000#";
    const QString join =
        " FROM EXAMENS INNER JOIN CLASSES ON EXAMENS.id_prof = CLASSES.id_prof" + where;
    EXPECT_EQ(f.db()->openRecordset("SELECT EXAMENS.date, EXAMENS.note" + join)->recordCount(), 4);
    EXPECT_EQ(
        f.db()->openRecordset("SELECT DISTINCT EXAMENS.date, EXAMENS.note" + join)->recordCount(),
        1);
    EXPECT_EQ(f.db()
                  ->openRecordset("SELECT DISTINCTROW EXAMENS.date, EXAMENS.note" + join)
                  ->recordCount(),
              2);
    EXPECT_EQ(
        f.db()
            ->openRecordset("SELECT DISTINCTROW EXAMENS.date, EXAMENS.note FROM EXAMENS" + where)
            ->recordCount(),
        2);
}

} // namespace
