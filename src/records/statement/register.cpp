#include "records/statement/register.h"

#include "platform/forms/form.h"
#include "records/statement/frmReleveNotes.h"
#include "shell/windows/rafraichir_bilans.h"

namespace ovane {

void registerMarksStatement() {
    forms::registerForm(
        QStringLiteral("frmReleveNotes"), [] { return new frmReleveNotes(); }, kStatementRefresh);
}

} // namespace ovane
