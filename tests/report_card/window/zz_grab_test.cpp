/*
 * Renders the report card and some loose rich-text boxes to PNG images and prints box geometry,
 * for a look by eye; nothing is asserted. GrabForLook gives marks in six subjects, loads MARTIN,
 * colours two appreciation boxes and saves the card to the path in GRAB or to a default. Setting
 * GRAB10 first switches marks to out of ten. GrabBox.Plain sets texts on three boxes before and
 * after the window is shown, including right after an empty text.
 */
#include "card_fixture.h"
#include "shell/core/settings_access.h"
#include <QPixmap>
#include <QApplication>
#include <QScrollBar>
#include "platform/forms/twips.h"
using namespace ovane;
using namespace ovane::test;
TEST_F(CardTest, GrabForLook) {
    note(martin, jour(1, 9, 1999), 1, 12);
    note(martin, jour(15, 10, 1999), 1, 13);
    note(martin, jour(2, 10, 1999), 2, 8);
    note(martin, jour(2, 10, 1999), 5, 16);
    note(martin, jour(2, 10, 1999), 8, 18.5);
    note(martin, jour(2, 10, 1999), 10, 4);
    if (qEnvironmentVariableIsSet("GRAB10")) EcrireReglage("FormatNote", "1");
    ouvrir();
    card->Show();
    charger("MARTIN");
    card->RichTextBox[1]->setText("Bon travail\r\nPeut mieux faire\r\n", forms::kColorBlue);
    card->AprGrale->setText("Élève sérieux.\r\n", forms::kColorRed);
    // Lets pending layout and painting run, so the grab shows the texts just set.
    QApplication::processEvents();
    card->grab().save(qEnvironmentVariable("GRAB", "/tmp/bilan.png"));
    qDebug() << card->RichTextBox[3]->toPlainText() << card->RichTextBox[3]->isVisible() << card->RichTextBox[3]->geometry() << card->RichTextBox[3]->verticalScrollBar()->value()<< card->RichTextBox[3]->horizontalScrollBar()->value();
    card->RichTextBox[3]->grab().save("/tmp/box3.png");
    qDebug() << card->width() << card->height() << card->ScaleWidth() << card->ScaleHeight();
}
TEST(GrabBox, Plain) {
    QWidget top;
    top.resize(300, 200);
    auto* a = new forms::RichTextEdit(&top, "a");
    a->setGeometry(0, 0, 200, 37);
    forms::setFontSize(a, 7.5f);
    a->setText("Pas de notes", forms::kColorBlue);
    auto* b = new forms::RichTextEdit(&top, "b");
    b->setGeometry(0, 50, 200, 37);
    forms::setFontSize(b, 7.5f);
    b->setText(QString());
    b->setText("after empty", forms::kColorBlue);
    auto* c = new forms::RichTextEdit(&top, "c");
    c->setGeometry(0, 100, 200, 60);
    c->setText("Line one\r\nLine two", forms::kColorRed);
    top.show();
    QApplication::processEvents();
    a->setText("after show", forms::kColorBlue);
    c->setText(QString());
    c->setText("Line A\r\nLine B", forms::kColorBlue);
    QApplication::processEvents();
    top.grab().save("/tmp/boxes.png");
}
