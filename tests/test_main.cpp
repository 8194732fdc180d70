#include "platform/forms/form.h"
#include "platform/forms/qt_translations.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's screen is made the size of a teacher's desktop (1600 x 1000 at
// 96 dots per inch), so that windows of their usual sizes fit on it as they do at school;
// windows of their own keep the frame the platform draws around them. The platform reads
// the file while the application starts.
QByteArray desktopScreen(QTemporaryFile& config) {
    if (!config.open())
        return "offscreen";
    config.write(R"({"windowFrameMargins": true, "screens": [{"name": "Ecran", "x": 0, "y": 0,)"
                 R"( "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                 R"( "dpr": 1}]})");
    config.flush();
    return "offscreen:configfile=" + QFile::encodeName(config.fileName());
}

} // namespace

// Every test program runs with a QApplication on the offscreen platform, so window tests
// and plain unit tests share one entry point.
int main(int argc, char** argv) {
    QTemporaryFile config;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qputenv("QT_QPA_PLATFORM",
            platform.isEmpty() || platform == "offscreen" ? desktopScreen(config) : platform);
    QApplication app(argc, argv);
    // Qt's own menus and dialogs in French, as the program shows them to the teacher.
    if (!ovane::forms::installQtTranslations())
        qWarning("Qt's French translations (qtbase_fr.qm) are missing: Qt's texts stay English.");
    ::testing::InitGoogleTest(&argc, argv);
    // A window put together or laid out wrongly fails the test that builds it, with a
    // sentence: "layout fault: frmOptions: the layout gives no place to ChkNew".
    ovane::forms::setFaultHandler([](ovane::forms::FaultKind kind, const QString& fault) {
        ADD_FAILURE() << ovane::forms::faultKindName(kind).toStdString() << ": "
                      << fault.toStdString();
    });
    return RUN_ALL_TESTS();
}
