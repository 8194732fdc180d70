#include "shell/windows/frmAbout.h"

#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"
#include "shell/core/session.h"
#include "shell/windows/icons.h"
#include "shell/windows/version.h"

#include <QEvent>

namespace ovane {

namespace {
// The box's outer size in the design, in twips.
constexpr float kDesignWidth = 5655;
constexpr float kDesignHeight = 3630;
} // namespace

frmAbout::frmAbout() : forms::Form(QStringLiteral("frmAbout")) {
    setFrame({.border = forms::BorderStyle::FixedDialog, .minButton = false, .maxButton = false});
    setCaption(QStringLiteral("À propos de Ovane"));
    setWindowIcon(programIcon());

    picIcon = new forms::PictureBox(this, QStringLiteral("picIcon"));
    lblTitle = new forms::Label(this, QStringLiteral("lblTitle"));
    lblVersion = new forms::Label(this, QStringLiteral("lblVersion"));
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new forms::Line(this, QStringLiteral("Line1"));
        forms::setControlIndex(Line1[i], i);
    }
    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdOK->setDefaultButton(true);
    cmdOK->setCancelButton(true);
    onClick<&frmAbout::CmdOk_Click>(cmdOK);

    picIcon->setPicture(programIcon().pixmap(64, 64));
    forms::setFontSize(lblTitle, 12.f);
    forms::setFontBold(lblTitle, true);
}

void frmAbout::Form_Load() {
    lblTitle->setText(kProductTitle);
    lblVersion->setText(versionText() + (session().FlagMonoposte
                                             ? QStringLiteral(" (Monoposte)")
                                             : QStringLiteral(" (Client-Serveur)")));

    // The design size is the outer frame, title bar and borders included: the inside is what
    // the window manager's frame leaves of it (until the frame is drawn, another window's
    // stands in for it), and the size stays fixed.
    Move(Left(), Top(), kDesignWidth, kDesignHeight);
    setFixedSize(size());
    forms::LayoutPass pass(*this);
    for (QWidget* control :
         std::initializer_list<QWidget*>{picIcon, lblTitle, lblVersion, Line1[0], Line1[1], cmdOK})
        pass.place(control);
    forms::setTwips(picIcon, 240, 240, 540, 540);
    forms::setTwips(lblTitle, 1050, 240, 3885, 480);
    forms::setTwips(lblVersion, 1050, 780, 3885, 225);
    // The etched separator: a grey line over a white one, one pixel lower, which shows below
    // it as the line's light edge.
    Line1[0]->setBorderColor(0x808080);
    Line1[0]->setCoords(225, 2430, 5450, 2430);
    Line1[1]->setBorderColor(0xFFFFFF);
    Line1[1]->setBorderWidth(30);
    Line1[1]->setCoords(240, 2445, 5450, 2445);
    forms::mayOverlap(Line1[0], Line1[1]);
    forms::setTwips(cmdOK, 4245, 2625, 1260, 345);
}

void frmAbout::showOver(QWidget* owner) {
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags()); // owned: stays above its owner, not in the taskbar
    setWindowModality(Qt::ApplicationModal);
    load();
    forms::centreOn(this, owner);
    Show(forms::ShowMode::Modal);
}

void frmAbout::keepDesignFrame() {
    const QMargins frame = forms::frameMargins(this);
    if (frame.isNull() || !isVisible())
        return;
    const QSize inside =
        QSize(forms::twipsToPixelsX(kDesignWidth), forms::twipsToPixelsY(kDesignHeight))
            .shrunkBy(frame);
    if (size() == inside)
        return;
    setFixedSize(inside);
    forms::centreOn(this, parentWidget());
}

void frmAbout::moveEvent(QMoveEvent* event) {
    Form::moveEvent(event);
    keepDesignFrame();
}

void frmAbout::changeEvent(QEvent* event) {
    Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        keepDesignFrame();
}

void frmAbout::CmdOk_Click() {
    Unload();
}

} // namespace ovane
