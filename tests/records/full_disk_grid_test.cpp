// A mark the disk refuses to store: the grid says so in French, stays on the row with the
// mark typed, and stores it when the row is left again once there is room.
#include "records/FrmGrille.h"
#include "records_fixture.h"
#include "support/full_disk_vfs.h"

#include <QPointer>

#include <sqlite3.h>

using namespace ovane;

namespace {

struct DiskFirst {
    test::FullDiskVfs disk; // before the fixture: its connection goes through it
};

struct FullDiskGrid : DiskFirst, test::RecordsFixture {
    QPointer<FrmGrille> form;
    ~FullDiskGrid() {
        if (form)
            delete form;
    }
    QStringList notes() {
        QStringList out;
        auto rs = fx.db()->openRecordset("SELECT note FROM EXAMENS ORDER BY id_exam;");
        for (; !rs->eof(); rs->moveNext())
            out << (rs->field(0).isNull() ? QStringLiteral("<null>") : rs->field(0).toString());
        return out;
    }
};

TEST(FullDiskGrid, TheMarkEntryGridKeepsTheMarkAndStoresItOnceThereIsRoom) {
    FullDiskGrid g;
    g.fx.addPupil("ADAM", "Noe", QDate(2018, 2, 2), true, "CE1");
    g.fx.addPupil("ZOE", "Lou", QDate(2018, 1, 1), false, "CE1");
    g.form = new FrmGrille;
    g.form->Show();
    g.form->Combo1->setCurrentIndex(0);
    g.form->Combo1_LostFocus();
    g.form->Text3_LostFocus();
    grid::DBGrid* grid = g.form->DBGrid1;
    ASSERT_TRUE(test::RecordsFixture::typeInto(grid, 0, 2, "14"));
    g.responder.clear();

    g.disk.setFull(true);
    QTest::keyClick(grid->view(), Qt::Key_Down); // leaving the row writes it
    ASSERT_EQ(g.responder.texts().size(), 1);
    const QString message = g.responder.texts()[0];
    EXPECT_TRUE(message.contains("Le disque est plein")) << message.toStdString();
    EXPECT_TRUE(message.contains(g.fx.path())) << message.toStdString();
    EXPECT_NE(sqlite3_get_autocommit(g.fx.db()->handle()), 0);
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(test::RecordsFixture::cell(grid, 0, 2), "14");
    EXPECT_EQ(g.notes(), QStringList({"<null>", "<null>"}));

    g.disk.setFull(false);
    g.responder.clear();
    QTest::keyClick(grid->view(), Qt::Key_Down);
    EXPECT_TRUE(g.responder.texts().isEmpty())
        << g.responder.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(g.notes(), QStringList({"14", "<null>"}));
}

} // namespace
