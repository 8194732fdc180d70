/*
 * Opens each records form over a database holding one pupil and one mark, and saves a PNG picture
 * of each under /tmp/fiches, including the teacher grid reached from the teachers form and the
 * exams form in entry mode.
 */
#include "forms_fixture.h"
#include "records/forms/frmCLASSES.h"
#include "records/forms/frmELEVES.h"
#include "records/forms/frmEXAMENS.h"
#include "records/forms/frmGrilleProf.h"
#include "records/forms/frmMATIERES.h"
#include "records/forms/frmPROFESSEURS.h"
#include <QDir>
using namespace ovane;
TEST(Grab, All) {
    ovane::test::FormsFixture t;
    QDir().mkpath("/tmp/fiches");
    int p = t.fx.addPupil("MARTIN", "Léa", QDate(2018, 3, 4), false, "CE1");
    t.fx.addMark(QDate(2026, 10, 1), 2, t.prof, p, 14.5);
    auto grab = [](QWidget* w, const char* n) {
        // Pending events are handled first so the picture shows the form as laid out.
        QApplication::processEvents();
        w->grab().save(QString("/tmp/fiches/") + n + ".png");
    };
    grab(t.open<frmCLASSES>(), "classes");
    auto* pr = t.open<frmPROFESSEURS>();
    grab(pr, "profs");
    pr->cmdGrid_Click();
    grab(&forms::defaultInstance<frmGrilleProf>(), "grilleprof");
    grab(t.open<frmELEVES>(), "eleves");
    auto* e = t.open<frmEXAMENS>();
    grab(e, "examens");
    // The add command and the shown warning label give the entry-state picture.
    e->cmdAdd_Click();
    e->LblAvert->show();
    grab(e, "examens_saisie");
    grab(t.open<frmMATIERES>(), "matieres");
    // This form comes from its default instance rather than t.open, so it is unloaded here.
    forms::defaultInstance<frmGrilleProf>().Unload();
}
