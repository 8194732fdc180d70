#include "platform/forms/twips.h"
#include "records/records_fixture.h"
#include "records/statement/frmReleveNotes.h"
#include "records/statement/register.h"
#include "records/statement/statement_columns.h"
#include "records/statement/statement_period.h"
#include "records/unplaced_control.h"
#include "shell/core/formats.h"
#include "shell/core/report_period.h"
#include "support/stand_in_card.h"
#include "support/stored_settings.h"
#include "support/window_controls.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QMdiArea>
#include <QPointer>
#include <QScrollBar>

using namespace ovane;
using ovane::test::RecordsFixture;

namespace {

constexpr int kFrench = 1, kMaths = 2;

// The statement's columns, found by the field each shows.
const int kNom = statementColumn("Nom");
const int kMatiere = statementColumn("matière");
const int kDate = statementColumn("date");
const int kNote = statementColumn("note");

// The statement's controls, by the names the window gives them.
grid::DBGrid* gridOf(const frmReleveNotes* f) {
    return test::control<grid::DBGrid>(*f, "DBGrid1");
}
grid::DataControl* data(const frmReleveNotes* f) {
    return test::control<grid::DataControl>(*f, "Data1");
}
forms::ComboBox* list(const frmReleveNotes* f, const QString& name) {
    return test::control<forms::ComboBox>(*f, name);
}
QString text(const frmReleveNotes* f, const QString& box) {
    return test::control<forms::TextBox>(*f, box)->text();
}

struct Statement : RecordsFixture {
    int zoe = 0, adam = 0, other = 0;
    QList<QPointer<frmReleveNotes>> forms;

    Statement() {
        session().DebutPeriode = QDate(2026, 9, 1); // trimester 1 of 2026-2027, as DateJour
        setClockDate(QDate(2026, 12, 16));
        zoe = database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        adam = database.addPupil("ADAM", "Noe", QDate(2018, 2, 2), true, "CE1");
        database.addClass("CM2", teacher);
        other = database.addPupil("AUTRE", "Max", QDate(2016, 1, 1), true, "CM2");
    }
    ~Statement() {
        for (auto& f : forms)
            delete f.data();
        setClockDate(QDate());
    }

    // A new statement, shown and made the active window, so that the focus moves in it as
    // the teacher moves it.
    frmReleveNotes* open() {
        auto* f = new frmReleveNotes;
        forms.append(f);
        f->Show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    // Opens a statement, shows ZOE's marks in French in it and clicks into the grid, as the
    // teacher does to correct one.
    frmReleveNotes* openOnZoesFrench() {
        frmReleveNotes* f = open();
        show(f, "Français", "ZOE");
        clickIntoGrid(f);
        return f;
    }
    // Chooses the subject and the pupil as the teacher does, then presses "Afficher": a click
    // on the subject list and on the subject in its drop-down, Tab to the pupil list (which
    // leaves the subject list and fills the pupil list), the pupil chosen the same way (none
    // for an empty name), a click on the button.
    static void show(frmReleveNotes* f, const QString& subject, const QString& familyName) {
        if (!f->isActiveWindow()) {
            f->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        }
        choose(list(f, "CboMat"), subject);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list(f, "CboEleve"));
        if (!familyName.isEmpty())
            choose(list(f, "CboEleve"), familyName);
        QTest::mouseClick(test::control<forms::CommandButton>(*f, "CmdAfficher"), Qt::LeftButton);
    }
    // A click on the first mark shown: the grid takes the focus.
    static void clickIntoGrid(frmReleveNotes* f) {
        QTableView* v = gridOf(f)->view();
        ASSERT_GT(gridOf(f)->rowCount(), 0);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(0, kNote)).center());
        ASSERT_EQ(QApplication::focusWidget(), v);
    }
    // A click on the list, then on the first item `text` in its drop-down.
    static void choose(forms::ComboBox* list, const QString& text) {
        QTest::mouseClick(list, Qt::LeftButton);
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(view->isVisible());
        const int line = list->findText(text);
        ASSERT_GE(line, 0) << text.toStdString();
        view->setCurrentIndex(view->model()->index(line, 0));
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), list);
        ASSERT_EQ(list->Text(), text);
    }
    static QStringList column(frmReleveNotes* f, int col) {
        QStringList out;
        for (int r = 0; r < gridOf(f)->rowCount(); ++r)
            out << test::cell(gridOf(f), r, col);
        return out;
    }
    QVariant noteOf(int idExam) {
        auto rs = database.db()->openRecordset(
            QString("SELECT note FROM EXAMENS WHERE id_exam = %1;").arg(idExam));
        return rs->eof() ? QVariant("absent") : rs->field("note");
    }
};

