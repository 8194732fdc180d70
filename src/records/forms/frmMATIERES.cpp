#include "records/forms/frmMATIERES.h"

#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"

#include <QMdiSubWindow>

namespace ovane {

namespace {

constexpr float kWidth = 5550;
constexpr float kHeight = 1485;

} // namespace

frmMATIERES::frmMATIERES()
    : RecordForm(QStringLiteral("frmMATIERES"), QStringLiteral("MATIERES"),
                 QStringLiteral("MATIERES"), 2) {
    // A fixed border without minimise or maximise button, no taskbar entry.
    setFrame({.border = forms::BorderStyle::FixedDialog, .minButton = false, .maxButton = false});
    setCaptionPrefix(QStringLiteral("Record: "));
    addField(0, QStringLiteral("id_mat"), QStringLiteral("id_mat:"), true);
    addField(1, QStringLiteral("matière"), QStringLiteral("matière:"), true, 50);
    cmdUpdate->setText(QStringLiteral("&Mettre à jour"));
    cmdRefresh->show();
    cmdGrid = new forms::CommandButton(this, QStringLiteral("cmdGrid"), QStringLiteral("&Grille"));
    for (forms::Label* l : lblLabels)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    setTabOrder(txtFields[0], txtFields[1]);
    setTabOrder(txtFields[1], cmdAdd);
    setTabOrder(cmdAdd, cmdDelete); // the buttons from left to right
    setTabOrder(cmdDelete, cmdRefresh);
    setTabOrder(cmdRefresh, cmdUpdate);
    setTabOrder(cmdUpdate, cmdGrid);
}

// The design places: this window is never laid out again.
void frmMATIERES::placeControls() {
    forms::LayoutPass pass(*this);
    placeControl(pass, lblLabels[0], 60, 60, 700, 300, 8, 700);
    placeControl(pass, txtFields[0], 800, 60, 700, 300, 8, 700);
    placeControl(pass, lblLabels[1], 1600, 60, 900, 300, 8, 900);
    placeControl(pass, txtFields[1], 2550, 60, 2820, 300, 8, 2820);
    forms::CommandButton* buttons[] = {cmdAdd, cmdDelete, cmdRefresh, cmdUpdate, cmdGrid};
    const float widths[] = {930, 1080, 1080, 1260, 900};
    float left = 30;
    for (int i = 0; i < 5; ++i) {
        placeControl(pass, buttons[i], left, 420, widths[i], 300);
        forms::setFontSize(buttons[i], 8);
        left += widths[i] + 30;
    }
    // The fixed frame leaves a client area a little shorter than the design's: the navigator
    // is raised just enough to show whole.
    placeNavigator(pass, 0, 780, 5430, 300);
    forms::setFontSize(Data1, 8);
}

void frmMATIERES::Form_Load() {
    setWidth(kWidth);
    setHeight(kHeight);
    if (QMdiSubWindow* frame = subWindow())
        frame->setFixedSize(frame->size());
    else
        setFixedSize(size());
    placeControls();
    openRecords();
}

void frmMATIERES::Form_Unload(bool& cancel) {
    Q_UNUSED(cancel);
    forms::setMousePointer(forms::MousePointer::Default);
}

} // namespace ovane
