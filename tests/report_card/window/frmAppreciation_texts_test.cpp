#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "report_card/window/frmAppreciation.h"
#include "shell/core/session.h"

#include <QDir>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ovane;

// With the fonts installed here, every caption of the picker shows whole in its control:
// the two instructions ("...et cochez la couleur :", "...pour l'enregistrer :") included.
TEST(PickerTexts, EveryCaptionFitsItsControl) {
    QTemporaryDir dir;
    resetSession();
    session().CheminBase = QDir(dir.path()).filePath(QStringLiteral("Ovane.mdb"));
    forms::MsgBoxResponder responder; // the phrase file is missing: its message is answered
    frmAppreciation picker;
    picker.setDeleteOnUnload(false);
    picker.load();

    for (const forms::Label* label : {picker.Label2, picker.Label1}) {
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width());
        EXPECT_LE(metrics.height(), label->contentsRect().height());
    }
    for (const forms::OptionButton* option : picker.Option1) // its circle and its caption
        EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    EXPECT_LT(QFontMetrics(picker.Command2->font()).horizontalAdvance(picker.Command2->text()),
              picker.Command2->width());
    EXPECT_LE(QFontMetrics(picker.Frame1->font()).horizontalAdvance(picker.Frame1->title()),
              picker.Frame1->width());
    picker.Unload();
    resetSession();
}