TEST(FrmReleveNotes, OpensEmptyWithItsDefaultsWhateverPupilWasLoadedLast) {
    Statement t;
    t.database.addMark(QDate(2026, 10, 1), 0, t.teacher, t.zoe, 12.0); // would match subject 0
    session().IdEleveCourant = static_cast<int16_t>(t.zoe);
    session().IdMatCourante = 7;
    frmReleveNotes* f = t.open();

    EXPECT_EQ(f->Caption(), "Relevé de notes");
    EXPECT_EQ(session().IdMatCourante, 0);
    EXPECT_EQ(gridOf(f)->rowCount(), 0);
    EXPECT_EQ(text(f, "TxtClasse"), "CE1");
    EXPECT_EQ(text(f, "TxtDate1"), "01/09/2026");
    EXPECT_EQ(text(f, "TxtDate2"), "16/12/2026");
    EXPECT_FLOAT_EQ(f->Width(), 12960);
    EXPECT_FLOAT_EQ(f->Height(), 6540);
    EXPECT_FLOAT_EQ(f->Left(), 720);
    EXPECT_FLOAT_EQ(f->Top(), 100);
    EXPECT_EQ(gridOf(f)->Caption(), "GRILLE DU RELEVE DE NOTES");

    const QStringList subjects = {"Français",          "Mathématiques", "Transversal",
                                  "Histoire",          "Géographie",    "Sciences naturelles",
                                  "Education civique", "E.P.S",         "Education musicale",
                                  "Art plastique"};
    ASSERT_EQ(list(f, "CboMat")->ListCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list(f, "CboMat")->itemText(i), subjects[i]);
    EXPECT_EQ(list(f, "CboMat")->ListIndex(), -1);

    // One column per column of the statement, headed by its field's name; only "note" can be
    // edited; the ids are hidden.
    ASSERT_EQ(gridOf(f)->ColumnCount(), kStatementColumnCount);
    for (int i = 0; i < kStatementColumnCount; ++i) {
        const QString field = statementField(kStatementColumns[i]);
        SCOPED_TRACE(field.toStdString());
        const bool id = field.startsWith("id_");
        EXPECT_EQ(gridOf(f)->Columns(i).Caption(), field);
        EXPECT_EQ(gridOf(f)->Columns(i).Locked(), field != "note");
        EXPECT_EQ(gridOf(f)->Columns(i).Visible(), !id);
        EXPECT_EQ(gridOf(f)->view()->isColumnHidden(i), id);
    }
    EXPECT_TRUE(gridOf(f)->AllowDelete());
    EXPECT_FALSE(gridOf(f)->AllowAddNew());
    EXPECT_TRUE(t.responder.texts().isEmpty());
}

