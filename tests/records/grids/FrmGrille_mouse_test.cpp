// The mark-entry grid driven with the mouse, as a teacher enters an exam's marks: the subject
// chosen in the opened list, then a click on a pupil's mark, wherever that pupil is in the
// grid.

#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"
#include "support/keyboard.h"
#include "support/shown_window.h"
#include "support/window_controls.h"
#include "support/window_events.h"

#include <QAbstractItemView>
#include <QPointer>

#include <functional>
#include <vector>

using namespace ovane;
using namespace ovane::test;

namespace {

constexpr int kMarkColumn = 2;

struct MarkGridMouse : RecordsFixture, ShownWindow<FrmGrille>, ::testing::Test {
    MarkGridMouse() {
        for (const char* familyName : {"ADAM", "BRUN", "COLIN"})
            database.addPupil(familyName, "Noe", QDate(2018, 1, 1), true, "CE1");
    }

    // Opens the subject list with a click and clicks the subject at `position`.
    void clickSubject(int position) {
        QTest::mouseClick(test::control<forms::ComboBox>(*form, "Combo1"), Qt::LeftButton);
        settle();
        QAbstractItemView* list = test::control<forms::ComboBox>(*form, "Combo1")->view();
        ASSERT_TRUE(list->isVisible());
        // The list takes a click only once it has been open a double-click's time.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QPoint at = list->visualRect(list->model()->index(position, 0)).center();
        QTest::mouseMove(list->viewport(), at);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        settle();
        ASSERT_FALSE(list->isVisible());
        ASSERT_EQ(test::control<forms::ComboBox>(*form, "Combo1")->ListIndex(), position);
    }
    // Clicks the mark cell of a grid row (from 0).
    void clickMark(int row) {
        QTableView* view = test::control<grid::DBGrid>(*form, "DBGrid1")->view();
        const QRect cell = view->visualRect(view->model()->index(row, kMarkColumn));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
    }

    struct StoredMark {
        QString familyName;
        double mark;
        int idMat;
        QDate date;
        bool operator==(const StoredMark&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& os, const StoredMark& m) {
        return os << m.familyName.toStdString() << "=" << m.mark << "/" << m.idMat << " "
                  << m.date.toString("dd/MM/yyyy").toStdString();
    }
    std::vector<StoredMark> storedMarks() {
        auto rs = database.db()->openRecordset(
            "SELECT ELEVES.Nom, EXAMENS.note, EXAMENS.id_mat, EXAMENS.date FROM EXAMENS "
            "INNER JOIN ELEVES ON EXAMENS.id_eleve = ELEVES.id_eleve ORDER BY ELEVES.Nom;");
        std::vector<StoredMark> out;
        for (; !rs->eof(); rs->moveNext())
            out.push_back({rs->field(0).toString(), rs->field(1).toDouble(), rs->field(2).toInt(),
                           rs->field(3).toDate()});
        return out;
    }
};

// The subject and a pupil's mark chosen with the mouse: the focus goes to the date box, which
// shows the exam date (today's, or the one the teacher types there) whichever pupil was
// clicked, and the marks typed in the second and third rows are stored with that date.
TEST_F(MarkGridMouse, MarksClickedInAnyRowKeepTheExamDate) {
    struct Case {
        const char* name;
        std::function<void()> editDate; // in the date box, showing today's date
        QDate stored;
    };
    const std::vector<Case> cases = {
        {"today's date", [] {}, QDate(2026, 12, 16)},
        {"a date typed",
         [] {
             pressKey(Qt::Key_A, Qt::ControlModifier);
             typeKeys("10/12/2026");
         },
         QDate(2026, 12, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(showActive());
        ASSERT_NO_FATAL_FAILURE(clickSubject(3)); // "Histoire"
        ASSERT_NO_FATAL_FAILURE(clickMark(1));    // BRUN
        ASSERT_EQ(focused(), test::control<forms::TextBox>(*form, "Text3"));
        EXPECT_EQ(test::control<forms::TextBox>(*form, "Text3")->text(), "16/12/2026");
        c.editDate();
        ASSERT_NO_FATAL_FAILURE(clickMark(1));
        ASSERT_EQ(test::control<grid::DBGrid>(*form, "DBGrid1")->Row(), 1);
        EXPECT_EQ(test::control<forms::TextBox>(*form, "Text3")->text(),
                  c.stored.toString("dd/MM/yyyy"));
        typeKeys("15");
        pressKey(Qt::Key_Return);
        ASSERT_NO_FATAL_FAILURE(clickMark(2)); // COLIN
        ASSERT_EQ(test::control<grid::DBGrid>(*form, "DBGrid1")->Row(), 2);
        typeKeys("16");
        pressKey(Qt::Key_Return);
        QTest::mouseClick(test::control<forms::CommandButton>(*form, "CmdOk"), Qt::LeftButton);
        settle();
        EXPECT_TRUE(form.isNull() || !form->isLoaded());
        EXPECT_TRUE(responder.texts().isEmpty()) << responder.texts().join("|").toStdString();
        EXPECT_EQ(storedMarks(),
                  (std::vector<StoredMark>{{"BRUN", 15, 4, c.stored}, {"COLIN", 16, 4, c.stored}}));
        database.db()->execute("DELETE FROM EXAMENS;");
        delete form;
    }
}

} // namespace
