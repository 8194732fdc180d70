// ovane-setup as a user runs it: the data folder, and the program in the desktop's menu.
#include "support/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

class OvaneSetup : public ::testing::Test {
protected:
    // Runs the built ovane-setup with every user folder inside `root`; its output.
    QString run() {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", root.filePath("share"));
        env.insert("XDG_CONFIG_HOME", root.filePath("config"));
        env.insert("OVANE_HOME", root.filePath("config/Ovane"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(OVANE_SETUP_PROGRAM, {});
        EXPECT_TRUE(p.waitForFinished(30000));
        const QString output = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << output.toStdString();
        return output;
    }
    QString entry() const { return root.filePath("share/applications/ovane.desktop"); }
    QString icon() const { return root.filePath("share/icons/hicolor/scalable/apps/ovane.svg"); }
    QTemporaryDir root;
};

} // namespace

TEST_F(OvaneSetup, PutsTheProgramInTheDesktopMenuAndKeepsAnEntryTheUserChanged) {
    run();
    EXPECT_TRUE(QFile::exists(root.filePath("share/Ovane/Ovane.mdb")));

    const QByteArray entryText = ovane::test::fileBytes(entry());
    ASSERT_FALSE(entryText.isEmpty());
    EXPECT_EQ(ovane::test::desktopEntryValue(entryText, "Exec"),
              QFileInfo(OVANE_PROGRAM).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(ovane::test::desktopEntryValue(entryText, "Exec")).isExecutable());
    EXPECT_EQ(ovane::test::desktopEntryValue(entryText, "Name"), "Ovane");
    EXPECT_EQ(ovane::test::desktopEntryValue(entryText, "Comment"),
              "Notes des élèves et bilans trimestriels de la classe");
    EXPECT_EQ(ovane::test::desktopEntryValue(entryText, "Categories"), "Education;");
    EXPECT_EQ(ovane::test::desktopEntryValue(entryText, "Icon"), "ovane");

    // The icon: an SVG document that the hicolor theme finds by the entry's Icon name.
    QXmlStreamReader svg(ovane::test::fileBytes(icon()));
    ASSERT_TRUE(svg.readNextStartElement()) << svg.errorString().toStdString();
    EXPECT_EQ(svg.name(), QStringLiteral("svg"));
    while (!svg.atEnd())
        svg.readNext();
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();

    // A second run keeps the entry the user edited, and changes nothing else.
    QByteArray edited = entryText;
    edited.replace("Name=Ovane", "Name=Ovane (classe de CM2)");
    ASSERT_TRUE(ovane::test::writeFileBytes(entry(), edited));
    const QByteArray iconBefore = ovane::test::fileBytes(icon());
    const QString output = run();
    EXPECT_EQ(ovane::test::fileBytes(entry()), edited);
    EXPECT_EQ(ovane::test::fileBytes(icon()), iconBefore);
    EXPECT_TRUE(output.contains("conservé")) << output.toStdString();
}

TEST_F(OvaneSetup, TheMenuEntryPassesDesktopFileValidate) {
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is missing (package desktop-file-utils)";
    run();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(validate, {entry()});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAll(), QByteArray()) << "no error, warning or hint";
}

// A registry file that is not this program's (another program's JSON) is set aside, never
// written over, and the output says where it went; an earlier one set aside stays as it was.
TEST_F(OvaneSetup, SaysWhereItSetAsideARegistryItCouldNotRead) {
    const QString registry = root.filePath("config/Ovane/registry.json");
    ASSERT_TRUE(QDir().mkpath(root.filePath("config/Ovane")));
    const QByteArray foreign = R"({"recettes": ["tarte", "flan"]})";
    ASSERT_TRUE(ovane::test::writeFileBytes(registry, foreign));
    ASSERT_TRUE(ovane::test::writeFileBytes(registry + ".damaged", "plus ancien"));

    const QString output = run();
    const QString line = QString("Le registre d'Ovane « %1 » était endommagé : mis de côté sous "
                                 "le nom « %2 », un registre neuf le remplace.")
                             .arg(registry, registry + ".damaged-2");
    EXPECT_TRUE(output.split('\n').contains(line)) << output.toStdString();
    EXPECT_EQ(ovane::test::fileBytes(registry + ".damaged-2"), foreign);
    EXPECT_EQ(ovane::test::fileBytes(registry + ".damaged"), "plus ancien");
    // The new registry holds the data folder.
    EXPECT_TRUE(
        ovane::test::fileBytes(registry).contains(root.filePath("share/Ovane/Ovane.exe").toUtf8()));
}