TEST(FrmReleveNotes, ListsOnePupilsMarksInOneSubjectOverTheTrimesterBoundsIncluded) {
    Statement t;
    const int other = t.database.addTeacher("MARTIN", "Paul");
    t.database.addMark(QDate(2026, 12, 16), kFrench, t.teacher, t.zoe, 14.0); // last day
    t.database.addMark(QDate(2026, 9, 1), kFrench, t.teacher, t.zoe, 8.5);    // first day
    t.database.addMark(QDate(2026, 8, 31), kFrench, t.teacher, t.zoe, 1.0);   // before
    t.database.addMark(QDate(2026, 12, 17), kFrench, t.teacher, t.zoe, 2.0);  // after
    t.database.addMark(QDate(2026, 10, 5), kMaths, t.teacher, t.zoe, 3.0);    // other subject
    t.database.addMark(QDate(2026, 10, 5), kFrench, other, t.zoe, 4.0);       // other teacher
    t.database.addMark(QDate(2026, 10, 5), kFrench, t.teacher, t.adam, 5.0);  // other pupil
    t.database.addMark(QDate(2026, 10, 6), kFrench, t.teacher, t.zoe, 11.0);
    frmReleveNotes* f = t.openOnZoesFrench();

    EXPECT_EQ(Statement::column(f, kDate), (QStringList{"01/09/2026", "06/10/2026", "16/12/2026"}));
    EXPECT_EQ(Statement::column(f, kNote), (QStringList{"8.5", "11", "14"}));
    EXPECT_EQ(Statement::column(f, kNom), (QStringList{"ZOE", "ZOE", "ZOE"}));
    EXPECT_EQ(Statement::column(f, kMatiere).value(0), "Français");
    EXPECT_EQ(text(f, "TxtPrenom"), "Lou");
    EXPECT_EQ(session().IdEleveCourant, t.zoe);
    EXPECT_EQ(session().IdMatCourante, kFrench);
    EXPECT_EQ(f->Caption(), "Relevé de notes de ZOE Lou en Français");
    EXPECT_TRUE(data(f)->recordSource().contains(
        QString("#9/1/2026# And (EXAMENS.date)<= #12/16/2026#) And ((EXAMENS.id_eleve) = %1) "
                "And ((EXAMENS.id_mat) = 1) And ((EXAMENS.id_prof) = %2))")
            .arg(t.zoe)
            .arg(t.teacher)));
    EXPECT_TRUE(t.responder.texts().isEmpty());
}

TEST(FrmReleveNotes, EachMarkIsListedOnceWhenTheTeacherHasSeveralClasses) {
    Statement t; // the teacher holds CE1 and CM2
    t.database.addMark(QDate(2026, 10, 6), kFrench, t.teacher, t.zoe, 11.0);
    frmReleveNotes* f = t.openOnZoesFrench();
    EXPECT_EQ(Statement::column(f, kNote), QStringList{"11"});
}

TEST(FrmReleveNotes, CustomPeriodGivesTheQueryDatesAndTheBoxes) {
    Statement t;
    test::storeSetting("Flag_option_duree", "1");
    test::storeSetting("date_debut", "01/02/2000");
    test::storeSetting("date_fin", "15/03/2000");
    t.database.addMark(QDate(2000, 2, 1), kMaths, t.teacher, t.adam, 9.0);
    t.database.addMark(QDate(2000, 3, 15), kMaths, t.teacher, t.adam, 10.0);
    t.database.addMark(QDate(2000, 3, 16), kMaths, t.teacher, t.adam, 19.0);
    t.database.addMark(QDate(2026, 10, 1), kMaths, t.teacher, t.adam,
                       18.0); // in the trimester only
    frmReleveNotes* f = t.open();
    Statement::show(f, "Mathématiques", "ADAM");

    EXPECT_EQ(text(f, "TxtDate1"), "01/02/2000");
    EXPECT_EQ(text(f, "TxtDate2"), "15/03/2000");
    EXPECT_TRUE(data(f)->recordSource().contains("#2/1/2000#"));
    EXPECT_TRUE(data(f)->recordSource().contains("#3/15/2000#"));
    EXPECT_EQ(Statement::column(f, kNote), (QStringList{"9", "10"}));
    EXPECT_TRUE(session().FlagOptionDuree);
    EXPECT_EQ(session().DateDebutPerso, QDate(2000, 2, 1));
    EXPECT_EQ(session().DateFinPerso, QDate(2000, 3, 15));

    // The period follows the settings at the next display.
    test::storeSetting("Flag_option_duree", "0");
    f->CmdAfficher_Click();
    EXPECT_EQ(text(f, "TxtDate2"), "16/12/2026");
    EXPECT_EQ(Statement::column(f, kNote), QStringList{"18"});
    EXPECT_FALSE(session().FlagOptionDuree);
}

