/*
 * Registers frmReleveNotes by name, with a factory that builds a fresh window on each opening,
 * passing kStatementRefresh along.
 */
#include "records/statement/register.h"

#include "platform/forms/form.h"
#include "records/statement/frmReleveNotes.h"
#include "shell/windows/report_card_refresh.h"

namespace ovane {

void registerMarksStatement() {
    forms::registerForm(
        QStringLiteral("frmReleveNotes"), [] { return new frmReleveNotes(); }, kStatementRefresh);
}

} // namespace ovane
