#include "shell/windows/report_card_refresh.h"

#include "platform/forms/form.h"
#include "platform/forms/twips.h"

#include <QPointer>

namespace ovane {

void refreshWindow(forms::Form* window, const QStringList& refresh) {
    const QPointer<forms::Form> alive(window);
    for (const QString& operation : refresh) {
        if (!alive || !alive->isLoaded())
            return;
        forms::callByName(alive, operation.toLatin1().constData());
    }
}

void RafraichirBilans() {
    const forms::HourglassCursor hourglass;

    // The list is taken once: a window opened or closed by a refresh does not change the walk.
    // A window that a refresh closes further down the list is skipped.
    QList<QPointer<forms::Form>> windows;
    for (forms::Form* form : forms::openForms())
        windows.append(form);

    for (const QPointer<forms::Form>& window : windows) {
        if (window && window->name() == QLatin1String("frmDocument"))
            refreshWindow(window, kCardRefresh);
        if (window && window->name() == QLatin1String("frmReleveNotes"))
            refreshWindow(window, kStatementRefresh);
    }
}

} // namespace ovane