TEST(FrmReleveNotes, APastTrimesterEndsOnItsOwnLastDay) {
    struct Case {
        QDate start, day;
        QString end;
    };
    const Case cases[] = {
        {QDate(1999, 9, 1), QDate(2000, 2, 15), "31/12/1999"}, // trimester 1, year - 1
        {QDate(2000, 1, 1), QDate(2000, 5, 10), "31/03/2000"}, // trimester 2
        {QDate(2000, 4, 1), QDate(2000, 6, 30), "30/06/2000"}, // the start-up day's own
    };
    for (const Case& c : cases) {
        Statement t;
        session().DebutPeriode = c.start;
        session().DateJour = c.day;
        setClockDate(c.day);
        frmReleveNotes* f = t.open();
        EXPECT_EQ(text(f, "TxtDate2"), c.end) << c.end.toStdString();
        EXPECT_EQ(session().FinTrim1, "31/12");
    }
}

TEST(FrmReleveNotes, AStartInNoTrimesterKeepsThePreviousEnd) {
    Statement t;
    session().DebutPeriode = QDate(2026, 7, 14); // July: in no trimester
    frmReleveNotes* f = t.open();
    EXPECT_TRUE(t.responder.texts().contains("pb avec calctrimencour"));
    EXPECT_EQ(f->DateFinReleve(), zeroDate());
    EXPECT_EQ(text(f, "TxtDate2"), ""); // no end computed yet: nothing to show
    EXPECT_EQ(text(f, "TxtDate1"), "14/07/2026");

    // A custom period gives an end; turning it off again keeps that end.
    test::storeSetting("Flag_option_duree", "1");
    test::storeSetting("date_fin", "20/07/2026");
    f->CmdAfficher_Click();
    EXPECT_EQ(text(f, "TxtDate2"), "20/07/2026");
    test::storeSetting("Flag_option_duree", "0");
    f->CmdAfficher_Click();
    EXPECT_EQ(f->DateFinReleve(), QDate(2026, 7, 20));
}

TEST(FrmReleveNotes, AnEndBoundThatMakesNoDateKeepsThePreviousEnd) {
    Statement t;
    session().DebutPeriode = QDate(1999, 9, 1);
    session().DateJour = QDate(2000, 2, 15);
    setClockDate(QDate(2000, 2, 15));
    test::storeSetting("Date_fin_trim1", "31/11"); // no 31 November
    frmReleveNotes* f = t.open();
    EXPECT_EQ(f->DateFinReleve(), zeroDate());
    EXPECT_TRUE(t.responder.texts().isEmpty());
}

TEST(FrmReleveNotes, ACorrectedMarkIsWrittenBackWhenTheRowChanges) {
    Statement t;
    const int first = t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
    const int second = t.database.addMark(QDate(2026, 10, 2), kFrench, t.teacher, t.zoe, 13.0);
    frmReleveNotes* f = t.openOnZoesFrench();
    ASSERT_TRUE(test::typeInto(gridOf(f), 0, kNote, "15.5"));
    EXPECT_EQ(t.noteOf(first).toDouble(), 12.0); // pending until the row changes
    ASSERT_TRUE(gridOf(f)->setCurrentCell(1, kNote));
    EXPECT_EQ(t.noteOf(first).toDouble(), 15.5);
    EXPECT_EQ(t.noteOf(second).toDouble(), 13.0);
    EXPECT_TRUE(t.responder.texts().isEmpty());
}

