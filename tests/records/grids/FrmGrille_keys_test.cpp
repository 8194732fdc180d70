// The mark-entry grid driven from the keyboard, as a teacher enters an exam's marks.

#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"
#include "support/keyboard.h"
#include "support/shown_window.h"
#include "support/window_controls.h"

#include <QPointer>

#include <functional>
#include <vector>

using namespace ovane;
using namespace ovane::test;

namespace {

// Records every warning Qt prints while it is alive (the offscreen platform's notes about
// what it cannot do aside).
class QtWarnings {
public:
    QtWarnings() {
        seen().clear();
        previous_ = qInstallMessageHandler(&record);
    }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QStringList texts() const { return seen(); }

private:
    static QStringList& seen() {
        static QStringList list;
        return list;
    }
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg &&
            !text.startsWith(QLatin1String("This plugin does not support")))
            seen() << text;
    }
    QtMessageHandler previous_;
};

// Enter goes from one pupil's mark to the next pupil's mark, edited or not, and the whole
// exam is entered with nothing printed on the console.
TEST(MarkGridKeys, EnterGoesFromMarkToMarkAndNothingIsPrinted) {
    RecordsFixture f;
    for (const char* familyName : {"ADAM", "BRUN", "COLIN", "DUPUIS"})
        f.database.addPupil(familyName, "Noe", QDate(2018, 1, 1), true, "CE1");
    QtWarnings warnings;
    ShownWindow<FrmGrille> window;
    ASSERT_NO_FATAL_FAILURE(window.showActive());
    const QPointer<FrmGrille>& form = window.form;
    grid::DBGrid* grid = test::control<grid::DBGrid>(*form, "DBGrid1");
    ASSERT_EQ(focused(), test::control<forms::ComboBox>(*form, "Combo1"));
    pressKey(Qt::Key_Down); // Français
    pressKey(Qt::Key_Tab);  // to the date box, today's date in it
    ASSERT_EQ(focused(), test::control<forms::TextBox>(*form, "Text3"));
    pressKey(Qt::Key_Tab); // into the grid, on the first pupil's mark
    ASSERT_EQ(grid->Row(), 0);
    ASSERT_EQ(grid->Col(), 2);
    pressKey(Qt::Key_Return); // ADAM has no mark today
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 2);
    typeKeys("12.5");
    pressKey(Qt::Key_Return); // ends the edit
    pressKey(Qt::Key_Return); // to the next pupil
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 2);
    typeKeys("25");
    pressKey(Qt::Key_Return); // refused: stays on the cell
    EXPECT_EQ(f.responder.texts(), QStringList{"La note doit être comprise entre 0 et 20 !"});
    typeKeys("8");
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Return); // the last pupil: Enter stays there
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 2);
    pressKey(Qt::Key_Tab); // to OK
    ASSERT_EQ(focused(), test::control<forms::CommandButton>(*form, "CmdOk"));
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(form.isNull() || !form->isLoaded());
    auto rs = f.database.db()->openRecordset("SELECT ELEVES.Nom, EXAMENS.note, EXAMENS.id_mat FROM "
                                             "EXAMENS INNER JOIN ELEVES ON EXAMENS.id_eleve = "
                                             "ELEVES.id_eleve ORDER BY ELEVES.Nom;");
    QStringList marks;
    for (; !rs->eof(); rs->moveNext())
        marks << rs->field(0).toString() + "=" + rs->field(1).toString() + "/" +
                     rs->field(2).toString();
    EXPECT_EQ(marks, (QStringList{"BRUN=12.5/1", "COLIN=8/1"}));
    EXPECT_TRUE(warnings.texts().isEmpty()) << warnings.texts().join("\n").toStdString();
}

// The exam date is edited key by key in the date box, as a teacher corrects today's date:
// the box keeps what is typed, and the marks are stored with that date.
TEST(MarkGridKeys, ADateTypedKeyByKeyIsTakenAsTyped) {
    struct Case {
        const char* name;
        std::function<void()> edit; // from the caret at the end of "16/12/2026"
        QString date;               // the box afterwards
        QDate stored;
    };
    const std::vector<Case> cases = {
        {"retyped whole",
         [] {
             pressKey(Qt::Key_Home, Qt::ShiftModifier);
             typeKeys("10/10/2026");
         },
         "10/10/2026", QDate(2026, 10, 10)},
        {"month and year rubbed out and retyped",
         [] {
             for (int i = 0; i < 7; ++i)
                 pressKey(Qt::Key_Backspace);
             typeKeys("11/2026");
         },
         "16/11/2026", QDate(2026, 11, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordsFixture f;
        f.database.addPupil("ADAM", "Noe", QDate(2018, 1, 1), true, "CE1");
        ShownWindow<FrmGrille> window;
        ASSERT_NO_FATAL_FAILURE(window.showActive());
        const QPointer<FrmGrille>& form = window.form;
        pressKey(Qt::Key_Down); // Français
        pressKey(Qt::Key_Tab);  // to the date box, today's date in it
        ASSERT_EQ(focused(), test::control<forms::TextBox>(*form, "Text3"));
        pressKey(Qt::Key_End);
        c.edit();
        EXPECT_EQ(test::control<forms::TextBox>(*form, "Text3")->text(), c.date);
        pressKey(Qt::Key_Tab); // into the grid, on the mark
        EXPECT_TRUE(f.responder.texts().isEmpty()) << f.responder.texts().join("|").toStdString();
        typeKeys("12");
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Tab); // to OK
        ASSERT_EQ(focused(), test::control<forms::CommandButton>(*form, "CmdOk"));
        pressKey(Qt::Key_Space);
        auto rs = f.database.db()->openRecordset("SELECT note, [date] FROM EXAMENS;");
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->field(0).toString(), "12");
        EXPECT_EQ(rs->field(1).toDate(), c.stored);
    }
}

