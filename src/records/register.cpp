/*
 * Registers FrmGrille and frmGrilleEleve under their class names, each with a factory returning a
 * new instance of that window.
 */
#include "records/register.h"

#include <QMdiSubWindow>

#include "platform/forms/form.h"
#include "records/FrmGrille.h"
#include "records/frmGrilleEleve.h"

namespace ovane {

void enregistrerFenetresSaisie() {
    forms::registerForm(QStringLiteral("FrmGrille"), [] { return new FrmGrille(); });
    forms::registerForm(QStringLiteral("frmGrilleEleve"), [] { return new frmGrilleEleve(); });
}

} // namespace ovane
