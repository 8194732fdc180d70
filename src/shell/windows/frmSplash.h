#pragma once

#include "platform/forms/controls_fwd.h"
#include "platform/forms/form.h"

namespace ovane {

// The splash shown between the login and the main window: product name, platform and
// version in a frame, no title bar, centred on the screen. Keeps no placement.
class frmSplash : public forms::Form {
    Q_OBJECT
public:
    frmSplash();

    void Form_Load() override;

private:
    forms::Frame* fraMainFrame;
    forms::PictureBox* picLogo;
    forms::Label* lblProductName;
    forms::Label* lblPlatform;
    forms::Label* lblVersion;
};

} // namespace ovane
