#include "shell/windows/startup_sequence.h"

#include "platform/forms/msgbox.h"
#include "shell/core/program_end.h"
#include "shell/core/regional.h"
#include "shell/core/session.h"
#include "shell/core/startup.h"
#include "shell/login/frm1ereUtilisation.h"
#include "shell/login/frmLoginMonoPoste.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/frmSplash.h"
#include "shell/windows/icons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace ovane {

namespace {

int dureeEcranAccueil = 2000;

// Ends a start that cannot go on, the user's own regional values written back first.
[[noreturn]] void terminer(int status) {
    reportRegistryOutcome(RestaurParamEnvironnement());
    endProgram(status);
}

// Processes window events until `millisecondes` have elapsed (a monotonic clock, so that a
// start just before midnight waits as long).
void attendreEnTraitantLesEvenements(int millisecondes) {
    QElapsedTimer ecoule;
    ecoule.start();
    while (ecoule.elapsed() < millisecondes) {
        QEventLoop boucle;
        QTimer::singleShot(static_cast<int>(millisecondes - ecoule.elapsed()), &boucle,
                           &QEventLoop::quit);
        boucle.exec();
    }
}

} // namespace

void setDureeEcranAccueil(int millisecondes) {
    dureeEcranAccueil = millisecondes;
}

void Main() {
    // Every window, message boxes and child windows included, shows the program's icon.
    QApplication::setWindowIcon(iconeProgramme());

    // Steps 1 to 7.
    const StartupStatus demarrage = startSession(
        [] { forms::defaultInstance<frm1ereUtilisation>().Show(forms::ShowMode::Modal); });
    if (demarrage == StartupStatus::NotInstalled)
        terminer(kFinNonInstalle);
    if (demarrage == StartupStatus::DatabaseError)
        terminer(kFinErreurBase);

    // 8. The login, a new instance, modal.
    auto* login = new frmLoginMonoPoste();
    login->Show(forms::ShowMode::Modal);
    if (!login->OK) {
        forms::MsgBox(QStringLiteral("L'ouverture de session a échoué. Application terminée"));
        terminer(kFinConnexionRefusee);
    }
    login->Unload(forms::UnloadMode::FromCode);

    // 9. The splash, without waiting, painted at once.
    frmSplash& splash = forms::defaultInstance<frmSplash>();
    splash.Show();
    splash.repaint();

    // 10. The main window's instance, not loaded yet.
    auto* principale = new frmMain();
    session().FenetrePrincipale = principale;
    QObject::connect(principale, &forms::Form::unloaded, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);

    // 11. Two seconds, events processed meanwhile.
    attendreEnTraitantLesEvenements(dureeEcranAccueil);

    // 12. The main window loaded, the splash gone, the main window shown.
    principale->load();
    splash.Unload(forms::UnloadMode::FromCode);
    principale->Show();
}

} // namespace ovane
