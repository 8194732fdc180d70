/*
 * Registers both grid windows under their names, each with a factory that returns a new window of
 * that type.
 */
#include "records/grids/register.h"

#include <QMdiSubWindow>

#include "platform/forms/form.h"
#include "records/grids/FrmGrille.h"
#include "records/grids/frmGrilleEleve.h"

namespace ovane {

void registerGridWindows() {
    forms::registerForm(QStringLiteral("FrmGrille"), [] { return new FrmGrille(); });
    forms::registerForm(QStringLiteral("frmGrilleEleve"), [] { return new frmGrilleEleve(); });
}

} // namespace ovane
