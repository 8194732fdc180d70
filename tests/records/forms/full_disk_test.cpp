// A record the disk refuses to store: the form says so in French, keeps what was typed, and
// stores it once there is room again.
#include "forms_fixture.h"
#include "records/forms/frmCLASSES.h"
#include "support/full_disk_vfs.h"

#include <sqlite3.h>

using namespace ovane;

namespace {

struct DiskFirst {
    test::FullDiskVfs disk; // before the fixture: its connection goes through it
};

struct FullDiskForm : DiskFirst, test::FormsFixture {};

TEST(FullDiskForm, TheClassesFormKeepsTheRecordAndStoresItOnceThereIsRoom) {
    FullDiskForm t;
    auto* f = t.open<frmCLASSES>();
    QTest::mouseClick(test::button(f, "cmdAdd"), Qt::LeftButton);
    QTest::keyClicks(test::txtFields(f, 0), "CM2");
    t.disk.setFull(true);
    QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
    ASSERT_EQ(t.responder.texts().size(), 1);
    const QString message = t.responder.texts()[0];
    EXPECT_TRUE(message.startsWith("Data error event hit err:Le disque est plein"))
        << message.toStdString();
    EXPECT_TRUE(message.contains(t.database.path())) << message.toStdString();
    EXPECT_NE(sqlite3_get_autocommit(t.database.db()->handle()), 0);
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CM2");
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1"}));

    t.disk.setFull(false);
    t.responder.clear();
    QTest::mouseClick(test::button(f, "cmdUpdate"), Qt::LeftButton);
    EXPECT_TRUE(t.responder.texts().isEmpty())
        << t.responder.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t.column("CLASSES", "id_classe"), QStringList({"CE1", "CM2"}));
    EXPECT_EQ(test::txtFields(f, 0)->text(), "CM2");
}

} // namespace