TEST(FrmReleveNotes, APendingCorrectionSurvivesAfficherAndTheClose) {
    Statement t;
    const int mark = t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
    frmReleveNotes* f = t.openOnZoesFrench();
    ASSERT_TRUE(test::typeInto(gridOf(f), 0, kNote, "16"));
    f->CmdAfficher_Click();
    EXPECT_EQ(t.noteOf(mark).toDouble(), 16.0);
    EXPECT_EQ(Statement::column(f, kNote), QStringList{"16"});

    ASSERT_TRUE(test::typeInto(gridOf(f), 0, kNote, "17"));
    QPointer<frmReleveNotes> guard(f);
    f->CmdOk_Click();
    EXPECT_EQ(t.noteOf(mark).toDouble(), 17.0);
    EXPECT_FALSE(f->isLoaded());
}

TEST(FrmReleveNotes, ACorrectionTheEngineRefusesIsKeptUntilDroppedWithEscape) {
    Statement t;
    const int mark = t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
    frmReleveNotes* f = t.openOnZoesFrench();
    ASSERT_TRUE(test::typeInto(gridOf(f), 0, kNote, "16"));
    // Another window deletes the mark meanwhile.
    t.database.db()->execute(QString("DELETE FROM EXAMENS WHERE id_exam = %1;").arg(mark));

    f->CmdAfficher_Click();
    ASSERT_EQ(t.responder.texts().size(), 1);
    EXPECT_TRUE(t.responder.texts()[0].startsWith("Ovane ne peut pas enregistrer la note"));
    EXPECT_EQ(test::cell(gridOf(f), 0, kNote), "16"); // still there to correct

    t.responder.clear();
    EXPECT_FALSE(f->Unload(forms::UnloadMode::FromControlMenu));
    EXPECT_EQ(t.responder.texts().size(), 1);
    EXPECT_TRUE(f->isLoaded());

    QTest::keyClick(gridOf(f)->view(), Qt::Key_Escape);
    EXPECT_TRUE(f->Unload(forms::UnloadMode::FromControlMenu));
}

TEST(FrmReleveNotes, MarkChecksRefuseWithTheirMessages) {
    struct Case {
        bool outOf10;
        QString text;
        bool accepted;
        QString message; // for a refused mark; none: refused silently
    };
    const QString outOf20 = "La note doit être comprise entre 0 et 20 !";
    const QString outOf10 = "La note doit être comprise entre 0 et 10 !";
    const Case cases[] = {
        {false, "21", false, outOf20},   {false, "20", true, {}}, {false, "0", true, {}},
        {false, "-0.5", false, outOf20}, // a text that is no number: mark_text_test.cpp
        {true, "11", false, outOf10},    {true, "10", true, {}},  {true, "9.5", true, {}},
        {false, "", false, {}}, // an erased mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Statement t;
        test::storeSetting("FormatNote", c.outOf10 ? "1" : "0");
        const int mark = t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
        frmReleveNotes* f = t.open();
        EXPECT_EQ(session().NotesSur10, c.outOf10);
        Statement::show(f, "Français", "ZOE");
        Statement::clickIntoGrid(f);
        EXPECT_EQ(test::typeInto(gridOf(f), 0, kNote, c.text), c.accepted);
        f->Unload();
        if (c.accepted) {
            EXPECT_TRUE(t.responder.texts().isEmpty());
            EXPECT_EQ(t.noteOf(mark).toDouble(), c.text.toDouble());
        } else {
            EXPECT_EQ(t.responder.texts(),
                      c.message.isEmpty() ? QStringList() : QStringList{c.message});
            EXPECT_EQ(t.noteOf(mark).toDouble(), 12.0);
        }
    }
}

