#include "shell/windows/frmSplash.h"

#include "platform/forms/controls.h"
#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"
#include "shell/windows/icons.h"
#include "shell/windows/version.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace ovane {

namespace {

void setArialBold(QWidget* widget, float points) {
    forms::setFontName(widget, QStringLiteral("Arial"));
    forms::setFontSize(widget, points);
    forms::setFontBold(widget, true);
}

// A label sized to its text, its left edge and top at the given place; a right-aligned label
// whose text would run past the frame's right edge is moved left so that it ends inside.
void placeSizedToText(forms::LayoutPass& pass, QLabel* label, float left, float top) {
    pass.place(label);
    label->adjustSize();
    if (label->alignment() & Qt::AlignRight) {
        const float margin = 120;
        const float right = forms::twipsClientWidth(label->parentWidget()) - margin;
        left = std::min(left, right - forms::twipsWidth(label));
    }
    forms::setTwipsLeft(label, left);
    forms::setTwipsTop(label, top);
}

} // namespace

frmSplash::frmSplash() : forms::Form(QStringLiteral("frmSplash")) {
    // No title bar, fixed border, not in the taskbar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(QString());

    fraMainFrame = new forms::Frame(this, QStringLiteral("fraMainFrame"));
    picLogo = new forms::PictureBox(fraMainFrame, QStringLiteral("picLogo"));
    lblProductName = new forms::Label(fraMainFrame, QStringLiteral("lblProductName"));
    lblPlatform = new forms::Label(fraMainFrame, QStringLiteral("lblPlatform"),
                                   QStringLiteral("WINDOWS 32 bits"));
    lblVersion = new forms::Label(fraMainFrame, QStringLiteral("lblVersion"));

    setArialBold(lblProductName, 32.25f);
    setArialBold(lblPlatform, 15.75f);
    setArialBold(lblVersion, 12.f);
    lblPlatform->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    picLogo->setPicture(programIcon().pixmap(64, 64));
}

void frmSplash::Form_Load() {
    lblVersion->setText(versionText());
    lblProductName->setText(kProductTitle);

    // The frame's design size and place, then the labels sized to their texts. The design puts
    // the frame one pixel above the top, under a window border this window does not have: its
    // top edge stays inside, at 0.
    setFixedSize(forms::twipsToPixelsX(7455), forms::twipsToPixelsY(4710));
    {
        forms::LayoutPass pass(*this);
        pass.place(fraMainFrame);
        forms::setTwips(fraMainFrame, 45, 0, 7380, 4590);
        pass.place(picLogo);
        forms::setTwips(picLogo, 510, 855, 540, 540);
        placeSizedToText(pass, lblProductName, 2670, 1200);
        placeSizedToText(pass, lblPlatform, 4320, 2400);
        placeSizedToText(pass, lblVersion, 6120, 2760);
    }

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

} // namespace ovane
