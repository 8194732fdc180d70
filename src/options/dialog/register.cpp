/*
 * Registers, under the name frmOptions, a factory that builds a new options dialog.
 */
#include "options/dialog/register.h"

#include "options/dialog/frmOptions.h"
#include "platform/forms/form.h"

namespace ovane {

void registerOptionsWindow() {
    forms::registerForm(QStringLiteral("frmOptions"), [] { return new frmOptions(); });
}

} // namespace ovane
