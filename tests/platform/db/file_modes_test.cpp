// The modes of a database file and its side files: owner only (pupils' marks).
#include "platform/db/database.h"
#include "support/file_helpers.h"
#include "support/fixture_db.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ovane;
using db::Database;

using test::modeOf;

namespace {

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class FileModes : public ::testing::Test {
protected:
    QString path() const { return dir.filePath("Ovane.mdb"); }
    // Opens the file and writes a row, so that the engine makes its -wal and -shm files.
    std::shared_ptr<Database> openAndWrite() {
        auto base = Database::open(path());
        base->execute("INSERT INTO PROFESSEURS (Nom) VALUES ('DUPONT')");
        return base;
    }
    test::UsualUmask umask_;
    QTemporaryDir dir;
};

} // namespace

TEST_F(FileModes, ANewDatabaseAndItsSideFilesAreOwnerOnly) {
    Database::create(path(), test::FixtureDb::schemaSql());
    EXPECT_EQ(modeOf(path()), "600");
    auto base = openAndWrite();
    ASSERT_TRUE(QFile::exists(path() + "-wal"));
    EXPECT_EQ(modeOf(path() + "-wal"), "600");
    EXPECT_EQ(modeOf(path() + "-shm"), "600");
}

TEST_F(FileModes, OpeningNarrowsWiderModesOfTheFileAndItsSideFiles) {
    Database::create(path(), test::FixtureDb::schemaSql());
    struct Case {
        mode_t before;
        std::string after;
    } cases[] = {{0644, "600"}, {0666, "600"}, {0640, "600"}, {0755, "600"}, {0600, "600"}};
    for (const Case& c : cases) {
        setMode(path(), c.before);
        // A journal left behind by an earlier crash, as wide as the file was.
        touch(path() + "-journal");
        setMode(path() + "-journal", c.before);
        {
            auto base = openAndWrite();
            EXPECT_EQ(modeOf(path()), c.after) << "from " << std::oct << c.before;
            // The engine gives the side files it makes the mode of the database file.
            EXPECT_EQ(modeOf(path() + "-wal"), c.after) << "from " << std::oct << c.before;
            EXPECT_EQ(modeOf(path() + "-shm"), c.after) << "from " << std::oct << c.before;
            EXPECT_EQ(modeOf(path() + "-journal"), c.after) << "from " << std::oct << c.before;
        }
        QFile::remove(path() + "-journal");
    }
}
