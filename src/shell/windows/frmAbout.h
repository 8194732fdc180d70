#pragma once

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"

namespace ovane {

// The about box: product title and version, " (Monoposte)" in this edition; modal, owned by
// the main window and centred on it. OK, Enter and Esc close it.
class frmAbout : public forms::Form {
    Q_OBJECT
public:
    frmAbout();

    void Form_Load() override;

    // Shows the about box modally over `owner` (centred on it); returns when it is closed.
    void showOver(QWidget* owner);

    void CmdOk_Click();

protected:
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Once the window manager has drawn its frame, the inside is what the frame leaves of the
    // design size, and the box is centred on its owner again.
    void keepDesignFrame();

    forms::PictureBox* picIcon;
    forms::Label* lblTitle;
    forms::Label* lblVersion;
    forms::Line* Line1[2];
    forms::CommandButton* cmdOK;
};

} // namespace ovane
