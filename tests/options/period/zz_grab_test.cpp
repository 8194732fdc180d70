/*
 * Saves screenshots of the period options window, and only when the GRAB environment variable is
 * set, so ordinary runs skip it. It builds a session in a temporary home and shows the window in a
 * 1000 by 700 MDI area. It grabs the area and a four-times enlarged date field, then ticks the
 * choice box and resizes the window twice through Move. After each step it grabs again, then
 * resets the box, unloads the window and detaches the area.
 */
#include "options/period/frmOptionDuree.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "shell/core/session.h"
#include "support/temp_home.h"
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
using namespace ovane;
TEST(Grab, Png) {
    if (qEnvironmentVariableIsEmpty("GRAB"))
        GTEST_SKIP();
    test::TempHome home;
    resetSession();
    session().NomProfConnecte = "X";
    session().DebutPeriode = QDate(1999, 9, 1);
    session().DateJour = QDate(1999, 11, 15);
    session().LargeurMain = 14400;
    session().HauteurMain = 14400 * 0.72;
    session().HautMain = 75;
    QMdiArea zone;
    zone.resize(1000, 700);
    zone.show();
    forms::setMdiArea(&zone);
    auto* d = new frmOptionDuree();
    d->Show();
    // Lets pending show and layout events run first; without this the grab can picture a window
    // not yet laid out.
    QApplication::processEvents();
    zone.grab().save("/tmp/periode1.png");
    d->TxtDateDebut->grab().scaled(d->TxtDateDebut->size() * 4).save("/tmp/zoom1.png");
    d->ChkActiverChoix->click();
    d->Move(0, 0, 6465, 3195);
    QApplication::processEvents();
    zone.grab().save("/tmp/periode2.png");
    d->TxtDateDebut->grab().scaled(d->TxtDateDebut->size() * 4).save("/tmp/zoom2.png");
    d->Move(0, 0, 8640, 2000);
    QApplication::processEvents();
    zone.grab().save("/tmp/periode3.png");
    printf("font %f\n", d->TxtDateDebut->font().pointSizeF());
    d->ChkActiverChoix->setValue(0);
    d->Unload();
    forms::setMdiArea(nullptr);
}
