#include "report_card/print/print_commands.h"
#include "shell/windows/demarrage.h"

#include <QApplication>

namespace {

// The windows and commands of the other subsystems, made known to the main window, which
// opens them by name. To complete as the subsystems provide their registrations:
//   - report card: "frmDocument" and its save command (src/report_card/window);
//   - records: "FrmGrille", "frmGrilleEleve", "frmReleveNotes", "frmCLASSES",
//     "frmPROFESSEURS" (src/records);
//   - options: "frmOptions", "frmOptionDuree" (src/options).
void inscrireFenetres() {
    ovane::installerCommandesImpression(); // "&Imprimer" and "&Mise en page..."
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovane"));
    QApplication::setQuitOnLastWindowClosed(false); // the end is the main window's unload
    inscrireFenetres();
    ovane::Main();
    return QApplication::exec();
}
