#include "options/dialog/register.h"
#include "options/period/register.h"
#include "platform/forms/qt_translations.h"
#include "records/common/grid_formats.h"
#include "records/forms/register.h"
#include "records/grids/register.h"
#include "records/statement/register.h"
#include "report_card/print/print_commands.h"
#include "report_card/save/save_report_card.h"
#include "report_card/window/register.h"
#include "shell/windows/startup_sequence.h"

#include <QApplication>

namespace {

// The windows and commands of the other subsystems, made known to the main window, which
// opens them by name.
void registerWindows() {
    ovane::registerCardWindow();     // "frmDocument"
    ovane::installSaveCommand();     // "Enre&gistrer"
    ovane::installPrintCommands();   // "&Imprimer" and "&Mise en page..."
    ovane::registerGridWindows();    // "FrmGrille", "frmGrilleEleve"
    ovane::installGridFormats();     // dates and numbers in the bound grids
    ovane::registerMarksStatement(); // "frmReleveNotes"
    ovane::registerRecordForms();    // "frmCLASSES", "frmPROFESSEURS" and the other record forms
    ovane::registerOptionsWindow();  // "frmOptions"
    ovane::registerPeriodWindow();   // "frmOptionDuree"
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovane"));
    // Without the translations Qt's menus and dialogs stay English; the program runs on.
    if (!ovane::forms::installQtTranslations())
        qWarning("Ovane: Qt's French translations (qtbase_fr.qm, package qt6-translations-l10n) "
                 "are missing; Qt's own menus and dialogs will be in English.");
    QApplication::setQuitOnLastWindowClosed(false); // the end is the main window's unload
    registerWindows();
    ovane::Main();
    return QApplication::exec();
}
