/*
 * Makes the report card window known to the forms factory under "frmDocument", with a factory that
 * builds a new window each time and kCardRefresh.
 */
#include "report_card/window/register.h"

#include "report_card/window/frmDocument.h"
#include "shell/windows/report_card_refresh.h"

namespace ovane {

void registerCardWindow() {
    forms::registerForm(
        QStringLiteral("frmDocument"), [] { return new frmDocument(); }, kCardRefresh);
}

} // namespace ovane
