#include "platform/forms/controls.h"
#include "platform/forms/msgbox.h"
#include "report_card/window/frmAppreciation.h"
#include "shell/core/session.h"
#include "support/window_controls.h"

#include <QDir>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ovane;
using test::control;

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

    for (const char* name : {"Label2", "Label1"}) {
        const auto* label = control<forms::Label>(picker, name);
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width());
        EXPECT_LE(metrics.height(), label->contentsRect().height());
    }
    for (int i : {0, 1}) { // its circle and its caption
        const auto* option = control<forms::OptionButton>(picker, "Option1", i);
        EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    }
    const auto* ok = control<forms::CommandButton>(picker, "Command2");
    EXPECT_LT(QFontMetrics(ok->font()).horizontalAdvance(ok->text()), ok->width());
    const auto* frame = control<forms::Frame>(picker, "Frame1");
    EXPECT_LE(QFontMetrics(frame->font()).horizontalAdvance(frame->title()), frame->width());
    picker.Unload();
    resetSession();
}