TEST(FrmReleveNotes, TheDeleteKeyRemovesTheSelectedMark) {
    Statement t;
    const int keep = t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
    const int gone = t.database.addMark(QDate(2026, 10, 2), kFrench, t.teacher, t.zoe, 13.0);
    frmReleveNotes* f = t.openOnZoesFrench();
    QTableView* v = gridOf(f)->view();
    ASSERT_TRUE(gridOf(f)->setCurrentCell(1, kNote));
    emit v->verticalHeader()->sectionClicked(1); // a click on the record selector
    QTest::keyClick(v, Qt::Key_Delete);
    EXPECT_EQ(t.noteOf(gone).toString(), "absent");
    EXPECT_EQ(t.noteOf(keep).toDouble(), 12.0);
    EXPECT_EQ(gridOf(f)->rowCount(), 1);
    // Pupils and subjects are untouched.
    auto rs = t.database.db()->openRecordset("SELECT COUNT(*) AS n FROM ELEVES;");
    EXPECT_EQ(rs->field("n").toInt(), 3);
}

// Entering the grid with the keyboard puts the teacher on the first mark in view, whatever
// cell was current; an empty grid entered has no row to go to.
TEST(FrmReleveNotes, TheGridsFocusGoesToTheFirstMark) {
    Statement t;
    t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
    t.database.addMark(QDate(2026, 10, 2), kFrench, t.teacher, t.zoe, 13.0);
    frmReleveNotes* f = t.open();
    QTableView* view = gridOf(f)->view();
    // Back from the pupil list, against the tab order, until the grid has the focus.
    auto shiftTabIntoGrid = [view] {
        for (int i = 0; i < 6 && QApplication::focusWidget() != view; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), view);
    };

    ASSERT_NO_FATAL_FAILURE(shiftTabIntoGrid());
    EXPECT_EQ(gridOf(f)->rowCount(), 0);

    Statement::show(f, "Français", "ZOE");
    ASSERT_EQ(gridOf(f)->rowCount(), 2);
    ASSERT_TRUE(gridOf(f)->setCurrentCell(1, kNom));
    ASSERT_NE(QApplication::focusWidget(), view);
    ASSERT_NO_FATAL_FAILURE(shiftTabIntoGrid());
    EXPECT_EQ(gridOf(f)->Row(), 0);
    EXPECT_EQ(gridOf(f)->Col(), kNote);
    EXPECT_TRUE(t.responder.texts().isEmpty());
}

TEST(FrmReleveNotes, SubjectLookupAndCaptionWhenLeavingTheSubjectList) {
    Statement t;
    frmReleveNotes* f = t.open();
    f->CboMat_LostFocus(); // nothing chosen
    EXPECT_EQ(f->Caption(), "Relevé de notes    en ");
    EXPECT_EQ(session().IdMatCourante, 0);
    EXPECT_TRUE(t.responder.texts().isEmpty());

    list(f, "CboMat")->setText("Education civique");
    f->CboMat_LostFocus();
    EXPECT_EQ(session().IdMatCourante, 7);
    EXPECT_EQ(f->Caption(), "Relevé de notes    en Education civique");

    // A subject the table spells otherwise is not found: the previous one stays.
    t.database.db()->execute("UPDATE MATIERES SET matière = 'Art plastiques' WHERE id_mat = 10;");
    list(f, "CboMat")->setText("Art plastique");
    f->CboMat_LostFocus();
    EXPECT_EQ(t.responder.texts(), QStringList{"Pb avec le relevé de notes"});
    EXPECT_EQ(session().IdMatCourante, 7);
}

