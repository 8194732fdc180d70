// The hourglass shows while the database waits for a lock held by another program.
#include "platform/db/database.h"
#include "platform/forms/database_wait.h"
#include "platform/forms/twips.h"
#include "support/fixture_db.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace ovane;

namespace {

TEST(DatabaseWait, TheHourglassShowsWhileALockIsWaitedFor) {
    test::FixtureDb f;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(f.path().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    db::Database::setBusyTimeout(50);
    const auto hourglass = forms::hourglassWhileWaiting();
    std::vector<forms::MousePointer> during;
    std::vector<bool> waitCursor;
    db::Database::setBusyWaitNotifier([&](bool waiting) {
        hourglass(waiting);
        during.push_back(forms::mousePointer());
        const QCursor* c = QApplication::overrideCursor();
        waitCursor.push_back(c && c->shape() == Qt::WaitCursor);
    });

    // The pointer it found comes back after the wait: the default one, or an hourglass that
    // a long operation had set already.
    for (const auto before : {forms::MousePointer::Default, forms::MousePointer::Hourglass}) {
        during.clear();
        waitCursor.clear();
        forms::setMousePointer(before);
        EXPECT_THROW(f.db()->execute("DELETE FROM CLASSES"), db::DbError);
        EXPECT_EQ(during,
                  std::vector<forms::MousePointer>({forms::MousePointer::Hourglass, before}));
        EXPECT_EQ(waitCursor, std::vector<bool>({true, before == forms::MousePointer::Hourglass}));
        EXPECT_EQ(forms::mousePointer(), before);
    }
    forms::setMousePointer(forms::MousePointer::Default);
    db::Database::setBusyWaitNotifier({});
    db::Database::setBusyTimeout(3000);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

} // namespace
