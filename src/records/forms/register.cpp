/*
 * Makes the six record forms available to the forms factory: each window name is registered with a
 * lambda that builds a new instance of that form, so the factory can create a form from its name
 * alone.
 */
#include "records/forms/register.h"

#include "platform/forms/form.h"
#include "records/forms/frmCLASSES.h"
#include "records/forms/frmELEVES.h"
#include "records/forms/frmEXAMENS.h"
#include "records/forms/frmGrilleProf.h"
#include "records/forms/frmMATIERES.h"
#include "records/forms/frmPROFESSEURS.h"

namespace ovane {

// Every call of a registered lambda creates a new form object, not a shared one.
void registerRecordForms() {
    forms::registerForm(QStringLiteral("frmCLASSES"), [] { return new frmCLASSES(); });
    forms::registerForm(QStringLiteral("frmPROFESSEURS"), [] { return new frmPROFESSEURS(); });
    forms::registerForm(QStringLiteral("frmGrilleProf"), [] { return new frmGrilleProf(); });
    forms::registerForm(QStringLiteral("frmELEVES"), [] { return new frmELEVES(); });
    forms::registerForm(QStringLiteral("frmEXAMENS"), [] { return new frmEXAMENS(); });
    forms::registerForm(QStringLiteral("frmMATIERES"), [] { return new frmMATIERES(); });
}

} // namespace ovane