TEST(FrmReleveNotes, PupilListOfTheClassAndGroupRefilledAtEachFocus) {
    Statement t;
    t.database.addPupil("ZOE", "Ana", QDate(2018, 3, 3), false, "CE1");      // same family name
    t.database.addPupil("BRUN", "Tom", QDate(2018, 3, 3), true, "CE1", "b"); // other group
    t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
    frmReleveNotes* f = t.open();
    f->CboEleve_GotFocus();
    QStringList items;
    for (int i = 0; i < list(f, "CboEleve")->ListCount(); ++i)
        items << list(f, "CboEleve")->itemText(i);
    EXPECT_EQ(items, (QStringList{"ADAM", "ZOE", "ZOE"}));
    EXPECT_EQ(list(f, "CboEleve")->ListIndex(), -1);

    // Either "ZOE" shows the first of them the pupil query gives.
    list(f, "CboMat")->setText("Français");
    f->CboMat_LostFocus();
    list(f, "CboEleve")->setListIndex(2);
    test::control<forms::CommandButton>(*f, "CmdAfficher")
        ->click(); // the button runs the same handler
    EXPECT_EQ(text(f, "TxtPrenom"), "Lou");
    EXPECT_EQ(session().IdEleveCourant, t.zoe);
    EXPECT_EQ(Statement::column(f, kNote), QStringList{"12"});

    // Entering the list again empties the choice and the first name.
    f->CboEleve_GotFocus();
    EXPECT_EQ(list(f, "CboEleve")->ListIndex(), -1);
    EXPECT_EQ(text(f, "TxtPrenom"), "");
}

TEST(FrmReleveNotes, NoPupilChosenOrAClassWithoutPupilsShowsNoMarks) {
    Statement t;
    t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
    frmReleveNotes* f = t.open();
    Statement::show(f, "Français", "");
    EXPECT_EQ(session().IdEleveCourant, 0);
    EXPECT_EQ(gridOf(f)->rowCount(), 0);

    session().ClasseCourante = "CP"; // no pupil
    f->CboEleve_GotFocus();
    EXPECT_EQ(list(f, "CboEleve")->ListCount(), 0);
    f->CmdAfficher_Click();
    EXPECT_EQ(gridOf(f)->rowCount(), 0);
    EXPECT_TRUE(t.responder.texts().isEmpty());
}

TEST(FrmReleveNotes, ClosingRefreshesReportCardsAndOtherStatementsAndSavesPlacement) {
    Statement t;
    auto* doc = new test::StandInCard;
    doc->Show();
    doc->calls.clear();
    frmReleveNotes* a = t.open();
    frmReleveNotes* b = t.open();
    Statement::show(b, "Français", "ADAM");
    EXPECT_EQ(gridOf(b)->rowCount(), 0);
    Statement::show(a, "Français", "ZOE"); // the shared values now name ZOE
    t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.adam, 7.0);

    a->move(a->pos() + QPoint(10, 0));
    const float left = a->Left(), width = a->Width();
    ASSERT_TRUE(a->Unload(forms::UnloadMode::FromControlMenu));
    EXPECT_EQ(doc->calls, (QStringList{"Form_Resize", "Command1_Click"}));
    // The other statement re-ran its query with its own choices.
    EXPECT_EQ(Statement::column(b, kNote), QStringList{"7"});
    EXPECT_EQ(session().IdEleveCourant, t.adam);
    EXPECT_EQ(test::storedSetting("ReleveNote_Left", ""), formats::formatSingle(left));
    EXPECT_EQ(test::storedSetting("ReleveNote_Width", ""), formats::formatSingle(width));
    EXPECT_FALSE(test::storedSetting("ReleveNote_Top", "").isEmpty());
    EXPECT_FALSE(test::storedSetting("ReleveNote_Height", "").isEmpty());

    // The next statement opens where the last one was.
    frmReleveNotes* c = t.open();
    EXPECT_FLOAT_EQ(c->Left(), left);
    doc->Unload();
}

TEST(FrmReleveNotes, RegisteredForTheMainWindowAndRefreshedByName) {
    Statement t;
    registerMarksStatement();
    QPointer<forms::Form> f = forms::createForm("frmReleveNotes");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name(), "frmReleveNotes");
    QMdiArea area;
    forms::setMdiArea(&area);
    f->Show();
    EXPECT_TRUE(f->isMdiChild());
    // The window opens with the focus in the subject list.
    auto* statement = static_cast<frmReleveNotes*>(f.data());
    EXPECT_EQ(statement->focusWidget(), list(statement, "CboMat"));
    EXPECT_TRUE(forms::callByName(f, "CmdAfficher_Click"));
    EXPECT_TRUE(forms::callByName(f, "Form_Resize"));
    delete f.data();
    forms::setMdiArea(nullptr);
}

