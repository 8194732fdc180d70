/*
 * Registers, under the name frmOptionDuree, a factory that builds a new exam period dialog.
 */
#include "options/period/register.h"

#include "options/period/frmOptionDuree.h"
#include "platform/forms/form.h"

namespace ovane {

void registerPeriodWindow() {
    forms::registerForm(QStringLiteral("frmOptionDuree"), [] { return new frmOptionDuree(); });
}

} // namespace ovane
