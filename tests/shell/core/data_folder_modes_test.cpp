// The data folder and its database are the owner's only: they hold pupils' marks.
#include "core_test_support.h"
#include "shell/core/installer.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace ovane;
using test::modeOf;

namespace {

// Installs the data folder under a temporary root. umask_ is declared before root, so it is made
// first and undone only after the root is gone.
class DataFolderModes : public test::CoreTest {
protected:
    QString folder() const { return root.path() + "/donnees/Ovane"; }
    test::UsualUmask umask_;
    QTemporaryDir root;
};

} // namespace

TEST_F(DataFolderModes, ANewFolderAndDatabaseAreOwnerOnly) {
    const InstallReport report = installDataFolder(folder());
    ASSERT_TRUE(report.ok) << report.lines.join("\n").toStdString();
    // modeOf gives the permission bits in octal: 700 for the folder and 600 for the database, with
    // group and others shut out.
    EXPECT_EQ(modeOf(folder()), "700");
    EXPECT_EQ(modeOf(folder() + "/Ovane.mdb"), "600");
    EXPECT_EQ(modeOf(root.path() + "/donnees"), "755") << "only the data folder itself";
}

TEST_F(DataFolderModes, WiderModesOfAnEarlierInstallAreNarrowedNarrowerOnesKept) {
    ASSERT_TRUE(installDataFolder(folder()).ok);
    const QString base = folder() + "/Ovane.mdb";
    const QString passwords = folder() + "/Ovane.scr";
    // A passwords file beside the database; its content does not matter here.
    ASSERT_TRUE(test::writeFileBytes(passwords, QByteArray(54, ' ')));
    struct Case {
        mode_t folderBefore, baseBefore, passwordsBefore;
        std::string folderAfter, baseAfter, passwordsAfter;
    } cases[] = {
        {0755, 0644, 0644, "700", "600", "600"}, {0750, 0640, 0640, "700", "600", "600"},
        {0777, 0666, 0666, "700", "600", "600"}, {0700, 0600, 0600, "700", "600", "600"},
        {0500, 0400, 0400, "500", "400", "400"},
    };
    // Each case clears the group and other bits and leaves owner bits alone, so 0500 stays 500 and
    // is never raised to 700.
    for (const Case& c : cases) {
        ASSERT_EQ(::chmod(QFile::encodeName(base), c.baseBefore), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(passwords), c.passwordsBefore), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder()), c.folderBefore), 0);
        const InstallReport report = installDataFolder(folder());
        const std::string lines = report.lines.join("\n").toStdString();
        EXPECT_EQ(modeOf(folder()), c.folderAfter) << lines;
        EXPECT_EQ(modeOf(base), c.baseAfter) << lines;
        EXPECT_EQ(modeOf(passwords), c.passwordsAfter) << lines;
        // The installer says what it narrowed.
        const QString narrowed =
            QString("Droits d'accès de %1 réservés à son propriétaire.").arg(passwords);
        // The notice appears exactly when the file had a group or other bit: 0644 & 077 = 044 is
        // reported, while 0600 & 077 = 0 is not.
        EXPECT_EQ(report.lines.contains(narrowed), (c.passwordsBefore & 077) != 0) << lines;
        ::chmod(QFile::encodeName(folder()), 0700);
    }
}