TEST(FrmReleveNotes, AMissingDatabaseIsReportedAndTheWindowStaysUsable) {
    Statement t;
    session().CheminBase = t.home.dataFolder() + "/absent/Ovane.mdb";
    frmReleveNotes* f = t.open();
    ASSERT_FALSE(t.responder.texts().isEmpty());
    EXPECT_TRUE(t.responder.texts().first().startsWith("Ovane ne peut pas lire les notes"));
    Statement::show(f, "Français", ""); // the pupil list cannot be read: no name to choose
    EXPECT_EQ(list(f, "CboEleve")->ListCount(), 0);
    EXPECT_EQ(gridOf(f)->rowCount(), 0);
    // Once the database is there again, the columns get their settings.
    session().CheminBase = t.database.path();
    t.database.addMark(QDate(2026, 10, 1), kFrench, t.teacher, t.zoe, 12.0);
    Statement::show(f, "Français", "ZOE");
    EXPECT_EQ(Statement::column(f, kNote), QStringList{"12"});
    EXPECT_FALSE(gridOf(f)->Columns(kNote).Locked());
    EXPECT_TRUE(gridOf(f)->Columns(kNom).Locked());
    EXPECT_TRUE(f->Unload());
}

TEST(FrmReleveNotes, AControlAddedWithoutAPlaceIsALayoutFault) {
    Statement t;
    frmReleveNotes* f = t.open();
    EXPECT_EQ(test::faultsOfAnUnplacedControl(*f),
              QStringList{"frmReleveNotes: the layout gives no place to Check1"});
}

// The fonts follow the window's width: twice as wide, twice as large.
TEST(FrmReleveNotes, FontsFollowTheWindowsWidth) {
    Statement t;
    frmReleveNotes* f = t.open();
    f->setWidth(10815);
    f->setHeight(7815);
    const auto* button = test::control<forms::CommandButton>(*f, "CmdAfficher");
    const float size = forms::fontSize(button);
    f->setWidth(2 * 10815);
    EXPECT_NEAR(forms::fontSize(button), 2 * size, 0.2);
}

// The shown columns fit the grid beside its record selectors, inside its frame, with or
// without a vertical scroll bar, at the design size and after resizes: no horizontal scroll
// bar, the marks' column in view; the columns keep their proportions.
TEST(FrmReleveNotes, TheShownColumnsFitTheGridAtAnySize) {
    for (const int marks : {1, 40}) { // 40: past the grid's bottom, a vertical scroll bar
        SCOPED_TRACE(marks);
        Statement t;
        for (int i = 0; i < marks; ++i)
            t.database.addMark(QDate(2026, 10, 1).addDays(i), kFrench, t.teacher, t.zoe, 12.0);
        frmReleveNotes* f = t.open();
        Statement::show(f, "Français", "ZOE");
        ASSERT_EQ(gridOf(f)->rowCount(), marks);
        const QTableView* v = gridOf(f)->view();
        const QSize sizes[] = {{10815, 7815}, {6000, 5000}, {3500, 3000}, {21000, 9000}};
        for (const QSize& size : sizes) {
            SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
            f->setWidth(size.width());
            f->setHeight(size.height());
            QApplication::processEvents();
            int shown = 0;
            for (int c = 0; c < kStatementColumnCount; ++c)
                if (!v->isColumnHidden(c))
                    shown += v->columnWidth(c);
            EXPECT_LE(shown, v->viewport()->width());
            EXPECT_EQ(v->horizontalScrollBar()->maximum(), 0);
            EXPECT_EQ(v->verticalScrollBar()->isVisible(), marks > 1);
            EXPECT_NEAR(double(v->columnWidth(kNom)) / v->columnWidth(kDate), 4.85 / 2.6, 0.05);
        }
    }
}

} // namespace