// A mark typed while no exam date was ever taken (the date box emptied before it was first
// left) is refused with a message asking for the date: the cell stays empty and nothing is
// stored for that pupil. Once a date is taken, marks are stored with it.
TEST(MarkGridKeys, AMarkIsRefusedUntilAnExamDateIsTaken) {
    RecordsFixture f;
    for (const char* familyName : {"ADAM", "BRUN"})
        f.database.addPupil(familyName, "Noe", QDate(2018, 1, 1), true, "CE1");
    ShownWindow<FrmGrille> window;
    ASSERT_NO_FATAL_FAILURE(window.showActive());
    const QPointer<FrmGrille>& form = window.form;
    grid::DBGrid* grid = test::control<grid::DBGrid>(*form, "DBGrid1");
    pressKey(Qt::Key_Down); // Français
    pressKey(Qt::Key_Tab);  // to the date box, today's date in it
    ASSERT_EQ(focused(), test::control<forms::TextBox>(*form, "Text3"));
    pressKey(Qt::Key_A, Qt::ControlModifier);
    pressKey(Qt::Key_Delete);
    ASSERT_EQ(test::control<forms::TextBox>(*form, "Text3")->text(), "");
    pressKey(Qt::Key_Tab); // into the grid, on ADAM's mark, no date taken
    typeKeys("14");
    pressKey(Qt::Key_Return);
    ASSERT_EQ(f.responder.messages().size(), 1u);
    const forms::ShownMessage& refusal = f.responder.messages()[0];
    EXPECT_EQ(refusal.text, "Saisissez la date de l'examen avant la note.");
    EXPECT_EQ(refusal.buttons, forms::MsgButtons::OK);
    EXPECT_EQ(refusal.title, "Ovane");
    EXPECT_EQ(cell(grid, 0, 2), "");
    EXPECT_EQ(grid->Row(), 0);

    f.responder.clear();
    pressKey(Qt::Key_Backtab); // back to the date box
    ASSERT_EQ(focused(), test::control<forms::TextBox>(*form, "Text3"));
    typeKeys("15/12/2026");
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Down); // BRUN
    typeKeys("14");
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(f.responder.texts().isEmpty()) << f.responder.texts().join("|").toStdString();
    pressKey(Qt::Key_Tab); // to OK
    ASSERT_EQ(focused(), test::control<forms::CommandButton>(*form, "CmdOk"));
    pressKey(Qt::Key_Space);
    auto rs = f.database.db()->openRecordset("SELECT ELEVES.Nom, EXAMENS.note, EXAMENS.date FROM "
                                             "EXAMENS INNER JOIN ELEVES ON EXAMENS.id_eleve = "
                                             "ELEVES.id_eleve;");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(0).toString(), "BRUN");
    EXPECT_EQ(rs->field(1).toString(), "14");
    EXPECT_EQ(rs->field(2).toDate(), QDate(2026, 12, 15));
    rs->moveNext();
    EXPECT_TRUE(rs->eof()); // ADAM's row, never marked, purged at closing
}

// Leaving the grid puts the first pupil's row current: once that pupil is marked, the date box
// shows that pupil's date, and leaving the box takes it. The pupils still to be marked then
// show that date too: each mark gets the date the teacher saw in the box.
TEST(MarkGridKeys, TheDateBoxShowsTheDateTheNextMarkGets) {
    RecordsFixture f;
    for (const char* familyName : {"ADAM", "BRUN"})
        f.database.addPupil(familyName, "Noe", QDate(2018, 1, 1), true, "CE1");
    ShownWindow<FrmGrille> window;
    ASSERT_NO_FATAL_FAILURE(window.showActive());
    const QPointer<FrmGrille>& form = window.form;
    pressKey(Qt::Key_Down); // Français
    pressKey(Qt::Key_Tab);  // to the date box, today's date in it
    pressKey(Qt::Key_Tab);  // into the grid, on ADAM's mark
    typeKeys("12");
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Backtab); // to the date box
    ASSERT_EQ(focused(), test::control<forms::TextBox>(*form, "Text3"));
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys("10/12/2026");
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Down); // BRUN
    EXPECT_EQ(test::control<forms::TextBox>(*form, "Text3")->text(), "10/12/2026");
    pressKey(Qt::Key_Backtab); // the grid back on ADAM: his date shows, and is taken
    EXPECT_EQ(test::control<forms::TextBox>(*form, "Text3")->text(), "16/12/2026");
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Down); // BRUN
    EXPECT_EQ(test::control<forms::TextBox>(*form, "Text3")->text(), "16/12/2026");
    typeKeys("13");
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Tab); // to OK
    ASSERT_EQ(focused(), test::control<forms::CommandButton>(*form, "CmdOk"));
    pressKey(Qt::Key_Space);
    auto rs = f.database.db()->openRecordset("SELECT EXAMENS.date FROM EXAMENS INNER JOIN ELEVES "
                                             "ON EXAMENS.id_eleve = ELEVES.id_eleve WHERE "
                                             "ELEVES.Nom = 'BRUN';");
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(0).toDate(), QDate(2026, 12, 16));
}

} // namespace
