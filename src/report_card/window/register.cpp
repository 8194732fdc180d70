#include "report_card/window/register.h"

#include "report_card/window/frm_document.h"

namespace ovane {

void enregistrerFenetresBilan() {
    forms::registerForm(QStringLiteral("frmDocument"), [] { return new frmDocument(); });
}

} // namespace ovane
