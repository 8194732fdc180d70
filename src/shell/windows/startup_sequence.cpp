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

int splashDuration = 2000;

// Ends a start that cannot go on, the user's own regional values written back first.
[[noreturn]] void endFailedStart(int status) {
    reportRegistryOutcome(RestaurParamEnvironnement());
    endProgram(status);
}

// Processes window events until `milliseconds` have elapsed (a monotonic clock, so that a
// start just before midnight waits as long).
void waitProcessingEvents(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(milliseconds - clock.elapsed()), &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

void setSplashDuration(int milliseconds) {
    splashDuration = milliseconds;
}

void Main() {
    // Every window, message boxes and child windows included, shows the program's icon.
    QApplication::setWindowIcon(programIcon());

    // Steps 1 to 7.
    const StartupStatus startup = startSession(
        [] { forms::defaultInstance<frm1ereUtilisation>().Show(forms::ShowMode::Modal); });
    if (startup == StartupStatus::NotInstalled)
        endFailedStart(kExitNotInstalled);
    if (startup == StartupStatus::DatabaseError)
        endFailedStart(kExitDatabaseError);

    // 8. The login, a new instance, modal.
    auto* login = new frmLoginMonoPoste();
    login->Show(forms::ShowMode::Modal);
    if (!login->OK) {
        forms::MsgBox(QStringLiteral("L'ouverture de session a échoué. Application terminée"));
        endFailedStart(kExitLoginRefused);
    }
    login->Unload(forms::UnloadMode::FromCode);

    // 9. The splash, without waiting, painted at once.
    frmSplash& splash = forms::defaultInstance<frmSplash>();
    splash.Show();
    splash.repaint();

    // 10. The main window's instance, not loaded yet.
    auto* mainWindow = new frmMain();
    session().FenetrePrincipale = mainWindow;
    QObject::connect(mainWindow, &forms::Form::unloaded, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);

    // 11. Two seconds, events processed meanwhile.
    waitProcessingEvents(splashDuration);

    // 12. The main window loaded, the splash gone, the main window shown.
    mainWindow->load();
    splash.Unload(forms::UnloadMode::FromCode);
    mainWindow->Show();
}

} // namespace ovane
