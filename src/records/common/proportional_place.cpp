/*
 * Registers one control with a layout pass, sets its rectangle in twips and scales its font with
 * its width.
 */
#include "records/common/proportional_place.h"

#include "platform/forms/layout_pass.h"
#include "platform/forms/twips.h"

namespace ovane {

void placeScaled(forms::LayoutPass& pass, QWidget* control, float left, float top, float width,
                 float height, float designWidth, float points) {
    pass.place(control);
    forms::setTwips(control, left, top, width, height);
    // Half the design width at 8 points gives 4 points.
    forms::setFontSize(control, width * points / designWidth);
}

} // namespace ovane
