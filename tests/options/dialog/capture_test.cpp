/*
 * Brings each of the options dialog's four pages to the front, grabs it and tiles the grabs two by
 * two into one saved image; it asserts nothing.
 */
#include "options_fixture.h"
#include <QPainter>
#include <QPixmap>
using namespace ovane;
using ovane::test::OptionsTest;
TEST_F(OptionsTest, Capture) {
    frmOptions* f = ouvrir();
    QPixmap all;
    for (int i = 0; i < 4; ++i) {
        f->SSTab1->setCurrentIndex(i);
        QApplication::processEvents();
        QPixmap p = f->grab();
        if (all.isNull()) { all = QPixmap(p.width() * 2, p.height() * 2); all.fill(Qt::black); }
        QPainter(&all).drawPixmap((i % 2) * p.width(), (i / 2) * p.height(), p);
    }
    all.save("/tmp/opt_all.png");
}
