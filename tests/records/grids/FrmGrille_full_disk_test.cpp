// A mark the disk refuses to store: the grid says so in French, stays on the row with the
// mark typed, and stores it when the row is left again once there is room.
#include "records/grids/FrmGrille.h"
#include "records/records_fixture.h"
#include "support/full_disk_vfs.h"
#include "support/keyboard.h"
#include "support/shown_window.h"
#include "support/window_controls.h"

#include <sqlite3.h>

using namespace ovane;

namespace {

struct DiskFirst {
    test::FullDiskVfs disk; // before the fixture: its connection goes through it
};

struct FullDiskGrid : DiskFirst, test::RecordsFixture, test::ShownWindow<FrmGrille> {
    QStringList notes() {
        QStringList out;
        auto rs = database.db()->openRecordset("SELECT note FROM EXAMENS ORDER BY id_exam;");
        for (; !rs->eof(); rs->moveNext())
            out << (rs->field(0).isNull() ? QStringLiteral("<null>") : rs->field(0).toString());
        return out;
    }
};

// Whichever key leaves the row, an arrow or Enter (which moves on to the next pupil on its
// own), a refusal gets the same message, once.
TEST(FullDiskGrid, TheMarkEntryGridKeepsTheMarkAndStoresItOnceThereIsRoom) {
    const std::pair<Qt::Key, const char*> leavingKeys[] = {{Qt::Key_Down, "Down"},
                                                           {Qt::Key_Return, "Enter"}};
    for (const auto& [leave, name] : leavingKeys) {
        SCOPED_TRACE(name);
        FullDiskGrid g;
        g.database.addPupil("ADAM", "Noe", QDate(2018, 2, 2), true, "CE1");
        g.database.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
        ASSERT_NO_FATAL_FAILURE(g.showActive());
        grid::DBGrid* grid = test::control<grid::DBGrid>(*g.form, "DBGrid1");
        ASSERT_EQ(test::focused(), test::control<forms::ComboBox>(*g.form, "Combo1"));
        test::pressKey(Qt::Key_Down); // Français
        test::pressKey(Qt::Key_Tab);  // the date box, today's date in it
        test::pressKey(Qt::Key_Tab);  // the first pupil's mark
        ASSERT_EQ(grid->Row(), 0);
        ASSERT_EQ(grid->Col(), 2);
        g.responder.clear();

        g.disk.setFull(true);
        test::typeKeys("14");
        test::pressKey(Qt::Key_Return); // ends the edit
        test::pressKey(leave);          // leaving the row writes it
        ASSERT_EQ(g.responder.texts().size(), 1)
            << g.responder.texts().join(QLatin1Char('|')).toStdString();
        const QString message = g.responder.texts()[0];
        EXPECT_TRUE(message.contains("Le disque est plein")) << message.toStdString();
        EXPECT_TRUE(message.contains(g.database.path())) << message.toStdString();
        EXPECT_NE(sqlite3_get_autocommit(g.database.db()->handle()), 0);
        EXPECT_EQ(grid->Row(), 0);
        EXPECT_EQ(test::cell(grid, 0, 2), "14");
        EXPECT_EQ(g.notes(), QStringList({"<null>", "<null>"}));

        g.disk.setFull(false);
        g.responder.clear();
        test::pressKey(leave);
        EXPECT_TRUE(g.responder.texts().isEmpty())
            << g.responder.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(g.notes(), QStringList({"14", "<null>"}));
    }
}

} // namespace
