// The desktop menu's entry and icon that ovane-setup installs for the user.
#include "core_test_support.h"
#include "shell/core/desktop_entry.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ovane;

namespace {

// Installs into a temporary data home; entry() and icon() are where the installer puts the menu
// entry and its scalable icon.
class DesktopEntry : public ::testing::Test {
protected:
    QString entry() const { return dataHome.filePath("applications/ovane.desktop"); }
    QString icon() const { return dataHome.filePath("icons/hicolor/scalable/apps/ovane.svg"); }
    QString joinedLines(const InstallReport& r) const { return r.lines.join('\n'); }
    QTemporaryDir dataHome;
};

} // namespace

TEST_F(DesktopEntry, AnEntryAndIconWeWroteFollowTheProgramAUserChangedOneIsKept) {
    // A first install writes Exec as the program path and Icon as the icon file's name without its
    // extension.
    const InstallReport first = installDesktopEntry("/opt/ecole/ovane", dataHome.path());
    ASSERT_TRUE(first.ok) << joinedLines(first).toStdString();
    EXPECT_EQ(test::desktopEntryValue(test::fileBytes(entry()), "Exec"), "/opt/ecole/ovane");
    EXPECT_EQ(test::desktopEntryValue(test::fileBytes(entry()), "Icon"), "ovane");
    EXPECT_EQ(test::desktopEntryValue(test::fileBytes(entry()), "Categories"), "Education;");
    EXPECT_TRUE(test::fileBytes(icon()).startsWith("<svg"));

    // The program moved (a new clone, another build folder): our files follow it.
    const QByteArray iconBefore = test::fileBytes(icon());
    // Installing from another path rewrites Exec, leaves the icon bytes alone and reports the
    // update.
    const InstallReport moved = installDesktopEntry("/srv/ovane/ovane", dataHome.path());
    EXPECT_TRUE(moved.ok);
    EXPECT_EQ(test::desktopEntryValue(test::fileBytes(entry()), "Exec"), "/srv/ovane/ovane");
    EXPECT_EQ(test::fileBytes(icon()), iconBefore);
    EXPECT_TRUE(joinedLines(moved).contains("mis à jour")) << joinedLines(moved).toStdString();

    // Changed by the user (a menu editor, by hand): kept, whatever else changes.
    struct Case {
        const char* what;
        QString path;
        // edit takes the file's bytes and returns them changed. For the last line, searching for a
        // newline from size - 2 skips the final one, so "A\nB\n" keeps left(2) = "A\n".
        std::function<QByteArray(QByteArray)> edit;
    } cases[] = {
        {"a value changed", entry(),
         [](QByteArray b) { return b.replace("Categories=Education;", "Categories=Office;"); }},
        {"a line added", entry(), [](QByteArray b) { return b + "NoDisplay=true\n"; }},
        {"the last line removed", entry(),
         [](QByteArray b) { return b.left(b.lastIndexOf('\n', b.size() - 2) + 1); }},
        {"an icon of one's own", icon(), [](QByteArray) { return QByteArray("<svg/>\n"); }},
    };
    for (const Case& c : cases) {
        // Reinstalling first gives each case a file written by the installer itself, since the
        // case before removed its own at the end of the loop.
        ASSERT_TRUE(installDesktopEntry("/srv/ovane/ovane", dataHome.path()).ok);
        const QByteArray edited = c.edit(test::fileBytes(c.path));
        ASSERT_TRUE(test::writeFileBytes(c.path, edited));
        // Any edit makes the file the user's: a later install with yet another program path leaves
        // its bytes untouched and says they were kept.
        const InstallReport again = installDesktopEntry("/usr/local/bin/ovane", dataHome.path());
        EXPECT_TRUE(again.ok) << c.what;
        EXPECT_EQ(test::fileBytes(c.path), edited) << c.what;
        EXPECT_TRUE(joinedLines(again).contains("conservé")) << c.what;
        QFile::remove(c.path);
    }
}

TEST_F(DesktopEntry, AProgramPathThatNeedsQuotingIsQuotedInExec) {
    // The expected Exec values are the bytes written in the file. A path with a space, quote, $, `
    // or backslash is wrapped in double quotes. Inside the quotes, $, " and ` get a backslash that
    // is written doubled, and a backslash becomes four. % is doubled to %% and needs no quotes.
    struct Case {
        QString program;
        QString exec;
    } cases[] = {
        {"/home/marie/ovane/build/bin/ovane", "/home/marie/ovane/build/bin/ovane"},
        {"/home/marie/Mes programmes/ovane", "\"/home/marie/Mes programmes/ovane\""},
        {"/home/marie/l'école/ovane", "\"/home/marie/l'école/ovane\""},
        {"/tmp/a$b\"c`d/ovane", "\"/tmp/a\\\\$b\\\\\"c\\\\`d/ovane\""},
        {"/tmp/a\\b/ovane", "\"/tmp/a\\\\\\\\b/ovane\""},
        {"/tmp/100%/ovane", "/tmp/100%%/ovane"},
    };
    // desktop-file-validate is run only when it is found on the PATH; without it, each case checks
    // the Exec value alone.
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    for (const Case& c : cases) {
        // Each case starts with no entry, so its install writes one afresh.
        QFile::remove(entry());
        ASSERT_TRUE(installDesktopEntry(c.program, dataHome.path()).ok);
        EXPECT_EQ(test::desktopEntryValue(test::fileBytes(entry()), "Exec"), c.exec);
        if (!validate.isEmpty()) {
            QProcess p;
            p.start(validate, {entry()});
            // The validator gets ten seconds at most; if it hangs, the case fails.
            ASSERT_TRUE(p.waitForFinished(10000));
            EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        }
    }
    EXPECT_FALSE(installDesktopEntry("/tmp/a\nb/ovane", dataHome.path()).ok)
        << "a line break cannot be written in an entry";
}

TEST_F(DesktopEntry, AFolderThatCannotBeMadeIsReported) {
    // A plain file where the applications folder belongs keeps the installer from making that
    // folder.
    ASSERT_TRUE(test::writeFileBytes(dataHome.filePath("applications"), "un fichier"));
    const InstallReport report = installDesktopEntry("/opt/ovane", dataHome.path());
    EXPECT_FALSE(report.ok);
    EXPECT_TRUE(joinedLines(report).contains("applications")) << joinedLines(report).toStdString();
}
